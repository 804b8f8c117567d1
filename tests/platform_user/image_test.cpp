// Pictures of the headless host: PNG snapshots and GIF recordings read back.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "harness.h"
#include "image_out.h"

namespace {

std::string temp(const std::string& name) { return harness::temp_dir("image") + "/" + name; }

// A picture of w x h with a smooth gradient: far more than 256 colours.
host::Picture gradient(int w, int h, int shift) {
    host::Picture p;
    p.w = w;
    p.h = h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            p.px.push_back(static_cast<uint32_t>(((x + shift) & 255) << 16 | (y & 255) << 8 | ((x + y) & 255)));
    return p;
}

std::string bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(Png, RoundTrip) {
    host::Picture p;
    p.w = 3;
    p.h = 2;
    p.px = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0xFFFFFF, 0x123456};
    std::string path = temp("sub/dir/p.png");   // folders are made on the way
    ASSERT_TRUE(host::write_png(path, p));
    harness::Image img = harness::load_png(path);
    ASSERT_EQ(img.w, 3);
    ASSERT_EQ(img.h, 2);
    EXPECT_EQ(img.px, p.px);
}

TEST(Png, NothingToWriteIsRefused) {
    EXPECT_FALSE(host::write_png(temp("empty.png"), host::Picture()));
}

TEST(Png, ClipKeepsToTheFrame) {
    const uint32_t px[] = {1, 2, 3, 4, 5, 6};   // 3 x 2
    host::Frame c = host::clip(host::Frame{px, 3, 2, 3}, 1, -1, 5, 5);
    ASSERT_EQ(c.width, 2);
    ASSERT_EQ(c.height, 2);
    EXPECT_EQ((std::vector<uint32_t>{c.pixels[0], c.pixels[1], c.pixels[c.stride], c.pixels[c.stride + 1]}),
              (std::vector<uint32_t>{2, 3, 5, 6}));
    EXPECT_EQ(host::clip(host::Frame{px, 3, 2, 3}, 3, 0, 2, 2).width, 0);   // beside it: nothing
}

TEST(Gif, FramesDelaysAndColours) {
    std::string path = temp("r.gif");
    {
        host::GifRecorder rec;
        ASSERT_TRUE(rec.start(path, 100));
        host::Picture few;
        few.w = 4;
        few.h = 4;
        few.px.assign(16, 0x808080);
        few.px[5] = 0xFF0000;
        rec.add(few, 0);
        rec.add(gradient(4, 4, 0), 250);     // the first frame stood 250 ms
        host::Picture big = gradient(64, 64, 7);
        rec.add(big, 300);
        rec.finish();                         // the last frame stands one interval
    }
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(DGifSlurp(g), GIF_OK);
    ASSERT_EQ(g->ImageCount, 3);
    EXPECT_EQ(g->SWidth, 4);                  // later frames are cut to the first one's size
    int delays[3];
    for (int i = 0; i < 3; i++) {
        GraphicsControlBlock gcb;
        ASSERT_EQ(DGifSavedExtensionToGCB(g, i, &gcb), GIF_OK);
        delays[i] = gcb.DelayTime;
    }
    EXPECT_EQ(delays[0], 25);   // centiseconds
    EXPECT_EQ(delays[1], 5);
    EXPECT_EQ(delays[2], 10);
    // Few colours are kept exactly.
    const SavedImage& f0 = g->SavedImages[0];
    const ColorMapObject* map = f0.ImageDesc.ColorMap ? f0.ImageDesc.ColorMap : g->SColorMap;
    ASSERT_NE(map, nullptr);
    GifColorType red = map->Colors[f0.RasterBits[5]];
    GifColorType grey = map->Colors[f0.RasterBits[0]];
    EXPECT_EQ(red.Red, 255);
    EXPECT_EQ(red.Green, 0);
    EXPECT_EQ(grey.Red, 128);
    EXPECT_EQ(grey.Green, 128);
    EXPECT_EQ(grey.Blue, 128);
    DGifCloseFile(g, &err);
}

// A frame of exactly 256 colours, in runs of two pixels and in no order, is
// kept exactly, its palette its colours in ascending order; one colour more
// and the frame is reduced (the palette cannot hold every colour).
TEST(Gif, TwoHundredFiftySixColoursAreKeptInAscendingOrder) {
    for (int colours : {256, 257}) {
        host::Picture p;
        p.w = 64;
        p.h = 9;
        std::vector<uint32_t> used;
        for (int k = 0; k < p.w * p.h; k++) {
            int i = (k / 2 * 37) % colours;
            uint32_t c = (static_cast<uint32_t>(i) * 0x9E3779B1u) & 0xFFFFFFu;
            p.px.push_back(c);
            if (std::find(used.begin(), used.end(), c) == used.end()) used.push_back(c);
        }
        ASSERT_EQ(used.size(), static_cast<size_t>(colours));
        std::sort(used.begin(), used.end());
        std::string path = temp("c" + std::to_string(colours) + ".gif");
        {
            host::GifRecorder rec;
            ASSERT_TRUE(rec.start(path, 100));
            rec.add(p, 0);
            rec.finish();
        }
        int err = 0;
        GifFileType* g = DGifOpenFileName(path.c_str(), &err);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(DGifSlurp(g), GIF_OK);
        const SavedImage& f = g->SavedImages[0];
        const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
        ASSERT_NE(map, nullptr);
        int exact = 0;
        for (size_t k = 0; k < p.px.size(); k++) {
            GifColorType c = map->Colors[f.RasterBits[k]];
            exact += (static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue) == p.px[k];
        }
        if (colours == 256) {
            EXPECT_EQ(exact, p.w * p.h);
            for (int i = 0; i < 256; i++) {
                const GifColorType& c = map->Colors[i];
                EXPECT_EQ(static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue,
                          used[static_cast<size_t>(i)]) << "palette entry " << i;
            }
        } else {
            EXPECT_LT(exact, p.w * p.h);
        }
        DGifCloseFile(g, &err);
    }
}

// A GIF file read back: each frame's rectangle and the whole picture shown
// once it is laid over the frames before (0x00RRGGBB).
struct GifFrame {
    int left = 0, top = 0, w = 0, h = 0;
    int disposal = 0;
    std::vector<uint32_t> shown;
};
std::vector<GifFrame> read_frames(const std::string& path, int* width = nullptr) {
    std::vector<GifFrame> frames;
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    if (!g) return frames;
    if (DGifSlurp(g) == GIF_OK) {
        std::vector<uint32_t> canvas(static_cast<size_t>(g->SWidth) * static_cast<size_t>(g->SHeight), 0);
        if (width) *width = g->SWidth;
        for (int i = 0; i < g->ImageCount; i++) {
            const SavedImage& f = g->SavedImages[i];
            const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
            GifFrame fr;
            fr.left = f.ImageDesc.Left;
            fr.top = f.ImageDesc.Top;
            fr.w = f.ImageDesc.Width;
            fr.h = f.ImageDesc.Height;
            GraphicsControlBlock gcb;
            if (DGifSavedExtensionToGCB(g, i, &gcb) == GIF_OK) fr.disposal = gcb.DisposalMode;
            for (int y = 0; y < fr.h; y++)
                for (int x = 0; x < fr.w; x++) {
                    int k = f.RasterBits[y * fr.w + x];
                    if (!map || k >= map->ColorCount || fr.left + x >= g->SWidth || fr.top + y >= g->SHeight) {
                        frames.clear();   // not a picture: the caller sees no frames
                        DGifCloseFile(g, &err);
                        return frames;
                    }
                    const GifColorType& c = map->Colors[k];
                    canvas[static_cast<size_t>(fr.top + y) * static_cast<size_t>(g->SWidth) + static_cast<size_t>(fr.left + x)] =
                        static_cast<uint32_t>(c.Red) << 16 | static_cast<uint32_t>(c.Green) << 8 | c.Blue;
                }
            fr.shown = canvas;
            frames.push_back(fr);
        }
    }
    DGifCloseFile(g, &err);
    return frames;
}

host::Picture patch(host::Picture p, int x0, int y0, int pw, int ph, uint32_t c) {
    for (int y = y0; y < y0 + ph; y++)
        for (int x = x0; x < x0 + pw; x++) p.px[static_cast<size_t>(y * p.w + x)] = c;
    return p;
}

// Records the frames in one GIF, 100 ms apart, and each alone: every frame
// of the recording, laid over those before it ("do not dispose"), shows what
// the frame shows alone.
void expect_each_frame_as_alone(const std::vector<host::Picture>& frames, const std::string& name) {
    std::string all = temp(name + ".gif");
    {
        host::GifRecorder rec;
        ASSERT_TRUE(rec.start(all, 100));
        for (size_t i = 0; i < frames.size(); i++) rec.add(frames[i], 100 * i);
        rec.finish();
    }
    std::vector<GifFrame> got = read_frames(all);
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        std::string one = temp(name + "-one.gif");
        {
            host::GifRecorder rec;
            ASSERT_TRUE(rec.start(one, 100));
            rec.add(frames[i], 0);
            rec.finish();
        }
        std::vector<GifFrame> alone = read_frames(one);
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_EQ(got[i].shown, alone[0].shown) << "frame " << i;
        EXPECT_EQ(got[i].disposal, DISPOSE_DO_NOT) << "frame " << i;
    }
}

// A recording keeps the colours of its frames from one to the next and
// brings them up to date from the pixels that changed, and writes each frame
// after the first as the rectangle that changed: every frame must still show
// the picture it shows when written alone.  The frames go from few colours
// to many and back, past 256 colours both ways, with colours coming, going
// and moving (the same palette then), and a frame repeated.
TEST(Gif, EachFrameOfARecordingIsReducedAsIfAlone) {
    const int w = 64, h = 48;
    std::vector<host::Picture> frames;
    host::Picture few;
    few.w = w;
    few.h = h;
    for (int k = 0; k < w * h; k++) few.px.push_back(k % w < 20 ? 0x102030u : k / w < 30 ? 0x808080u : 0xFFEE00u);
    frames.push_back(few);
    frames.push_back(patch(frames.back(), 5, 5, 10, 3, 0xFFEE00u));    // an old colour moves
    frames.push_back(patch(frames.back(), 30, 2, 4, 4, 0x00FF00u));    // a colour comes
    frames.push_back(patch(frames.back(), 30, 2, 4, 4, 0xFFEE00u));    // and goes, the other rows the same
    frames.push_back(patch(frames.back(), 50, 40, 2, 2, 0x00FF00u));   // and comes back lower down
    frames.push_back(patch(frames.back(), 0, 0, 20, 48, 0x808080u));   // a colour goes
    frames.push_back(gradient(w, h, 3));                               // many colours
    host::Picture swapped = frames.back();                             // the same colours, two moved
    std::swap(swapped.px[5], swapped.px[static_cast<size_t>(40 * w + 50)]);
    frames.push_back(swapped);
    frames.push_back(patch(frames.back(), 10, 10, 3, 3, 0x000000u));
    frames.push_back(patch(frames.back(), 40, 20, 20, 20, 0xFF00FFu));
    frames.push_back(frames.back());                                   // the same again
    frames.push_back(patch(frames.back(), 0, 0, 64, 48, 0x123456u));   // one colour only
    host::Picture c256;
    c256.w = w;
    c256.h = h;
    for (int k = 0; k < w * h; k++) c256.px.push_back((static_cast<uint32_t>(k % 256) * 0x9E3779B1u) & 0xFFFFFFu);
    frames.push_back(c256);                                            // exactly 256
    frames.push_back(patch(frames.back(), 7, 7, 1, 1, 0xABCDEFu));     // 257
    frames.push_back(c256);                                            // 256 again

    expect_each_frame_as_alone(frames, "all");
}

// Many frames in a row whose colours come and go at random, each changing a
// few small patches (so that the recording brings its counts up to date)
// or, now and then, most of the frame (so that it counts afresh), near 256
// colours and past them: each frame shows what it shows alone.
TEST(Gif, ColoursComingAndGoingAtRandomShowEachFrameAsAlone) {
    const int w = 48, h = 40;
    uint32_t seed = 777;
    auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    host::Picture p;
    p.w = w;
    p.h = h;
    p.px.assign(static_cast<size_t>(w * h), 0x101010u);
    std::vector<host::Picture> frames;
    for (int f = 0; f < 60; f++) {
        int patches = f % 17 == 16 ? 40 : 1 + rnd(6);
        int palette = f < 30 ? 200 : 300;   // later frames may pass 256 colours
        for (int i = 0; i < patches; i++) {
            int pw = 1 + rnd(f % 17 == 16 ? 30 : 8), ph = 1 + rnd(6);
            int x = rnd(w - pw + 1), y = rnd(h - ph + 1);
            p = patch(p, x, y, pw, ph, static_cast<uint32_t>(rnd(palette)) * 0x010307u & 0xFFFFFFu);
        }
        frames.push_back(p);
    }
    expect_each_frame_as_alone(frames, "random");
}

// Each frame after the first holds only the smallest rectangle that
// changed; laid over the frames before, each shows exactly the picture
// recorded (few colours: kept exactly).  A frame that changed nowhere once
// reduced still stands for its time, as one pixel.  The file is the same
// every time.
TEST(Gif, LaterFramesAreTheRectangleThatChanged) {
    const int w = 40, h = 30;
    host::Picture p;
    p.w = w;
    p.h = h;
    p.px.assign(static_cast<size_t>(w * h), 0x336699u);
    struct Step { int x, y, pw, ph; uint32_t c; };
    const Step steps[] = {
        {12, 7, 5, 3, 0xFF0000u},    // a small rectangle
        {0, 0, 1, 1, 0x00FF00u},     // the corner pixel
        {39, 29, 1, 1, 0x0000FFu},   // the opposite corner
        {3, 10, 30, 1, 0xFFFFFFu},   // one row
        {20, 0, 1, 30, 0x000000u},   // one column
    };
    std::vector<host::Picture> pics{p};
    std::vector<std::vector<int>> rects{{0, 0, w, h}};
    for (const Step& s : steps) {
        pics.push_back(patch(pics.back(), s.x, s.y, s.pw, s.ph, s.c));
        rects.push_back({s.x, s.y, s.pw, s.ph});
    }
    host::Picture two = pics.back();   // two spots far apart: the rectangle holding both
    two.px[static_cast<size_t>(2 * w + 5)] = 0xFFFF00u;
    two.px[static_cast<size_t>(25 * w + 30)] = 0xFFFF00u;
    pics.push_back(two);
    rects.push_back({5, 2, 26, 24});
    std::string a = temp("rect-a.gif"), b = temp("rect-b.gif");
    for (const std::string& path : {a, b}) {
        host::GifRecorder rec;
        ASSERT_TRUE(rec.start(path, 100));
        for (size_t i = 0; i < pics.size(); i++) rec.add(pics[i], 100 * i);
        rec.add(pics.back(), 100 * pics.size());   // nothing changed
        rec.finish();
    }
    EXPECT_EQ(bytes(a), bytes(b));
    int width = 0;
    std::vector<GifFrame> got = read_frames(a, &width);
    ASSERT_EQ(got.size(), pics.size() + 1);
    EXPECT_EQ(width, w);
    for (size_t i = 0; i < pics.size(); i++) {
        EXPECT_EQ((std::vector<int>{got[i].left, got[i].top, got[i].w, got[i].h}), rects[i]) << "frame " << i;
        EXPECT_EQ(got[i].shown, pics[i].px) << "frame " << i;
    }
    EXPECT_EQ(got.back().w * got.back().h, 1);
    EXPECT_EQ(got.back().shown, pics.back().px);
}

// Frames of many colours: the rectangle is what changed in the colours
// shown (the palette colours), so a frame whose new palette moves colours
// everywhere is written whole, and each shows what it shows alone.
TEST(Gif, ReducedFramesShowTheirOwnPalette) {
    std::vector<host::Picture> pics{gradient(50, 40, 0)};
    pics.push_back(patch(pics.back(), 10, 10, 4, 4, 0x000000u));   // the palette may change everywhere
    pics.push_back(gradient(50, 40, 9));
    expect_each_frame_as_alone(pics, "reduced");
}

// The nearest palette entry, as a search of every entry in order finds it:
// the least squared distance, the first of equals.  Palettes of one to 256
// entries, with repeated colours and reds, probed all over the cube.
TEST(Gif, NearestPaletteColourIsTheFirstOfTheNearest) {
    uint32_t seed = 12345;
    auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    const size_t sizes[] = {1, 2, 7, 64, 255, 256};
    for (size_t n : sizes) {
        for (int round = 0; round < 4; round++) {
            std::vector<unsigned char> rgb(n * 3);
            for (size_t i = 0; i < n * 3; i++)   // round 0: few values, so many ties
                rgb[i] = static_cast<unsigned char>(round == 0 ? rnd(4) * 64 : rnd(256));
            if (n > 2 && round == 1) std::copy(rgb.begin(), rgb.begin() + 3, rgb.end() - 3);   // a colour twice
            host::NearestColour near;
            near.reset(rgb.data(), n);
            for (int q = 0; q < 3000; q++) {
                // round 0 probes halfway between the palette's values too
                auto probe = [&]() { return round == 0 ? std::min(255, rnd(9) * 32) : rnd(256); };
                int r = probe(), g = probe(), b = probe();
                size_t want = 0;
                long best = -1;
                for (size_t i = 0; i < n; i++) {
                    long dr = r - rgb[i * 3], dg = g - rgb[i * 3 + 1], db = b - rgb[i * 3 + 2];
                    long d = dr * dr + dg * dg + db * db;
                    if (best < 0 || d < best) { best = d; want = i; }
                }
                ASSERT_EQ(near.find(r, g, b), want) << "palette of " << n << ", round " << round << ", colour " << r
                                                     << "," << g << "," << b;
            }
        }
    }
}

// A recording whose file cannot be written (the device is full: /dev/full
// opens but every write fails) fails the run, whether the writing fails on
// the way (a long recording fills giflib's buffer) or only when the file is
// closed (a short one).
TEST(GifDeathTest, AFailedWriteFailsTheRun) {
    for (int frames : {1, 40}) {
        EXPECT_EXIT(
            {
                host::GifRecorder rec;
                if (!rec.start("/dev/full", 100)) std::exit(1);
                for (int i = 0; i < frames; i++)   // one frame: a few bytes, all in the buffer
                    rec.add(frames > 1 ? gradient(120, 90, i) : gradient(4, 4, 0), 100 * static_cast<uint64_t>(i));
                std::fprintf(stderr, "given up before the end: %d\n", !rec.active());
                rec.finish();
                std::exit(0);
            },
            testing::ExitedWithCode(120),
            frames > 1 ? "layer: error writing /dev/full: .*given up before the end: 1"
                       : "given up before the end: 0.*layer: error writing /dev/full: ")
            << frames << " frames";
    }
}

TEST(Gif, ManyColoursComeCloseAndTheFileIsTheSameEveryTime) {
    host::Picture big = gradient(200, 200, 0);
    std::string a = temp("a.gif"), b = temp("b.gif");
    for (const std::string& path : {a, b}) {
        host::GifRecorder rec;
        ASSERT_TRUE(rec.start(path, 100));
        rec.add(big, 0);
        rec.finish();
    }
    EXPECT_EQ(bytes(a), bytes(b));
    int err = 0;
    GifFileType* g = DGifOpenFileName(a.c_str(), &err);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(DGifSlurp(g), GIF_OK);
    const SavedImage& f = g->SavedImages[0];
    const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
    int worst = 0;
    for (int i = 0; i < 200 * 200; i++) {
        GifColorType c = map->Colors[f.RasterBits[i]];
        uint32_t p = big.px[static_cast<size_t>(i)];
        worst = std::max({worst, std::abs(c.Red - static_cast<int>((p >> 16) & 255)),
                          std::abs(c.Green - static_cast<int>((p >> 8) & 255)), std::abs(c.Blue - static_cast<int>(p & 255))});
    }
    EXPECT_LE(worst, 48);   // 256 colours for a cube of gradients: each channel stays near
    DGifCloseFile(g, &err);
}

}  // namespace
