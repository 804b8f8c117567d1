#include "image_out.h"

#include <gif_lib.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace host {

Picture crop(const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h) {
    Picture p;
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x1 <= x0 || y1 <= y0 || !pixels) return p;
    p.w = x1 - x0;
    p.h = y1 - y0;
    p.px.resize(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
    for (int r = 0; r < p.h; r++)
        std::memcpy(&p.px[static_cast<size_t>(r) * static_cast<size_t>(p.w)],
                    pixels + static_cast<size_t>(y0 + r) * static_cast<size_t>(stride) + x0,
                    static_cast<size_t>(p.w) * sizeof(uint32_t));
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

// Level of a channel value in a cube of `n` levels over 0..255, and back.
int cube_level(int v, int n) { return (v * (n - 1) + 127) / 255; }
int cube_value(int level, int n) { return (level * 255 + (n - 1) / 2) / (n - 1); }

const int kCubeR = 6, kCubeG = 7, kCubeB = 6;

// Reduces a picture to palette indices and a 256-entry palette.
void quantise(const Picture& pic, std::vector<GifByteType>& idx, std::vector<GifColorType>& pal) {
    idx.resize(pic.px.size());
    pal.assign(256, GifColorType{0, 0, 0});
    std::map<uint32_t, int> colours;
    for (uint32_t p : pic.px) {
        if (colours.size() > 256) break;
        colours.emplace(p & 0xFFFFFFu, 0);
    }
    if (colours.size() <= 256) {
        int n = 0;
        for (auto& kv : colours) {
            kv.second = n;
            pal[static_cast<size_t>(n)] = GifColorType{static_cast<GifByteType>(kv.first >> 16),
                                                      static_cast<GifByteType>(kv.first >> 8),
                                                      static_cast<GifByteType>(kv.first)};
            n++;
        }
        for (size_t i = 0; i < pic.px.size(); i++) idx[i] = static_cast<GifByteType>(colours[pic.px[i] & 0xFFFFFFu]);
        return;
    }
    for (int r = 0; r < kCubeR; r++)
        for (int g = 0; g < kCubeG; g++)
            for (int b = 0; b < kCubeB; b++)
                pal[static_cast<size_t>((r * kCubeG + g) * kCubeB + b)] =
                    GifColorType{static_cast<GifByteType>(cube_value(r, kCubeR)),
                                 static_cast<GifByteType>(cube_value(g, kCubeG)),
                                 static_cast<GifByteType>(cube_value(b, kCubeB))};
    for (size_t i = 0; i < pic.px.size(); i++) {
        uint32_t p = pic.px[i];
        int r = cube_level(static_cast<int>((p >> 16) & 0xFF), kCubeR);
        int g = cube_level(static_cast<int>((p >> 8) & 0xFF), kCubeG);
        int b = cube_level(static_cast<int>(p & 0xFF), kCubeB);
        idx[i] = static_cast<GifByteType>((r * kCubeG + g) * kCubeB + b);
    }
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
    if (!file_ || pic.w <= 0 || pic.h <= 0) return;
    if (havePending_) {
        uint64_t cs = (t - pendingT_ + 5) / 10;
        write_pending(static_cast<int>(std::min<uint64_t>(std::max<uint64_t>(cs, 1), 65535)));
    }
    last_ = pic;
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
    Picture frame;
    frame.w = screenW_;
    frame.h = screenH_;
    frame.px.assign(static_cast<size_t>(screenW_) * static_cast<size_t>(screenH_), 0);
    for (int y = 0; y < std::min(screenH_, last_.h); y++)
        for (int x = 0; x < std::min(screenW_, last_.w); x++)
            frame.px[static_cast<size_t>(y) * static_cast<size_t>(screenW_) + static_cast<size_t>(x)] =
                last_.px[static_cast<size_t>(y) * static_cast<size_t>(last_.w) + static_cast<size_t>(x)];
    std::vector<GifByteType> idx;
    std::vector<GifColorType> pal;
    quantise(frame, idx, pal);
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
        EGifPutLine(file_, &idx[static_cast<size_t>(y) * static_cast<size_t>(screenW_)], screenW_);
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
    file_ = nullptr;
}

}  // namespace host
