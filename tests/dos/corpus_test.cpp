// The fuzzer's regression corpus of malformed files, through ViewBMP in the
// normal build too: each file gives its own result and exactly the pixels that
// the reading rule puts into the viewport.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <graphics.h>

#include "VIEW.h"
#include "bgi.h"

namespace {

uint32_t U32(const std::vector<uint8_t>& f, size_t at) {
    return (uint32_t)f[at] | (uint32_t)f[at + 1] << 8 | (uint32_t)f[at + 2] << 16 | (uint32_t)f[at + 3] << 24;
}

// The viewport of the test: columns 5..634, rows 19..344 of a 640x350 screen,
// filled with colour 7 first so that pixels written in colour 0 show.
const int VpLeft = 5, VpTop = 19, VpW = 630, VpH = 326;

// What the reading rule puts into the viewport, worked out from the file's
// bytes: the headers whole or nothing drawn; a height of 0 draws nothing; a
// size field of 0 or below the pixel offset takes NByt from the width (4 bits
// a pixel, rows padded to 4 bytes); else NByt = (bfSize - bfOffBits) /
// height (unsigned 32-bit) bytes a row, rows from the 16-bit height down to
// 1, byte a of a row giving pixels 2a - 2 and 2a - 1 (only 2a - 2 when it is
// the last of an odd width), and past the end of the file the last byte read
// (0 when none) standing for the rest.
std::vector<int> Model(const std::vector<uint8_t>& f, int& result, int& drawn) {
    std::vector<int> vp(size_t(VpW) * VpH, 7);
    result = 1;
    drawn = 0;
    if (f.size() < 54) {
        result = 0;
        return vp;
    }
    uint32_t size = U32(f, 2), off = U32(f, 10);
    int32_t width = (int32_t)U32(f, 18), height = (int32_t)U32(f, 22);
    if (height == 0) {
        result = 0;
        return vp;
    }
    uint32_t nbyt = size == 0 || size < off ? (width > 0 ? uint32_t((uint64_t(width) * 4 + 31) / 32 * 4) : 0)
                                             : (size - off) / (uint32_t)height;
    auto byteAt = [&](uint64_t k) -> int {   // the k-th byte read from the offset on
        uint64_t have = f.size() > off ? f.size() - off : 0;
        if (have == 0) return 0;
        return f[off + (k < have ? k : have - 1)];
    };
    int16_t top = (int16_t)height;
    for (int b = top; b >= 1; b--) {
        if (b >= VpH) continue;
        uint64_t rowStart = (uint64_t)(top - b) * nbyt;
        for (uint64_t a = 1; a <= nbyt && 2 * a - 2 < uint64_t(VpW); a++) {
            int h = byteAt(rowStart + a - 1);
            int64_t a2 = 2 * (int64_t)a;
            if (a2 <= width) {
                vp[size_t(b) * VpW + size_t(a2 - 2)] = h >> 4;
                drawn++;
                if (a2 - 1 < VpW) {
                    vp[size_t(b) * VpW + size_t(a2 - 1)] = h & 15;
                    drawn++;
                }
            } else if (a2 - 1 == width) {
                vp[size_t(b) * VpW + size_t(a2 - 2)] = h >> 4;
                drawn++;
            }
        }
    }
    return vp;
}

struct Case {
    const char* file;
    int result;       // what ViewBMP returns
    int drawn;        // pixels it writes into the viewport (the model's count, checked here too)
};

// Every file opens, so only headers cut short and a height of 0 give 0.  Pixels drawn: width x height inside the viewport,
// none for a negative width or height, a 16-bit height of 0 or below, or a
// size field that leaves no bytes for a row.
const Case cases[] = {
    {"empty.bmp", 0, 0},
    {"file_header_only.bmp", 0, 0},
    {"info_cut.bmp", 0, 0},
    {"one_byte.bmp", 0, 0},
    {"junk.bmp", -1, -1},              // any bytes: the result and the pixels as the rule gives them
    {"height_zero.bmp", 0, 0},
    {"size_below_offset.bmp", 1, 4 * 2},   // rows from the width: 4 x 2 drawn
    {"size_zero.bmp", 1, 4 * 2},
    {"height_negative.bmp", 1, 0},     // top row first: nothing drawn
    {"height_min.bmp", 1, 0},          // -2^31: 16-bit height 0
    {"height_40000.bmp", 1, 0},        // 16-bit height -25536
    {"height_70000.bmp", 1, 8 * 325},  // 16-bit height 4464: rows 1..325 of the viewport, 8 wide
    {"width_negative.bmp", 1, 0},
    {"width_huge.bmp", 1, 630 * 2},    // two rows cut at the viewport's right edge
    {"no_pixels.bmp", 1, 0},           // size field = offset: rows of 0 bytes
    {"odd_width_5.bmp", 1, 5 * 3},
    {"offset_past_end.bmp", 1, 4 * 2},  // offset past the size field and the file: rows from the width, all 0
    {"offset_zero.bmp", 1, 8 * 4},     // the headers read as pixels
    {"size_max_one_row.bmp", 1, 8},
    {"table_cut.bmp", 1, 4 * 2},
    {"tiny_valid.bmp", 1, 2 * 2},
};

TEST(ViewBMPCorpus, MalformedFilesAreReadSafely) {
    for (const Case& c : cases) {
        std::string path = std::string(DOS_CORPUS_DIR) + "/" + c.file;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << path;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int want = 0, drawn = 0;
        std::vector<int> expect = Model(bytes, want, drawn);
        if (c.result >= 0) {
            EXPECT_EQ(want, c.result) << c.file;
            EXPECT_EQ(drawn, c.drawn) << c.file;
        }

        bgi::enter_for_test(640, 350, 2);
        setviewport(VpLeft, VpTop, VpLeft + VpW - 1, VpTop + VpH - 1, 1);
        setfillstyle(SOLID_FILL, 7);
        bar(0, 0, VpW - 1, VpH - 1);
        int r = ViewBMP(path.c_str());
        EXPECT_EQ(r, want) << c.file;
        int wrong = 0;
        for (int y = 0; y < VpH; y++)
            for (int x = 0; x < VpW; x++)
                if ((int)getpixel(x, y) != expect[size_t(y) * VpW + x] && wrong++ < 3)
                    ADD_FAILURE() << c.file << ": pixel (" << x << ", " << y << ") is " << getpixel(x, y) << ", expected "
                                  << expect[size_t(y) * VpW + x];
        EXPECT_EQ(wrong, 0) << c.file;
        // nothing outside the viewport
        setviewport(0, 0, 639, 349, 1);
        EXPECT_EQ(getpixel(VpLeft - 1, VpTop + 5), 0) << c.file;
        EXPECT_EQ(getpixel(VpLeft + 5, VpTop + VpH), 0) << c.file;
    }
}

}  // namespace
