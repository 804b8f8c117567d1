#include "image_out.h"

#include <gif_lib.h>
#include <png.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "run_status.h"

namespace host {

Frame clip(const Frame& f, int x, int y, int w, int h) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(f.width, x + w), y1 = std::min(f.height, y + h);
    if (x1 <= x0 || y1 <= y0 || !f.pixels) return Frame{nullptr, 0, 0, 0};
    return Frame{f.pixels + static_cast<size_t>(y0) * static_cast<size_t>(f.stride) + x0, x1 - x0, y1 - y0, f.stride};
}

bool write_png(const OutFile& where, const Frame& pic, std::string& error) {
    if (pic.width <= 0 || pic.height <= 0 || !pic.pixels) {
        error = "no picture shown yet";
        return false;
    }
    size_t w = static_cast<size_t>(pic.width), h = static_cast<size_t>(pic.height);
    std::vector<unsigned char> rgb(w * h * 3);
    for (size_t y = 0; y < h; y++) {
        const uint32_t* row = pic.pixels + y * static_cast<size_t>(pic.stride);
        unsigned char* to = &rgb[y * w * 3];
        for (size_t x = 0; x < w; x++) {
            to[x * 3 + 0] = static_cast<unsigned char>(row[x] >> 16);
            to[x * 3 + 1] = static_cast<unsigned char>(row[x] >> 8);
            to[x * 3 + 2] = static_cast<unsigned char>(row[x]);
        }
    }
    int fd = where.create(error);
    if (fd < 0) return false;
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        error = std::strerror(errno);
        close(fd);
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(pic.width);
    img.height = static_cast<png_uint_32>(pic.height);
    img.format = PNG_FORMAT_RGB;
    // Written for speed: some larger than at libpng's default, several times
    // faster, the same pixels.
    img.flags = PNG_IMAGE_FLAG_FAST;
    bool ok = png_image_write_to_stdio(&img, f, 0, rgb.data(), 0, nullptr) != 0;
    if (!ok) error = img.message;
    png_image_free(&img);
    if ((std::fflush(f) != 0 || std::ferror(f)) && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (std::fclose(f) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    // A file written only in part is not left under the name (but a device
    // stays).
    struct stat st;
    if (!ok && fstatat(where.folder(), where.name().c_str(), &st, 0) == 0 && S_ISREG(st.st_mode))
        unlinkat(where.folder(), where.name().c_str(), 0);
    return ok;
}

bool write_png(const std::string& path, const Picture& pic) {
    OutFile where;
    std::string error;
    if (!where.locate(path, error) || !write_png(where, pic.frame(), error)) {
        std::fprintf(stderr, "layer: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void NearestColour::reset(const unsigned char* rgb, size_t n) {
    n_ = std::min<size_t>(n, 256);
    for (size_t i = 0; i < n_; i++) order_[i] = static_cast<uint8_t>(i);
    std::stable_sort(order_, order_ + n_, [rgb](uint8_t a, uint8_t b) { return rgb[a * 3] < rgb[b * 3]; });
    for (size_t j = 0; j < n_; j++) {
        red_[j] = rgb[order_[j] * 3];
        green_[j] = rgb[order_[j] * 3 + 1];
        blue_[j] = rgb[order_[j] * 3 + 2];
    }
}

uint8_t NearestColour::find(int r, int g, int b) const {
    long bestD = std::numeric_limits<long>::max();
    size_t bi = 0;
    // a candidate wins when nearer, or as near and earlier in the palette;
    // gives its red difference squared
    auto look = [&](size_t j) {
        long dr = r - red_[j], dg = g - green_[j], db = b - blue_[j];
        long d = dr * dr + dg * dg + db * db;
        if (d < bestD || (d == bestD && order_[j] < bi)) {
            bestD = d;
            bi = order_[j];
        }
        return dr * dr;
    };
    size_t up = static_cast<size_t>(std::lower_bound(red_, red_ + n_, r) - red_);
    for (size_t j = up; j < n_; j++)
        if (look(j) > bestD) break;
    for (size_t j = up; j-- > 0;)
        if (look(j) > bestD) break;
    return static_cast<uint8_t>(bi);
}

namespace {

// Median cut over a histogram of 5-bit-per-channel colours: the box with
// the most pixels (among those that can still be split) is cut at the median
// of its longest side until there are 256 boxes; each box gives the mean of
// its pixels as a palette colour, and each histogram cell the nearest
// palette colour.  Everything is decided by counts and fixed orders, so the
// same picture always gives the same palette.
struct Box {
    int lo[3], hi[3];   // inclusive cell ranges per channel (r, g, b)
    uint64_t count;
};

int cell(uint32_t p) { return static_cast<int>(((p >> 19) & 31) << 10 | ((p >> 11) & 31) << 5 | ((p >> 3) & 31)); }

void shrink(Box& b, const std::vector<uint32_t>& hist) {
    int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
    uint64_t n = 0;
    for (int r = b.lo[0]; r <= b.hi[0]; r++)
        for (int g = b.lo[1]; g <= b.hi[1]; g++)
            for (int bl = b.lo[2]; bl <= b.hi[2]; bl++) {
                uint32_t c = hist[static_cast<size_t>(r << 10 | g << 5 | bl)];
                if (!c) continue;
                n += c;
                int v[3] = {r, g, bl};
                for (int k = 0; k < 3; k++) { lo[k] = std::min(lo[k], v[k]); hi[k] = std::max(hi[k], v[k]); }
            }
    b.count = n;
    if (n) for (int k = 0; k < 3; k++) { b.lo[k] = lo[k]; b.hi[k] = hi[k]; }
}

// The median cut of a histogram and the mean colour of each box (from the
// cells' channel sums) as the palette; gives the number of colours.
size_t cut_palette(const std::vector<uint32_t>& hist, const std::vector<uint64_t>& cellSum,
                   std::vector<GifColorType>& pal) {
    std::vector<Box> boxes(1, Box{{0, 0, 0}, {31, 31, 31}, 0});
    shrink(boxes[0], hist);
    while (boxes.size() < 256) {
        int pick = -1;
        for (size_t i = 0; i < boxes.size(); i++) {
            const Box& b = boxes[i];
            bool splittable = b.hi[0] > b.lo[0] || b.hi[1] > b.lo[1] || b.hi[2] > b.lo[2];
            if (splittable && (pick < 0 || b.count > boxes[static_cast<size_t>(pick)].count)) pick = static_cast<int>(i);
        }
        if (pick < 0) break;
        Box b = boxes[static_cast<size_t>(pick)];
        int axis = 0;
        for (int k = 1; k < 3; k++)
            if (b.hi[k] - b.lo[k] > b.hi[axis] - b.lo[axis]) axis = k;
        // Counts along the axis, then the cut where half the pixels lie below.
        std::vector<uint64_t> along(32, 0);
        for (int r = b.lo[0]; r <= b.hi[0]; r++)
            for (int g = b.lo[1]; g <= b.hi[1]; g++)
                for (int bl = b.lo[2]; bl <= b.hi[2]; bl++) {
                    int v[3] = {r, g, bl};
                    along[static_cast<size_t>(v[axis])] += hist[static_cast<size_t>(r << 10 | g << 5 | bl)];
                }
        uint64_t acc = 0;
        int cut = b.lo[axis];
        for (int v = b.lo[axis]; v < b.hi[axis]; v++) {
            acc += along[static_cast<size_t>(v)];
            cut = v;
            if (acc * 2 >= b.count) break;
        }
        Box a = b, c = b;
        a.hi[axis] = cut;
        c.lo[axis] = cut + 1;
        shrink(a, hist);
        shrink(c, hist);
        boxes[static_cast<size_t>(pick)] = a;
        if (c.count) boxes.push_back(c);
    }
    pal.assign(256, GifColorType{0, 0, 0});
    // Each box's colour: the mean of its pixels' colours.
    std::vector<uint64_t> sum(boxes.size() * 3, 0), num(boxes.size(), 0);
    std::vector<int16_t> boxOf(32768, -1);
    for (size_t i = 0; i < boxes.size(); i++) {
        const Box& b = boxes[i];
        for (int r = b.lo[0]; r <= b.hi[0]; r++)
            for (int g = b.lo[1]; g <= b.hi[1]; g++)
                for (int bl = b.lo[2]; bl <= b.hi[2]; bl++) boxOf[static_cast<size_t>(r << 10 | g << 5 | bl)] = static_cast<int16_t>(i);
    }
    for (size_t c = 0; c < hist.size(); c++) {
        int i = boxOf[c];
        if (i < 0 || !hist[c]) continue;
        for (size_t k = 0; k < 3; k++) sum[static_cast<size_t>(i) * 3 + k] += cellSum[c * 3 + k];
        num[static_cast<size_t>(i)] += hist[c];
    }
    for (size_t i = 0; i < boxes.size(); i++) {
        uint64_t n = std::max<uint64_t>(num[i], 1);
        pal[i] = GifColorType{static_cast<GifByteType>((sum[i * 3] + n / 2) / n),
                              static_cast<GifByteType>((sum[i * 3 + 1] + n / 2) / n),
                              static_cast<GifByteType>((sum[i * 3 + 2] + n / 2) / n)};
    }
    return boxes.size();
}

// The palette colour nearest to the centre of a cell.
GifByteType nearest(const NearestColour& near, size_t c) {
    return near.find(static_cast<int>((c >> 10) & 31) * 8 + 4, static_cast<int>((c >> 5) & 31) * 8 + 4,
                     static_cast<int>(c & 31) * 8 + 4);
}

void set_palette(NearestColour& near, const std::vector<GifColorType>& pal, size_t n) {
    std::vector<unsigned char> rgb(n * 3);
    for (size_t i = 0; i < n; i++) {
        rgb[i * 3] = pal[i].Red;
        rgb[i * 3 + 1] = pal[i].Green;
        rgb[i * 3 + 2] = pal[i].Blue;
    }
    near.reset(rgb.data(), n);
}

bool same_palette(const std::vector<GifColorType>& a, const std::vector<GifColorType>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].Red != b[i].Red || a[i].Green != b[i].Green || a[i].Blue != b[i].Blue) return false;
    return true;
}

}  // namespace

// Sets n indices from p on to v: a single one (the most common run in a
// picture of many colours) without a call.
inline void set_run(GifByteType* p, GifByteType v, size_t n) {
    if (n == 1) *p = v;
    else std::memset(p, v, n);
}

// A frame's colours, counted in an open-addressed table (probed linearly
// from a multiplicative hash) that keeps, per colour, its count and, while
// a frame has no more than 256 colours, a number of its own, and in the
// histogram of 5-bit cells with each cell's channel sums.  All of it is kept
// from frame to frame of a recording and brought up to date from the pixels
// that changed, so that the palette and the indices a frame gets are those
// of its own colours, as if reckoned afresh, at a cost that follows what
// changed.  A frame of its own colours keeps, per pixel, its colour's
// number, which stays while the colour does; the palette index follows from
// it when the pixel is written, so that a colour coming or going, which
// moves the indices of all the colours above it, changes no pixel's number.
class FrameColours {
public:
    // Reckons the palette and the indices of a frame.
    void quantise(const Frame& pic);
    // True when the frame before had the colours of `pic`, of its size.
    bool same(const Frame& pic) const;
    // The palette indices of n pixels from pixel k on.
    void indices(size_t k, size_t n, GifByteType* out) const {
        if (mode_ == Mode::Own && !ranked_)
            for (size_t i = 0; i < n; i++) out[i] = rank_[idx_[k + i]];
        else
            std::memcpy(out, &idx_[k], n);
    }
    const std::vector<GifColorType>& palette() const { return pal_; }   // 256 entries
    size_t colours() const { return palSize_; }       // the palette entries in use
    bool exact() const { return mode_ == Mode::Own; }  // every pixel keeps its colour
private:
    struct Entry {
        uint32_t key = 0;     // colour | kUsed; 0 when free
        uint32_t count = 0;   // pixels of this colour (0: gone, the slot still taken)
        int16_t id = -1;      // the colour's number in a frame of its own colours; -1: none
    };
    static constexpr uint32_t kUsed = 0x1000000u;
    size_t slot(uint32_t c) const {
        size_t mask = table_.size() - 1;
        uint32_t h = c * 2654435761u;
        size_t s = (h ^ h >> 15) & mask;
        while (table_[s].key != 0 && table_[s].key != (c | kUsed)) s = (s + 1) & mask;
        return s;
    }
    // The entry of colour c, made when it has none.
    Entry& entry(uint32_t c) {
        if (last_ && c == lastColour_) return *last_;
        size_t s = slot(c);
        if (table_[s].key == 0) return insert(c, s);
        lastColour_ = c;
        last_ = &table_[s];
        return *last_;
    }
    Entry& insert(uint32_t c, size_t s);
    void grow();
    void reset(const Frame& pic);
    void make_cells();
    void add(uint32_t c, size_t k, size_t n);
    void add_to_cell(uint32_t c, size_t k, size_t n);
    void remove(uint32_t c, size_t k, size_t n);
    GifByteType best_of(size_t cell);
    void number_afresh();
    void number_changes();
    void number_counted();
    void palette_of_numbers();

    int w_ = 0, h_ = 0;
    std::vector<uint32_t> px_;          // the frame before, colours only
    std::vector<Entry> table_;
    size_t taken_ = 0, distinct_ = 0;   // slots taken, colours with pixels
    bool setChanged_ = true;            // a colour came or went since the palette was made
    uint32_t lastColour_ = 0;
    Entry* last_ = nullptr;             // the entry of lastColour_
    uint32_t lastGoneColour_ = 0;       // the same for the colours taken away
    Entry* lastGone_ = nullptr;
    std::vector<uint32_t> hist_ = std::vector<uint32_t>(32768, 0);
    std::vector<uint64_t> cellSum_ = std::vector<uint64_t>(32768 * 3, 0);
    std::vector<uint16_t> cells_;       // each pixel's cell
    bool cellsKept_ = false;            // cells_, hist_ and cellSum_ hold for px_
    enum class Mode { None, Own, Cut } mode_ = Mode::None;
    std::vector<GifColorType> pal_;     // the palette of the frame before
    size_t palSize_ = 0;
    NearestColour nearest_;             // searches pal_
    std::vector<GifByteType> best_ = std::vector<GifByteType>(32768, 0);
    std::vector<uint32_t> bestStamp_ = std::vector<uint32_t>(32768, 0);   // best_ holds for this palette
    uint32_t stamp_ = 0;
    std::vector<GifByteType> idx_;      // per pixel: its colour's number (own colours) or palette index
    // Own colours: each number's colour and palette index, whether it is
    // given, and the numbers free.
    uint32_t colourOf_[256] = {};
    GifByteType rank_[256] = {};
    bool numbered_[256] = {};
    bool ranked_ = false;               // every number is its palette index
    int numberedIds_ = -1;              // the colours numbered as reset() counted them; -1: too many
    std::vector<GifByteType> freeIds_;
    struct Run {
        size_t k, n;   // n pixels from pixel k on
    };
    std::vector<Run> runs_;             // the runs of one colour that changed in this frame
};

// Takes slot s, free, for colour c.
FrameColours::Entry& FrameColours::insert(uint32_t c, size_t s) {
    if ((taken_ + 1) * 2 > table_.size()) {
        grow();
        s = slot(c);
    }
    table_[s].key = c | kUsed;
    table_[s].count = 0;
    taken_++;
    lastColour_ = c;
    last_ = &table_[s];
    return *last_;
}

// Twice the slots, or the same when the colours that are gone free enough;
// only colours with pixels move over.
void FrameColours::grow() {
    std::vector<Entry> old;
    old.swap(table_);
    size_t n = old.size();
    if (distinct_ * 4 >= n) n *= 2;
    table_.assign(std::max<size_t>(n, 1024), Entry());
    taken_ = 0;
    for (const Entry& e : old) {
        if (!e.key || !e.count) continue;
        table_[slot(e.key & 0xFFFFFFu)] = e;
        taken_++;
    }
    last_ = lastGone_ = nullptr;
}

// Counts n pixels of colour c from pixel k on.
void FrameColours::add(uint32_t c, size_t k, size_t n) {
    Entry& e = entry(c);
    if (e.count == 0) {
        distinct_++;
        setChanged_ = true;
    }
    e.count += static_cast<uint32_t>(n);
    if (cellsKept_) add_to_cell(c, k, n);
}

// Puts n pixels of colour c from pixel k on into c's cell: their cell marks,
// the cell's histogram count and its channel sums.
void FrameColours::add_to_cell(uint32_t c, size_t k, size_t n) {
    size_t cl = static_cast<size_t>(cell(c));
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(k), cells_.begin() + static_cast<std::ptrdiff_t>(k + n),
              static_cast<uint16_t>(cl));
    hist_[cl] += static_cast<uint32_t>(n);
    cellSum_[cl * 3 + 0] += n * ((c >> 16) & 0xFF);
    cellSum_[cl * 3 + 1] += n * ((c >> 8) & 0xFF);
    cellSum_[cl * 3 + 2] += n * (c & 0xFF);
}

// Takes away n pixels of colour c, counted before, from pixel k on (all of
// one cell).
void FrameColours::remove(uint32_t c, size_t k, size_t n) {
    if (!lastGone_ || c != lastGoneColour_) {
        lastGoneColour_ = c;
        lastGone_ = &table_[slot(c)];
    }
    Entry& e = *lastGone_;
    e.count -= static_cast<uint32_t>(n);
    if (e.count == 0) {
        distinct_--;
        setChanged_ = true;
    }
    if (!cellsKept_) return;
    size_t cl = cells_[k];
    hist_[cl] -= static_cast<uint32_t>(n);
    cellSum_[cl * 3 + 0] -= n * ((c >> 16) & 0xFF);
    cellSum_[cl * 3 + 1] -= n * ((c >> 8) & 0xFF);
    cellSum_[cl * 3 + 2] -= n * (c & 0xFF);
}

// Counts a whole frame afresh, a run of one colour at once.
void FrameColours::reset(const Frame& pic) {
    w_ = pic.width;
    h_ = pic.height;
    table_.assign(1024, Entry());
    taken_ = distinct_ = 0;
    last_ = lastGone_ = nullptr;
    cellsKept_ = false;   // made when a frame first needs them
    size_t w = static_cast<size_t>(pic.width), n = w * static_cast<size_t>(pic.height);
    px_.resize(n);
    for (size_t y = 0, k = 0; k < n; y++) {
        const uint32_t* row = pic.pixels + y * static_cast<size_t>(pic.stride);
        for (size_t x = 0; x < w; x++, k++) px_[k] = row[x] & 0xFFFFFFu;
    }
    // While there are no more than 256 colours, each gets a number as it
    // first comes, and its pixels that number.
    idx_.resize(n);
    int16_t next = 0;
    for (size_t k = 0; k < n;) {
        uint32_t c = px_[k];
        size_t run = 1;
        while (k + run < n && px_[k + run] == c) run++;
        add(c, k, run);
        if (next >= 0) {
            Entry& e = entry(c);
            if (e.id < 0) {
                if (next < 256) {
                    e.id = next++;
                    colourOf_[e.id] = c;
                } else {
                    next = -1;   // too many colours
                }
            }
            if (next >= 0) set_run(&idx_[k], static_cast<GifByteType>(e.id), run);
        }
        k += run;
    }
    numberedIds_ = next;
    mode_ = Mode::None;
    setChanged_ = true;
}

// The cells of the frame's pixels, their histogram and channel sums, from
// the colours of the frame; kept up to date from then on.
void FrameColours::make_cells() {
    std::fill(hist_.begin(), hist_.end(), 0);
    std::fill(cellSum_.begin(), cellSum_.end(), 0);
    cells_.resize(px_.size());
    for (size_t k = 0; k < px_.size();) {
        uint32_t c = px_[k];
        size_t run = 1;
        while (k + run < px_.size() && px_[k + run] == c) run++;
        add_to_cell(c, k, run);
        k += run;
    }
    cellsKept_ = true;
}

GifByteType FrameColours::best_of(size_t cl) {
    if (bestStamp_[cl] != stamp_) {
        best_[cl] = nearest(nearest_, cl);
        bestStamp_[cl] = stamp_;
    }
    return best_[cl];
}

// Numbers the colours of a frame of its own colours in ascending order and
// marks every pixel with its colour's number.
void FrameColours::number_afresh() {
    std::vector<uint32_t> cs;
    for (Entry& e : table_) {
        e.id = -1;
        if (e.key && e.count) cs.push_back(e.key & 0xFFFFFFu);
    }
    std::sort(cs.begin(), cs.end());
    freeIds_.clear();
    for (size_t i = 256; i-- > cs.size();) {
        numbered_[i] = false;
        freeIds_.push_back(static_cast<GifByteType>(i));
    }
    pal_.assign(256, GifColorType{0, 0, 0});
    for (size_t i = 0; i < cs.size(); i++) {
        entry(cs[i]).id = static_cast<int16_t>(i);
        colourOf_[i] = cs[i];
        numbered_[i] = true;
        rank_[i] = static_cast<GifByteType>(i);
        pal_[i] = GifColorType{static_cast<GifByteType>(cs[i] >> 16), static_cast<GifByteType>(cs[i] >> 8),
                               static_cast<GifByteType>(cs[i])};
    }
    palSize_ = cs.size();
    ranked_ = true;
    for (size_t k = 0; k < px_.size();) {   // a run of one colour at once
        uint32_t c = px_[k];
        size_t run = 1;
        while (k + run < px_.size() && px_[k + run] == c) run++;
        set_run(&idx_[k], static_cast<GifByteType>(entry(c).id), run);
        k += run;
    }
}

// The numbers reset() gave, the colours in the order they came: the others
// free, and the palette made.
void FrameColours::number_counted() {
    freeIds_.clear();
    for (int i = 256; i-- > 0;) {
        numbered_[i] = i < numberedIds_;
        if (!numbered_[i]) freeIds_.push_back(static_cast<GifByteType>(i));
    }
    palette_of_numbers();
}

// The palette: the colours numbered, ascending; each number's index in it.
void FrameColours::palette_of_numbers() {
    std::vector<uint32_t> cs;
    for (size_t i = 0; i < 256; i++)
        if (numbered_[i]) cs.push_back(colourOf_[i]);
    std::sort(cs.begin(), cs.end());
    pal_.assign(256, GifColorType{0, 0, 0});
    ranked_ = true;
    for (size_t i = 0; i < cs.size(); i++) {
        int16_t id = entry(cs[i]).id;
        rank_[id] = static_cast<GifByteType>(i);
        ranked_ = ranked_ && id == static_cast<int16_t>(i);
        pal_[i] = GifColorType{static_cast<GifByteType>(cs[i] >> 16), static_cast<GifByteType>(cs[i] >> 8),
                               static_cast<GifByteType>(cs[i])};
    }
    palSize_ = cs.size();
}

// The same brought up to date, the frame before being of its own colours
// too: the numbers of the colours gone are free again, the colours come get
// free ones, the runs that changed their colours' numbers, and the palette
// is made again when the colours are not the same.
void FrameColours::number_changes() {
    if (setChanged_)
        for (size_t i = 0; i < 256; i++) {
            if (!numbered_[i]) continue;
            uint32_t c = colourOf_[i];
            size_t s = slot(c);
            Entry* e = table_[s].key ? &table_[s] : nullptr;
            if (e && e->count && e->id == static_cast<int16_t>(i)) continue;
            if (e && e->id == static_cast<int16_t>(i)) e->id = -1;
            numbered_[i] = false;
            freeIds_.push_back(static_cast<GifByteType>(i));
        }
    for (const Run& r : runs_) {
        uint32_t c = px_[r.k];
        Entry& e = entry(c);
        if (e.id < 0) {   // a colour come: at most 256 colours, so a number is free
            if (freeIds_.empty()) {   // (never, but then numbering afresh will do)
                number_afresh();
                return;
            }
            GifByteType id = freeIds_.back();
            freeIds_.pop_back();
            e.id = id;
            colourOf_[id] = c;
            numbered_[id] = true;
        }
        set_run(&idx_[r.k], static_cast<GifByteType>(e.id), r.n);
    }
    if (setChanged_) palette_of_numbers();
}

// Reduces a picture to palette indices and a 256-entry palette: its own
// colours in ascending order when it has no more than 256, else the median
// cut of its cells.
bool FrameColours::same(const Frame& pic) const {
    if (mode_ == Mode::None || pic.width != w_ || pic.height != h_) return false;
    size_t w = static_cast<size_t>(w_);
    for (size_t y = 0; y < static_cast<size_t>(h_); y++) {
        const uint32_t* row = pic.pixels + y * static_cast<size_t>(pic.stride);
        const uint32_t* old = &px_[y * w];
        for (size_t x = 0; x < w; x++)
            if ((row[x] & 0xFFFFFFu) != old[x]) return false;
    }
    return true;
}

void FrameColours::quantise(const Frame& pic) {
    size_t w = static_cast<size_t>(std::max(pic.width, 0)), n = w * static_cast<size_t>(std::max(pic.height, 0));
    bool all = mode_ == Mode::None || pic.width != w_ || pic.height != h_ || px_.size() != n;
    // The rows that changed since the frame before; when they are most of
    // the frame, counting it afresh costs less than bringing it up to date.
    std::vector<char> changed(static_cast<size_t>(std::max(pic.height, 0)), 1);
    auto rowOf = [&pic](size_t y) { return pic.pixels + y * static_cast<size_t>(pic.stride); };
    if (!all) {
        size_t rows = 0;
        for (size_t y = 0; y < changed.size(); y++) {
            changed[y] = std::memcmp(rowOf(y), &px_[y * w], w * sizeof(uint32_t)) != 0;
            rows += static_cast<size_t>(changed[y]);
        }
        if (rows * 2 > changed.size()) {
            all = true;
            std::fill(changed.begin(), changed.end(), 1);
        }
    }
    runs_.clear();
    if (all) {
        reset(pic);
    } else {
        for (size_t y = 0; y < changed.size(); y++) {
            if (!changed[y]) continue;
            const uint32_t* row = rowOf(y);
            uint32_t* old = &px_[y * w];
            // a run of one colour that was another single colour: counted at once
            for (size_t x = 0; x < w;) {
                uint32_t c = row[x] & 0xFFFFFFu, o = old[x];
                if (c == o) {   // and past the stretch that is the same, eight pixels at once
                    for (x++; x + 8 <= w && std::memcmp(row + x, old + x, 8 * sizeof(uint32_t)) == 0;) x += 8;
                    continue;
                }
                size_t run = 1;
                while (x + run < w && (row[x + run] & 0xFFFFFFu) == c && old[x + run] == o) run++;
                remove(o, y * w + x, run);
                add(c, y * w + x, run);
                std::fill(old + x, old + x + run, c);
                runs_.push_back(Run{y * w + x, run});
                x += run;
            }
        }
    }
    idx_.resize(n);
    if (distinct_ <= 256) {
        if (all) number_counted();   // reset() numbered the colours: there are no more than 256
        else if (mode_ != Mode::Own) number_afresh();
        else number_changes();
        mode_ = Mode::Own;
    } else {
        if (!cellsKept_) make_cells();
        std::vector<GifColorType> cut;
        size_t cutSize = cut_palette(hist_, cellSum_, cut);
        bool renew = mode_ != Mode::Cut || cutSize != palSize_ || !same_palette(cut, pal_);
        if (renew) {
            pal_.swap(cut);
            palSize_ = cutSize;
            set_palette(nearest_, pal_, palSize_);
            if (++stamp_ == 0) {   // after 2^32 palettes: every cell's stamp is stale again
                std::fill(bestStamp_.begin(), bestStamp_.end(), 0);
                stamp_ = 1;
            }
        }
        if (renew) {
            // every cell in use, then every pixel
            for (size_t c = 0; c < hist_.size(); c++)
                if (hist_[c]) {
                    best_[c] = nearest(nearest_, c);
                    bestStamp_[c] = stamp_;
                }
            for (size_t k = 0; k < n; k++) idx_[k] = best_[cells_[k]];
        } else if (all) {
            for (size_t k = 0; k < n; k++) idx_[k] = best_of(cells_[k]);
        } else {
            for (const Run& r : runs_) set_run(&idx_[r.k], best_of(cells_[r.k]), r.n);   // a run is of one cell
        }
        mode_ = Mode::Cut;
    }
    setChanged_ = false;
}


namespace {

// A frame cut or padded with black to w x h.
void fit_into(Picture& out, const Frame& pic, int w, int h) {
    out.w = w;
    out.h = h;
    out.px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < std::min(h, pic.height); y++)
        std::memcpy(&out.px[static_cast<size_t>(y) * static_cast<size_t>(w)],
                    pic.pixels + static_cast<size_t>(y) * static_cast<size_t>(pic.stride),
                    static_cast<size_t>(std::min(w, pic.width)) * sizeof(uint32_t));
}

}  // namespace

GifRecorder::GifRecorder() = default;
GifRecorder::~GifRecorder() { finish(); }

bool GifRecorder::start(OutFile&& where, int intervalMs, std::string& error) {
    finish();
    colours_.reset();
    // Opened here rather than by giflib, which would make the file readable
    // by its owner only.
    int fd = out_.open(std::move(where), error);
    if (fd < 0) return false;
    int err = 0;
    file_ = EGifOpenFileHandle(fd, &err);
    if (!file_) {
        close(fd);
        out_.discard();
        error = GifErrorString(err);
        return false;
    }
    EGifSetGifVersion(file_, true);
    interval_ = intervalMs > 0 ? intervalMs : 100;
    screenW_ = screenH_ = 0;
    havePending_ = false;
    shown_.clear();
    return true;
}

bool GifRecorder::start(const std::string& path, int intervalMs) {
    OutFile where;
    std::string error;
    if (!where.locate(path, error) || !start(std::move(where), intervalMs, error)) {
        std::fprintf(stderr, "layer: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool GifRecorder::same_as_last(const Frame& pic) const {
    if (!havePending_ || pic.width != lastW_ || pic.height != lastH_) return false;
    if (pic.width == screenW_ && pic.height == screenH_) return colours_->same(pic);
    Picture fitted;
    fit_into(fitted, pic, screenW_, screenH_);
    return colours_->same(fitted.frame());
}

void GifRecorder::add(const Frame& pic, uint64_t t) {
    if (!file_ || pic.width <= 0 || pic.height <= 0 || !pic.pixels) return;
    if (havePending_) {
        uint64_t cs = (t - pendingT_ + 5) / 10;
        write_pending(static_cast<int>(std::min<uint64_t>(std::max<uint64_t>(cs, 1), 65535)));
    }
    if (!file_) return;   // the writing failed
    prepare(pic);
    if (!file_) return;
    lastW_ = pic.width;
    lastH_ = pic.height;
    pendingT_ = t;
    havePending_ = true;
}

// A write that failed (giflib's GIF_ERROR): the recording is given up and
// the run fails.
bool GifRecorder::failed(int result) {
    if (result != GIF_ERROR) return false;
    int err = file_->Error;
    layer::run_failed("error writing %s: %s", out_.target().path().c_str(),
                      err == E_GIF_ERR_WRITE_FAILED && errno ? std::strerror(errno) : GifErrorString(err));
    EGifCloseFile(file_, &err);
    file_ = nullptr;
    out_.discard();
    havePending_ = false;
    return true;
}

// Frames of another size are cut or padded with black to the first one's.
Frame GifRecorder::fit(const Frame& pic) {
    if (pic.width == screenW_ && pic.height == screenH_) return pic;
    fit_into(fitted_, pic, screenW_, screenH_);
    return fitted_.frame();
}

// Reduces a frame as it comes (the file's header first, with the first
// frame) and finds what it changes.  The first frame is whole; each later
// one is the smallest rectangle holding every pixel whose colour as shown
// (its palette colour) differs from the frame before, over which it is
// laid ("do not dispose"), so the pictures shown are the frames'.
void GifRecorder::prepare(const Frame& pic) {
    errno = 0;   // what a failed write leaves tells why
    if (screenW_ == 0) {
        screenW_ = pic.width;
        screenH_ = pic.height;
        if (failed(EGifPutScreenDesc(file_, screenW_, screenH_, 8, 0, nullptr))) return;
        // Loop for ever (the application extension of animated GIFs).
        static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        if (failed(EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE)) ||
            failed(EGifPutExtensionBlock(file_, sizeof app, app)) ||
            failed(EGifPutExtensionBlock(file_, sizeof loop, loop)) || failed(EGifPutExtensionTrailer(file_)))
            return;
    }
    Frame frame = fit(pic);
    if (!colours_) colours_ = std::make_unique<FrameColours>();
    colours_->quantise(frame);
    const std::vector<GifColorType>& pal = colours_->palette();
    size_t w = static_cast<size_t>(screenW_), h = static_cast<size_t>(screenH_);

    // The colours shown: the pixels' own, or their palette colours.  (A
    // pixel's unused top byte counts as a change too: the rectangle is then
    // larger than it need be, the picture the same.)
    const uint32_t* shown = frame.pixels;
    size_t stride = static_cast<size_t>(frame.stride);
    if (!colours_->exact()) {
        uint32_t lut[256];
        for (size_t i = 0; i < 256; i++)
            lut[i] = static_cast<uint32_t>(pal[i].Red) << 16 | static_cast<uint32_t>(pal[i].Green) << 8 | pal[i].Blue;
        reduced_.resize(w * h);
        line_.resize(w);
        for (size_t y = 0; y < h; y++) {
            colours_->indices(y * w, w, line_.data());
            for (size_t x = 0; x < w; x++) reduced_[y * w + x] = lut[line_[x]];
        }
        shown = reduced_.data();
        stride = w;
    }
    // The rectangle that changed (all of the first frame; one pixel when
    // nothing did, a frame being needed for its delay).
    size_t x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (shown_.size() == w * h) {
        x0 = w; y0 = h; x1 = 0; y1 = 0;
        for (size_t y = 0; y < h; y++) {
            const uint32_t* a = shown + y * stride;
            const uint32_t* b = shown_.data() + y * w;
            if (std::memcmp(a, b, w * sizeof(uint32_t)) == 0) continue;
            if (y0 == h) y0 = y;
            y1 = y + 1;
            // the row differs somewhere: only columns outside those known to
            // have changed need a look
            size_t l = 0;   // eight pixels at once while all the same
            while (l + 8 <= x0 && std::memcmp(a + l, b + l, 8 * sizeof(uint32_t)) == 0) l += 8;
            while (l < x0 && a[l] == b[l]) l++;
            x0 = std::min(x0, l);
            size_t r = w;
            while (r >= x1 + 8 && std::memcmp(a + r - 8, b + r - 8, 8 * sizeof(uint32_t)) == 0) r -= 8;
            while (r > x1 && a[r - 1] == b[r - 1]) r--;
            x1 = std::max(x1, r);
        }
        if (y0 == h) { x0 = y0 = 0; x1 = y1 = 1; }
    } else {
        shown_.resize(w * h);
    }
    for (size_t y = y0; y < y1; y++)
        std::memcpy(&shown_[y * w + x0], shown + y * stride + x0, (x1 - x0) * sizeof(uint32_t));
    x0_ = x0;
    y0_ = y0;
    x1_ = x1;
    y1_ = y1;
}

// Writes the waiting frame, reduced when it came, with its delay.
void GifRecorder::write_pending(int delayCs) {
    if (!file_ || !havePending_) return;
    errno = 0;
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    if (failed(EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext))) return;
    // The palette as long as the colours in use need, in a power of two.
    int bits = 1;
    while ((size_t{1} << bits) < colours_->colours()) bits++;
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours_->palette().data());
    int put = EGifPutImageDesc(file_, static_cast<int>(x0_), static_cast<int>(y0_), static_cast<int>(x1_ - x0_),
                               static_cast<int>(y1_ - y0_), false, map);
    GifFreeMapObject(map);
    if (failed(put)) return;
    size_t w = static_cast<size_t>(screenW_);
    line_.resize(w);
    for (size_t y = y0_; y < y1_; y++) {
        colours_->indices(y * w + x0_, x1_ - x0_, line_.data());
        if (failed(EGifPutLine(file_, line_.data(), static_cast<int>(x1_ - x0_)))) return;
    }
    havePending_ = false;
}

void GifRecorder::finish() {
    if (!file_) return;
    if (!havePending_ && screenW_ == 0) {   // no frame came: one black pixel keeps the file valid
        static const uint32_t black = 0;
        add(Frame{&black, 1, 1, 1}, pendingT_);
    }
    if (havePending_) write_pending((interval_ + 5) / 10);
    if (!file_) return;   // the writing failed and was told
    int err = 0;
    errno = 0;
    if (EGifCloseFile(file_, &err) == GIF_ERROR) {
        layer::run_failed("error writing %s: %s", out_.target().path().c_str(),
                          err == E_GIF_ERR_CLOSE_FAILED && errno ? std::strerror(errno) : GifErrorString(err));
        file_ = nullptr;
        out_.discard();
        return;
    }
    file_ = nullptr;
    std::string path = out_.target().path(), error;
    if (!out_.commit(error)) layer::run_failed("cannot write %s: %s", path.c_str(), error.c_str());
}

}  // namespace host
