// glide11's frame reader: which files it accepts, and what it shows when a
// file is bad.  Cases are mutations of a good 640x480 16-colour frame.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdio.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bmp_make.h"
#include "bmpframe.h"
#include "harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

void set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xff;
}
void set16(Bytes& b, size_t at, uint32_t v) {
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}

struct Case {
    const char* what;
    std::function<Bytes()> make;
    int accepted;
};

Bytes Frame4() { return bmpmake::bmp4(640, 480, 0x336699); }
// A 2x1 frame at 32 bits with BI_BITFIELDS: an information header of
// `hsize` bytes, the pixels at `off`, `size` bytes in all.  The three masks
// stand at file byte 54 whatever the header (behind a 40-byte one, inside a
// longer one), as far as the file holds them.
Bytes Fields(uint32_t hsize, uint32_t off, uint32_t size) {
    Bytes b(size, 0);
    b[0] = 'B';
    b[1] = 'M';
    set32(b, 2, size);
    set32(b, 10, off);
    set32(b, 14, hsize);
    set32(b, 18, 2);
    set32(b, 22, 1);
    set16(b, 26, 1);
    set16(b, 28, 32);
    set32(b, 30, 3);
    const uint32_t masks[3] = {0xff0000, 0xff00, 0xff};
    for (int i = 0; i < 3; ++i)
        if (54 + 4 * (uint32_t)i + 4 <= size) set32(b, 54 + 4 * i, masks[i]);
    return b;
}

Bytes Mut(Bytes b, const std::function<void(Bytes&)>& f) {
    f(b);
    return b;
}

const Case cases[] = {
    {"a 640x480 frame at 4 bits", Frame4, 1},
    {"a 640x480 frame at 24 bits", [] { return bmpmake::bmp24(640, 480, [](int x, int y) { return uint32_t(x ^ y); }); }, 1},
    {"an odd width (5 pixels, rows of 4 bytes)", [] { return bmpmake::bmp4(5, 3, 0xffffff); }, 1},
    {"one byte short", [] { Bytes b = Frame4(); b.pop_back(); return b; }, 0},
    {"no more than the headers", [] { Bytes b = Frame4(); b.resize(54); return b; }, 0},
    {"shorter than the headers", [] { Bytes b = Frame4(); b.resize(40); return b; }, 0},
    {"signature BN", [] { return Mut(Frame4(), [](Bytes& b) { b[1] = 'N'; }); }, 0},
    {"information header of 12 bytes", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 14, 12); }); }, 0},
    {"information header of 200 bytes", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 14, 200); }); }, 0},
    {"width 0", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 18, 0); }); }, 0},
    {"width 641", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 18, 641); }); }, 0},
    {"negative width", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 18, 0xfffffd80u); }); }, 0},
    {"height 0", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 22, 0); }); }, 0},
    {"height 481", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 22, 481); }); }, 0},
    {"top-down rows (negative height)", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 22, 0xfffffe20u); }); }, 0},
    {"two planes", [] { return Mut(Frame4(), [](Bytes& b) { set16(b, 26, 2); }); }, 0},
    {"3 bits per pixel", [] { return Mut(Frame4(), [](Bytes& b) { set16(b, 28, 3); }); }, 0},
    {"0 bits per pixel", [] { return Mut(Frame4(), [](Bytes& b) { set16(b, 28, 0); }); }, 0},
    {"8 bits per pixel: rows past the end", [] { return Mut(Frame4(), [](Bytes& b) { set16(b, 28, 8); }); }, 0},
    {"run-length compression", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 30, 2); }); }, 0},
    {"bit fields at 4 bits", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 30, 3); }); }, 0},
    {"unknown compression", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 30, 0x7fffffff); }); }, 0},
    {"17 colours at 4 bits", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 46, 17); }); }, 0},
    {"2 colours at 4 bits", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 46, 2); }); }, 1},
    {"pixels inside the header", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 10, 20); }); }, 0},
    {"pixels inside the colour table", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 10, 100); }); }, 0},
    {"pixels past the end", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 10, 0xffffffffu); }); }, 0},
    {"pixels start late, last row past the end", [] { return Mut(Frame4(), [](Bytes& b) { set32(b, 10, 122); }); }, 0},
    {"bit fields after a 40-byte header", [] { return Fields(40, 66, 74); }, 1},
    {"bit fields after a 40-byte header, past the end of the file", [] { return Fields(40, 54, 62); }, 0},
    {"bit fields behind a header of 44 bytes", [] { return Fields(44, 66, 74); }, 0},
    {"bit fields behind a header of 51 bytes", [] { return Fields(51, 66, 74); }, 0},
    {"bit fields inside a header of 52 bytes", [] { return Fields(52, 66, 74); }, 1},
    {"bit fields inside a header of 108 bytes", [] { return Fields(108, 122, 130); }, 1},
    {"bit fields inside a header of 124 bytes", [] { return Fields(124, 138, 146); }, 1},
    {"colour table past the end of a tiny file",
     [] { Bytes b = bmpmake::bmp4(1, 1, 0); b.resize(60); set32(b, 10, 58); return b; }, 0},
};

TEST(FrameReader, AcceptsOnlyFramesTheConversionCanTake) {
    for (const Case& c : cases) {
        Bytes b = c.make();
        EXPECT_EQ(CheckBMP(b.data(), (long)b.size()), c.accepted) << c.what;
    }
    EXPECT_EQ(CheckBMP(nullptr, 0), 0);
}

// A 640x480 frame at 32 bits a pixel behind a 124-byte header and a table of
// 256 colours: the largest file the reader takes.  `fill` is every pixel.
Bytes LargestFrame(uint32_t fill, size_t extra = 0) {
    const uint32_t off = 14 + 124 + 256 * 4, bits = 640 * 480 * 4;
    Bytes b(off + bits + extra, 0);
    b[0] = 'B';
    b[1] = 'M';
    set32(b, 2, (uint32_t)b.size());
    set32(b, 10, off);
    set32(b, 14, 124);
    set32(b, 18, 640);
    set32(b, 22, 480);
    set16(b, 26, 1);
    set16(b, 28, 32);
    set32(b, 46, 256);
    for (size_t i = off; i < off + bits; i += 4) set32(b, i, fill);
    return b;
}

// With no first file to size it, the buffer takes the largest frame whole;
// a frame one byte longer does not fit and the last good one stays.
TEST(FrameReader, LargestFrameIsThirtyTwoBitsAtFullSize) {
    Bytes largest = LargestFrame(0x00123456u), longer = LargestFrame(0x00654321u, 1);
    EXPECT_EQ(CheckBMP(largest.data(), (long)largest.size()), 1);
    EXPECT_EQ(CheckBMP(longer.data(), (long)longer.size()), 1) << "a good frame, only too long";
    EXPECT_EQ((long)largest.size(), MaxFrameBytes);
    std::string dir = harness::temp_dir("bmpframe-largest");
    bmpmake::save(dir + "/largest.bmp", largest);
    bmpmake::save(dir + "/longer.bmp", longer);
    AllocFrameBuffer((dir + "/missing.bmp").c_str());
    EXPECT_EQ(bufSize, (long)largest.size());
    unsigned char* p = ReadBMP((dir + "/largest.bmp").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Bytes(p, p + largest.size()) == largest);
    p = ReadBMP((dir + "/longer.bmp").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Bytes(p, p + largest.size()) == largest) << "the longer frame is refused";
}

// The files of the corpus are regression cases: bad_* are refused, ok_* taken.
TEST(FrameReader, Corpus) {
    std::string dir = std::string(CORPUS_DIR);
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    int seen = 0;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n[0] == '.') continue;
        FILE* f = fopen((dir + "/" + n).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        Bytes b;
        int ch;
        while ((ch = fgetc(f)) != EOF) b.push_back((uint8_t)ch);
        fclose(f);
        int want = n.rfind("ok_", 0) == 0 ? 1 : 0;
        EXPECT_EQ(CheckBMP(b.empty() ? nullptr : b.data(), (long)b.size()), want) << n;
        ++seen;
    }
    closedir(d);
    EXPECT_GT(seen, 0);
}

// Reading files: the buffer takes the first file's size; a larger or bad
// file leaves the last good frame; nothing is shown before a good one.
TEST(FrameReader, KeepsTheLastGoodFrame) {
    std::string dir = harness::temp_dir("bmpframe-read");
    Bytes small = bmpmake::bmp4(64, 48, 0x112233), other = bmpmake::bmp4(64, 48, 0x445566);
    bmpmake::save(dir + "/first.bmp", small);
    bmpmake::save(dir + "/other.bmp", other);
    bmpmake::save(dir + "/large.bmp", bmpmake::bmp4(128, 48, 0x778899));
    Bytes bad = small;
    bad[0] = 'X';
    bmpmake::save(dir + "/bad.bmp", bad);
    std::string win = dir + "\\first.bmp";   // a backslash separates folders too

    EXPECT_EQ(ReadBMP((dir + "/bad.bmp").c_str()), nullptr) << "no buffer yet";
    AllocFrameBuffer(win.c_str());
    EXPECT_EQ(bufSize, (long)small.size());
    EXPECT_EQ(ReadBMP((dir + "/bad.bmp").c_str()), nullptr) << "no good frame yet";
    unsigned char* p = ReadBMP((dir + "/other.bmp").c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Bytes(p, p + other.size()) == other);
    EXPECT_EQ(((uintptr_t)InfoBMP(p)) % 4, 0u) << "the information header stands aligned";
    EXPECT_EQ(BitsBMP(p), p + 118);
    for (const char* name : {"/large.bmp", "/bad.bmp", "/missing.bmp"}) {
        unsigned char* q = ReadBMP((dir + name).c_str());
        ASSERT_NE(q, nullptr) << name;
        EXPECT_TRUE(Bytes(q, q + other.size()) == other) << name;
    }
    p = ReadBMP(win.c_str());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Bytes(p, p + small.size()) == small);
}

}  // namespace
