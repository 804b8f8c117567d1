// image_out.h - pictures the headless back-end writes: PNG snapshots (libpng)
// and animated GIF recordings (giflib).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "out_files.h"

struct GifFileType;

namespace host {

class FrameColours;

// Finds the entry of a palette (at most 256 colours) nearest to a colour:
// the least squared distance, the first of equals.  The entries are kept
// sorted by red, so that a search starts at the colour's red and goes
// outwards both ways, stopping on each side where the red difference alone
// is farther than the best found.
class NearestColour {
public:
    // The palette as n red, green, blue triples.
    void reset(const unsigned char* rgb, size_t n);
    uint8_t find(int r, int g, int b) const;
private:
    size_t n_ = 0;
    uint8_t order_[256] = {};   // palette indices by red
    int red_[256] = {}, green_[256] = {}, blue_[256] = {};
};

// A copy of 0x00RRGGBB pixels, rows top-down.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    Frame frame() const { return Frame{px.data(), w, h, w}; }
};

// The rectangle (x, y, w, h) of a frame, clipped to it, in place (empty:
// width and height 0).
Frame clip(const Frame& f, int x, int y, int w, int h);

// Writes an RGB PNG; false with the reason in `error` when it cannot.
bool write_png(const OutFile& where, const Frame& pic, std::string& error);
// The same to a path, its folders made on the way; false after a message on
// stderr.
bool write_png(const std::string& path, const Picture& pic);

// An animated GIF written frame by frame.  Each frame is reduced to at most
// 256 colours: its own colours (in ascending order) when it has no more,
// otherwise a palette made by median cut of its colours (decided by counts
// only, so the same pictures always give the same file).  The colour counts
// are kept from one frame to the next and brought up to date from the rows
// that changed; a frame still gets the palette and indices it would get
// alone.  A frame is reduced when it is added, from the caller's pixels (so
// that it is not copied on the way); it is written when the next comes and
// its delay is known.  The file is written under a temporary name and takes
// its own when the recording is finished (out_files.h).
class GifRecorder {
public:
    GifRecorder();
    ~GifRecorder();
    // False with the reason in `error` when the file cannot be made.
    bool start(OutFile&& where, int intervalMs, std::string& error);
    // The same to a path, its folders made; false after a message on stderr.
    bool start(const std::string& path, int intervalMs);
    bool active() const { return file_ != nullptr; }
    int interval() const { return interval_; }
    // Adds a frame shown from virtual time `t` (milliseconds).
    void add(const Frame& pic, uint64_t t);
    void add(const Picture& pic, uint64_t t) { add(pic.frame(), t); }
    bool has_frames() const { return havePending_; }
    // True when `pic` is the size of the frame before and would show the
    // same colours.
    bool same_as_last(const Frame& pic) const;
    uint64_t last_time() const { return pendingT_; }
    // The file being written (its name and its temporary file).
    const PendingFile& output() const { return out_; }
    // Writes the waiting frame, closes the file and gives it its name.
    void finish();
private:
    Frame fit(const Frame& pic);
    void prepare(const Frame& pic);
    void write_pending(int delayCs);
    bool failed(int result);
    GifFileType* file_ = nullptr;
    PendingFile out_;
    int interval_ = 100;
    int screenW_ = 0, screenH_ = 0;
    bool havePending_ = false;
    int lastW_ = 0, lastH_ = 0;               // the size of the waiting frame as it came
    size_t x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;   // the waiting frame's rectangle that changed
    uint64_t pendingT_ = 0;
    std::unique_ptr<FrameColours> colours_;   // the colours of the frames so far
    Picture fitted_;                          // a frame of another size, cut or padded
    std::vector<uint32_t> shown_;             // the picture the file shows so far
    std::vector<uint32_t> reduced_;           // a reduced frame's colours as shown
    std::vector<uint8_t> line_;               // a row's palette indices
};

}  // namespace host
