// Pictures of the headless host: PNG snapshots and GIF recordings read back.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

TEST(Png, CropClipsToTheFrame) {
    const uint32_t px[] = {1, 2, 3, 4, 5, 6};   // 3 x 2
    host::Picture c = host::crop(px, 3, 2, 3, 1, -1, 5, 5);
    EXPECT_EQ(c.w, 2);
    EXPECT_EQ(c.h, 2);
    EXPECT_EQ(c.px, (std::vector<uint32_t>{2, 3, 5, 6}));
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

// The palette and indices of frame i of a GIF file.
struct GifFrame {
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
};
std::vector<GifFrame> read_frames(const std::string& path) {
    std::vector<GifFrame> frames;
    int err = 0;
    GifFileType* g = DGifOpenFileName(path.c_str(), &err);
    if (!g) return frames;
    if (DGifSlurp(g) == GIF_OK) {
        for (int i = 0; i < g->ImageCount; i++) {
            const SavedImage& f = g->SavedImages[i];
            const ColorMapObject* map = f.ImageDesc.ColorMap ? f.ImageDesc.ColorMap : g->SColorMap;
            GifFrame fr;
            for (int c = 0; map && c < map->ColorCount; c++)
                fr.palette.push_back(static_cast<uint32_t>(map->Colors[c].Red) << 16 |
                                     static_cast<uint32_t>(map->Colors[c].Green) << 8 | map->Colors[c].Blue);
            fr.indices.assign(f.RasterBits, f.RasterBits + f.ImageDesc.Width * f.ImageDesc.Height);
            frames.push_back(fr);
        }
    }
    DGifCloseFile(g, &err);
    return frames;
}

// A recording keeps the colours of its frames from one to the next and
// brings them up to date from the pixels that changed: every frame must
// still get the palette and indices it gets when written alone.  The frames
// go from few colours to many and back, past 256 colours both ways, with
// colours coming, going and moving (the same palette then), and a frame
// repeated.
TEST(Gif, EachFrameOfARecordingIsReducedAsIfAlone) {
    const int w = 64, h = 48;
    auto patch = [&](host::Picture p, int x0, int y0, int pw, int ph, uint32_t c) {
        for (int y = y0; y < y0 + ph; y++)
            for (int x = x0; x < x0 + pw; x++) p.px[static_cast<size_t>(y * w + x)] = c;
        return p;
    };
    std::vector<host::Picture> frames;
    host::Picture few;
    few.w = w;
    few.h = h;
    for (int k = 0; k < w * h; k++) few.px.push_back(k % w < 20 ? 0x102030u : k / w < 30 ? 0x808080u : 0xFFEE00u);
    frames.push_back(few);
    frames.push_back(patch(frames.back(), 5, 5, 10, 3, 0xFFEE00u));    // an old colour moves
    frames.push_back(patch(frames.back(), 30, 2, 4, 4, 0x00FF00u));    // a colour comes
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

    std::string all = temp("all.gif");
    {
        host::GifRecorder rec;
        ASSERT_TRUE(rec.start(all, 100));
        for (size_t i = 0; i < frames.size(); i++) rec.add(frames[i], 100 * i);
        rec.finish();
    }
    std::vector<GifFrame> got = read_frames(all);
    ASSERT_EQ(got.size(), frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        std::string one = temp("one" + std::to_string(i) + ".gif");
        {
            host::GifRecorder rec;
            ASSERT_TRUE(rec.start(one, 100));
            rec.add(frames[i], 0);
            rec.finish();
        }
        std::vector<GifFrame> alone = read_frames(one);
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_EQ(got[i].palette, alone[0].palette) << "frame " << i;
        EXPECT_EQ(got[i].indices, alone[0].indices) << "frame " << i;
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
