// image_out.h - pictures the headless back-end writes: PNG snapshots (libpng)
// and animated GIF recordings (giflib).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    bool operator==(const Picture& o) const { return w == o.w && h == o.h && px == o.px; }
    bool operator!=(const Picture& o) const { return !(*this == o); }
};

// Copies the rectangle (x, y, w, h) of a frame, clipped to it.
Picture crop(const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h);
// The same into `p`, whose memory is reused when it is large enough.
void crop_into(Picture& p, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h);

// Writes an RGB PNG; false (with a message on stderr) when it cannot.
bool write_png(const std::string& path, const Picture& pic);

// Makes the folders on the way to `path`.
void make_parent_dirs(const std::string& path);

// An animated GIF written frame by frame.  Each frame is reduced to at most
// 256 colours: its own colours (in ascending order) when it has no more,
// otherwise a palette made by median cut of its colours (decided by counts
// only, so the same pictures always give the same file).  The colour counts
// are kept from one frame to the next and brought up to date from the rows
// that changed; a frame still gets the palette and indices it would get
// alone.  A frame's delay is known only when the next one comes, so one
// frame waits in memory.
class GifRecorder {
public:
    GifRecorder();
    ~GifRecorder();
    bool start(const std::string& path, int intervalMs);
    bool active() const { return file_ != nullptr; }
    int interval() const { return interval_; }
    // Adds a frame shown from virtual time `t` (milliseconds).
    void add(const Picture& pic, uint64_t t);
    // The same, taking the picture's memory; `pic` is left with the memory
    // of the frame before, for the caller to fill again.
    void add(Picture&& pic, uint64_t t);
    bool has_frames() const { return havePending_; }
    const Picture& last() const { return last_; }
    uint64_t last_time() const { return pendingT_; }
    // Writes the waiting frame and closes the file.
    void finish();
private:
    void write_pending(int delayCs);
    bool failed(int result);
    GifFileType* file_ = nullptr;
    std::string path_;
    int interval_ = 100;
    int screenW_ = 0, screenH_ = 0;
    bool havePending_ = false;
    Picture last_;
    uint64_t pendingT_ = 0;
    std::unique_ptr<FrameColours> colours_;   // the colours of the frames so far
    std::vector<uint32_t> shown_;             // the picture the file shows so far
    std::vector<uint32_t> reduced_;           // a reduced frame's colours as shown
    std::vector<uint8_t> line_;               // a row's palette indices
};

}  // namespace host
