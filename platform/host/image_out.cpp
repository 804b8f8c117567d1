#include "image_out.h"

#include <gif_lib.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace host {

void crop_into(Picture& p, const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x1 <= x0 || y1 <= y0 || !pixels) {
        p.w = p.h = 0;
        p.px.clear();
        return;
    }
    p.w = x1 - x0;
    p.h = y1 - y0;
    p.px.resize(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
    for (int r = 0; r < p.h; r++)
        std::memcpy(&p.px[static_cast<size_t>(r) * static_cast<size_t>(p.w)],
                    pixels + static_cast<size_t>(y0 + r) * static_cast<size_t>(stride) + x0,
                    static_cast<size_t>(p.w) * sizeof(uint32_t));
}

Picture crop(const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h) {
    Picture p;
    crop_into(p, pixels, width, height, stride, x, y, w, h);
    return p;
}

void make_parent_dirs(const std::string& path) {
    for (size_t i = 1; i < path.size(); i++) {
        if (path[i] == '/') {
            std::string dir = path.substr(0, i);
            mkdir(dir.c_str(), 0755);
        }
    }
}

bool write_png(const std::string& path, const Picture& pic) {
    if (pic.w <= 0 || pic.h <= 0) {
        std::fprintf(stderr, "layer: nothing to write to %s: no picture shown yet\n", path.c_str());
        return false;
    }
    make_parent_dirs(path);
    std::vector<unsigned char> rgb(static_cast<size_t>(pic.w) * static_cast<size_t>(pic.h) * 3);
    for (size_t i = 0; i < pic.px.size(); i++) {
        rgb[i * 3 + 0] = static_cast<unsigned char>(pic.px[i] >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(pic.px[i] >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(pic.px[i]);
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(pic.w);
    img.height = static_cast<png_uint_32>(pic.h);
    img.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "layer: cannot write %s: %s\n", path.c_str(), img.message);
        png_image_free(&img);
        return false;
    }
    return true;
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

void median_cut(const Picture& pic, std::vector<GifByteType>& idx, std::vector<GifColorType>& pal) {
    // One pass over the pixels: each pixel's cell, and per cell the count
    // and the sums of its pixels' channels (a run of one colour at once).
    std::vector<uint32_t> hist(32768, 0);
    std::vector<uint64_t> cellSum(32768 * 3, 0);
    std::vector<uint16_t> cells(pic.px.size());
    for (size_t k = 0; k < pic.px.size();) {
        uint32_t p = pic.px[k] & 0xFFFFFFu;
        size_t run = 1;
        while (k + run < pic.px.size() && (pic.px[k + run] & 0xFFFFFFu) == p) run++;
        size_t c = static_cast<size_t>(cell(p));
        std::fill(cells.begin() + static_cast<std::ptrdiff_t>(k), cells.begin() + static_cast<std::ptrdiff_t>(k + run),
                  static_cast<uint16_t>(c));
        hist[c] += static_cast<uint32_t>(run);
        cellSum[c * 3 + 0] += run * ((p >> 16) & 0xFF);
        cellSum[c * 3 + 1] += run * ((p >> 8) & 0xFF);
        cellSum[c * 3 + 2] += run * (p & 0xFF);
        k += run;
    }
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
    // Nearest palette colour of each cell in use (the first of equals).
    std::vector<GifByteType> best(32768, 0);
    for (size_t c = 0; c < hist.size(); c++) {
        if (!hist[c]) continue;
        int r = static_cast<int>((c >> 10) & 31) * 8 + 4, g = static_cast<int>((c >> 5) & 31) * 8 + 4,
            bl = static_cast<int>(c & 31) * 8 + 4;
        long bestD = -1;
        size_t bi = 0;
        for (size_t i = 0; i < boxes.size(); i++) {
            long dr = r - pal[i].Red, dg = g - pal[i].Green, db = bl - pal[i].Blue;
            long d = dr * dr + dg * dg + db * db;
            if (bestD < 0 || d < bestD) { bestD = d; bi = i; }
        }
        best[c] = static_cast<GifByteType>(bi);
    }
    idx.resize(pic.px.size());
    for (size_t k = 0; k < pic.px.size(); k++) idx[k] = best[cells[k]];
}

// Colour-to-index lookups of a frame: an open-addressed table of up to 256
// colours, probed linearly from a multiplicative hash, giving each colour
// the order in which it first came.  A frame is mostly long runs of one
// colour, so the colour of the previous pixel is checked first.
class ColourTable {
public:
    // The order of colour c (0xRRGGBB) among the frame's colours; -1 when it
    // would be the 257th.
    int order(uint32_t c) {
        if (c == lastColour_ && lastOrder_ >= 0) return lastOrder_;
        size_t s = (c * 2654435761u) >> (32 - kBits);
        while (key_[s] != 0 && key_[s] != (c | kUsed)) s = (s + 1) & (kSlots - 1);
        if (key_[s] == 0) {
            if (n_ == 256) return -1;
            key_[s] = c | kUsed;
            order_[s] = static_cast<GifByteType>(n_);
            colours_[n_++] = c;
        }
        lastColour_ = c;
        lastOrder_ = order_[s];
        return lastOrder_;
    }
    // Writes the palette, the colours in ascending order, and for each
    // order the colour's place in it.
    void sort(std::vector<GifColorType>& pal, GifByteType (&place)[256]) const {
        GifByteType byColour[256];
        for (size_t i = 0; i < n_; i++) byColour[i] = static_cast<GifByteType>(i);
        std::sort(byColour, byColour + n_, [this](GifByteType a, GifByteType b) { return colours_[a] < colours_[b]; });
        for (size_t i = 0; i < n_; i++) {
            uint32_t c = colours_[byColour[i]];
            place[byColour[i]] = static_cast<GifByteType>(i);
            pal[i] = GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                  static_cast<GifByteType>(c)};
        }
    }
private:
    static constexpr uint32_t kUsed = 0x1000000u;
    static constexpr int kBits = 10;
    static constexpr size_t kSlots = size_t{1} << kBits;   // at most 256 used: probes stay short
    uint32_t key_[kSlots] = {};          // colour | kUsed, 0 when free
    GifByteType order_[kSlots] = {};
    uint32_t colours_[256] = {};         // by order
    size_t n_ = 0;
    uint32_t lastColour_ = 0;
    int lastOrder_ = -1;
};

// Reduces a picture to palette indices and a 256-entry palette: its own
// colours in ascending order when it has no more than 256, else the median
// cut above.
void quantise(const Picture& pic, std::vector<GifByteType>& idx, std::vector<GifColorType>& pal) {
    idx.resize(pic.px.size());
    pal.assign(256, GifColorType{0, 0, 0});
    ColourTable table;
    for (size_t i = 0; i < pic.px.size(); i++) {
        int o = table.order(pic.px[i] & 0xFFFFFFu);
        if (o < 0) {
            median_cut(pic, idx, pal);
            return;
        }
        idx[i] = static_cast<GifByteType>(o);
    }
    GifByteType place[256] = {};
    table.sort(pal, place);
    for (GifByteType& i : idx) i = place[i];
}

}  // namespace

bool GifRecorder::start(const std::string& path, int intervalMs) {
    finish();
    make_parent_dirs(path);
    int err = 0;
    file_ = EGifOpenFileName(path.c_str(), false, &err);
    if (!file_) {
        std::fprintf(stderr, "layer: cannot write %s: %s\n", path.c_str(), GifErrorString(err));
        return false;
    }
    EGifSetGifVersion(file_, true);
    path_ = path;
    interval_ = intervalMs > 0 ? intervalMs : 100;
    screenW_ = screenH_ = 0;
    havePending_ = false;
    return true;
}

void GifRecorder::add(const Picture& pic, uint64_t t) {
    Picture copy = pic;
    add(std::move(copy), t);
}

void GifRecorder::add(Picture&& pic, uint64_t t) {
    if (!file_ || pic.w <= 0 || pic.h <= 0) return;
    if (havePending_) {
        uint64_t cs = (t - pendingT_ + 5) / 10;
        write_pending(static_cast<int>(std::min<uint64_t>(std::max<uint64_t>(cs, 1), 65535)));
    }
    std::swap(last_, pic);
    pendingT_ = t;
    havePending_ = true;
}

void GifRecorder::write_pending(int delayCs) {
    if (!file_ || !havePending_) return;
    if (screenW_ == 0) {
        screenW_ = last_.w;
        screenH_ = last_.h;
        if (EGifPutScreenDesc(file_, screenW_, screenH_, 8, 0, nullptr) == GIF_ERROR) return;
        // Loop for ever (the application extension of animated GIFs).
        static const GifByteType app[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        static const GifByteType loop[] = {1, 0, 0};
        EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(file_, sizeof app, app);
        EGifPutExtensionBlock(file_, sizeof loop, loop);
        EGifPutExtensionTrailer(file_);
    }
    // Frames of another size are cut or padded with black to the first one's.
    const Picture* shown = &last_;
    Picture frame;
    if (last_.w != screenW_ || last_.h != screenH_) {
        frame.w = screenW_;
        frame.h = screenH_;
        frame.px.assign(static_cast<size_t>(screenW_) * static_cast<size_t>(screenH_), 0);
        for (int y = 0; y < std::min(screenH_, last_.h); y++)
            for (int x = 0; x < std::min(screenW_, last_.w); x++)
                frame.px[static_cast<size_t>(y) * static_cast<size_t>(screenW_) + static_cast<size_t>(x)] =
                    last_.px[static_cast<size_t>(y) * static_cast<size_t>(last_.w) + static_cast<size_t>(x)];
        shown = &frame;
    }
    std::vector<GifColorType> pal;
    quantise(*shown, idx_, pal);
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delayCs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    size_t n = EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext);
    ColorMapObject* map = GifMakeMapObject(256, pal.data());
    EGifPutImageDesc(file_, 0, 0, screenW_, screenH_, false, map);
    for (int y = 0; y < screenH_; y++)
        EGifPutLine(file_, &idx_[static_cast<size_t>(y) * static_cast<size_t>(screenW_)], screenW_);
    GifFreeMapObject(map);
    havePending_ = false;
}

void GifRecorder::finish() {
    if (!file_) return;
    if (!havePending_ && screenW_ == 0) {   // no frame came: one black pixel keeps the file valid
        last_.w = last_.h = 1;
        last_.px.assign(1, 0);
        havePending_ = true;
    }
    if (havePending_) write_pending((interval_ + 5) / 10);
    int err = 0;
    if (EGifCloseFile(file_, &err) == GIF_ERROR)
        std::fprintf(stderr, "layer: error writing %s: %s\n", path_.c_str(), GifErrorString(err));
    chmod(path_.c_str(), 0644);   // giflib makes the file readable by its owner only
    file_ = nullptr;
}

}  // namespace host
