// The DOS programs' shared sources in the same process: the 16-bit mapping,
// the page flip, the arrow kit, ScreenMemory and ViewBMP.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "CLASSMEM.h"
#include "VIEW.h"
#include "arrowkit.h"
#include "bgi.h"
#include "bmpfixture.h"
#include "harness.h"

// The pseudo-window of the programs' shell, for CreatWindow.
const WindowLook Look = {3, 12, 15, 150, "Kit test", 0};
// The scratch matrices of the figure steps.
Matrix2D R, R1, T, D, A, T1, T2;

namespace {

uint8_t At(int x, int y) { return bgi::g.page[bgi::g.active][size_t(y) * bgi::g.width + x]; }

TEST(Mapping, SixteenBitTruncationModulo65536) {
    struct Case { double v; int want; } cases[] = {
        {5.9, 5}, {-5.9, -5}, {65536 + 5.7, 5}, {-70000.9, -70000 + 65536},
        {32768.0, -32768}, {1e300, 0},   // 1e300 is a multiple of 65536
        {std::numeric_limits<double>::infinity(), -32768},
        {-std::numeric_limits<double>::infinity(), -32768},
        {std::numeric_limits<double>::quiet_NaN(), -32768},
    };
    for (auto& c : cases) EXPECT_EQ(int(Trunc16(c.v)), c.want) << c.v;
}

TEST(Mapping, PseudoWindowAndViewportOfBothScreens) {
    struct Case { int w, h; bool whole; int L, T, R, B, nR, mB; } cases[] = {
        {640, 480, false, 63, 47, 575, 407, 502, 336},
        {640, 350, false, 63, 34, 575, 296, 502, 238},
        {640, 480, true, 0, 0, 639, 479, 629, 455},
        {640, 350, true, 0, 0, 639, 349, 629, 325},
    };
    for (auto& c : cases) {
        bgi::enter_for_test(c.w, c.h, 2);
        SetWindow(c.whole);
        EXPECT_EQ(int(winLeft), c.L);
        EXPECT_EQ(int(winTop), c.T);
        EXPECT_EQ(int(winRight), c.R);
        EXPECT_EQ(int(winBottom), c.B);
        EXPECT_EQ(int(nRight), c.nR);
        EXPECT_EQ(int(mBottom), c.mB);
        // The world window's corners land on the inner area's corners.
        EXPECT_EQ(int(xn(-10)), 0);
        EXPECT_EQ(int(ym(6.52)), 0);
        EXPECT_EQ(int(xn(10)), c.nR);
        EXPECT_EQ(int(ym(-6.52)), c.mB);
    }
    bgi::enter_for_test(640, 480, 1);
    SetWindow(false);
    // trunc(2/20 * 502) = 50; trunc(4.12/13.04 * -336) + 336 = -106 + 336.
    EXPECT_EQ(int(xn(-8)), 50);
    EXPECT_EQ(int(ym(-2.4)), 230);
    // Far outside: the truncated product modulo 65536 plus nLeft, in 16 bits.
    double x = 1000.0;   // (1010 / 20) * 502 = 25351
    EXPECT_EQ(int(xn(x)), 25351);
    x = 2000.0;          // (2010 / 20) * 502 = 50451 -> 50451 - 65536
    EXPECT_EQ(int(xn(x)), 50451 - 65536);
}

TEST(Shell, PagesFollowTheFrameCounterParityPastThe16BitRange) {
    bgi::enter_for_test(64, 32, 2);
    setactivepage(1);
    int16 f = 1;
    for (long frame = 1; frame <= 70000; frame++) {
        ASSERT_EQ(bgi::g.active, int(frame % 2)) << frame;   // frame f is drawn on page f mod 2
        FlipPages(f);
        ASSERT_EQ(bgi::g.visual, int(frame % 2)) << frame;   // and shown when complete
    }
}

TEST(ArrowKit, ExclusiveOrArrowDrawnTwiceRestoresTheLand) {
    bgi::enter_for_test(640, 480, 1);
    SetWindow(false);
    setviewport(68, 66, 570, 402, 1);
    landRx = 100;
    landRy = 150;
    Land();
    std::vector<uint8_t> land = bgi::g.page[0];
    arrowKind = ArrowOutline;
    ArrowModel();
    setwritemode(1);
    for (double t : {0.0, 7.3, 8.0}) {
        Point P[7];
        for (int i = 0; i < 7; i++) P[i] = PtA0[i];
        Point a = TrajA(t);
        Arrow(P, 7, 0, 0, a.x, a.y, 0.3, 1.5, 1.5);    // placed over the land and the axes
        EXPECT_NE(bgi::g.page[0], land);
        Arrow(P, 7, a.x, a.y, a.x, a.y, 0, 1, 1);      // the same arrow again
        EXPECT_EQ(bgi::g.page[0], land) << t;
    }
    setwritemode(0);
}

// ScreenMemory -----------------------------------------------------------------

void Pattern() {
    for (size_t i = 0; i < bgi::g.page[bgi::g.active].size(); i++)
        bgi::g.page[bgi::g.active][i] = uint8_t((i * 7 + i / 640 * 3) % 16);
}

TEST(ScreenMemory, GridOfBothProgramStores) {
    bgi::enter_for_test(640, 350, 2);
    {
        ScreenMemory m(300, 200, 0, 0, 630, 326);
        ASSERT_EQ(int(m.xBlk), 3);
        ASSERT_EQ(int(m.yBlk), 2);
        int hx[] = {300, 300, 30}, xp[] = {0, 300, 600, 630}, hy[] = {200, 126}, yp[] = {0, 200, 326};
        for (int i = 0; i < 3; i++) EXPECT_EQ(int(m.hx[i]), hx[i]);
        for (int i = 0; i < 4; i++) EXPECT_EQ(int(m.xp[i]), xp[i]);
        for (int j = 0; j < 2; j++) EXPECT_EQ(int(m.hy[j]), hy[j]);
        for (int j = 0; j < 3; j++) EXPECT_EQ(int(m.yp[j]), yp[j]);
        // Block (i, j) is hx + 1 by hy + 1 pixels: 4 + ceil(301 / 2) * 201.
        EXPECT_EQ(m.size[0][0], 4 + 151 * 201);
        EXPECT_EQ(m.size[2][1], 4 + 16 * 127);
    }
    ScreenMemory m(10, 10, 0, 0, 640, 350);
    ASSERT_EQ(int(m.xBlk), 64);
    ASSERT_EQ(int(m.yBlk), 35);
    for (int i = 0; i <= 64; i++) EXPECT_EQ(int(m.xp[i]), 10 * i);
    for (int j = 0; j <= 35; j++) EXPECT_EQ(int(m.yp[j]), 10 * j);
    EXPECT_EQ(m.size[5][7], 4 + 6 * 11);
}

TEST(ScreenMemory, SavedPictureComesBackWholeAndShifted) {
    bgi::enter_for_test(640, 350, 2);
    Pattern();
    std::vector<uint8_t> pic = bgi::g.page[0];
    ScreenMemory m(10, 10, 0, 0, 200, 100);
    cleardevice();
    m.ViewScreen();
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(At(x, y), (x <= 200 && y <= 100) ? pic[y * 640 + x] : 0) << x << "," << y;
    cleardevice();
    // Blocks from column 3 and row 2, 4 x 3 of them, with block (3, 2)'s corner at (100, 150).
    m.ViewScreenLock(3, 2, 4, 3, 100, 150);
    for (int y = 0; y < 350; y++)
        for (int x = 0; x < 640; x++) {
            bool in = x >= 100 && x <= 140 && y >= 150 && y <= 180;
            ASSERT_EQ(At(x, y), in ? pic[(y - 150 + 20) * 640 + (x - 100 + 30)] : 0) << x << "," << y;
        }
    // In place, it is the matching part of ViewScreen.
    cleardevice();
    m.ViewScreenLock(0, 0, 20, 10, 0, 0);
    for (int y = 0; y <= 100; y++)
        for (int x = 0; x <= 200; x++) ASSERT_EQ(At(x, y), pic[y * 640 + x]);
    // Blocks outside the grid are skipped.
    cleardevice();
    m.ViewScreenLock(18, 8, 10, 10, 0, 0);   // columns 18, 19 and rows 8, 9 exist
    m.ViewScreenLock(-5, 0, 10, 10, 0, 0);
    m.ViewScreenLock(100, 100, 3, 3, 0, 0);
    EXPECT_EQ(At(0, 0), pic[80 * 640 + 180]);
    EXPECT_EQ(At(21, 21), 0);
}

TEST(ScreenMemory, RefusedSizesEndWithTheirMessage) {
    bgi::enter_for_test(640, 350, 2);
    struct Case { int hx0, hy0, x1, y1, x2, y2; const char* msg; } cases[] = {
        {0, 10, 0, 0, 100, 100, "Error of allocation of memory - hx$"},
        {-3, 10, 0, 0, 100, 100, "Error of allocation of memory - hx$"},
        {10, 10, 100, 0, 0, 100, "Error of allocation of memory - hx$"},
        {10, 0, 0, 0, 100, 100, "Error of allocation of memory - hy$"},
        {10, 10, 0, 100, 100, 0, "Error of allocation of memory - hy$"},
        // 301 x 301 pixels: 4 + 151 * 301 = 45455 bytes, doubled past 16 bits.
        {300, 300, 0, 0, 300, 300, "Error of allocation of memory - saucer\\[i\\]\\[j\\]$"},
    };
    for (auto& c : cases)
        EXPECT_EXIT(
            {
                dup2(2, 1);   // the message is printed on stdout
                ScreenMemory m(c.hx0, c.hy0, c.x1, c.y1, c.x2, c.y2);
            },
            ::testing::ExitedWithCode(1), c.msg);
    ScreenMemory ok(180, 180, 0, 0, 180, 180);   // 4 + 91 * 181 = 16475, doubled 32950: fits
    EXPECT_EQ(int(ok.xBlk), 1);
}

// ViewBMP ------------------------------------------------------------------------

struct Fixture {
    std::string dir = harness::temp_dir("viewbmp");
    std::string Write(const dostest::BmpSpec& s, size_t cut = 0) {
        std::vector<uint8_t> d = dostest::MakeBmp(s);
        if (cut) d.resize(cut);
        std::string p = dir + "/f" + std::to_string(n++) + ".bmp";
        dostest::WriteFile(p, d);
        return p;
    }
    int n = 0;
};

dostest::BmpSpec Colours() {
    dostest::BmpSpec s;
    for (int m = 0; m < 16; m++) {
        s.colours[m][0] = uint8_t(16 * m + 3);    // red
        s.colours[m][1] = uint8_t(255 - 16 * m);  // green
        s.colours[m][2] = uint8_t(8 * m);         // blue
    }
    return s;
}

// What index m shows after the file's colours are loaded: each 8-bit
// component divided by 4.
uint32_t FileColour(const dostest::BmpSpec& s, int m) {
    return harness::rgb(dostest::Shown(s.colours[m][0] * 64 / 256), dostest::Shown(s.colours[m][1] * 64 / 256),
                        dostest::Shown(s.colours[m][2] * 64 / 256));
}

void Screen() {
    bgi::enter_for_test(640, 350, 2);
    setviewport(5, 19, 634, 344, 1);
    for (auto& v : bgi::g.page[0]) v = 13;
}

TEST(ViewBMP, OddWidthRowsFromRowOneDown) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.width = 5;
    s.height = 3;
    s.pixel = [](int x, int y) { return 1 + x + 5 * y; };
    Screen();
    ASSERT_EQ(ViewBMP(fx.Write(s).c_str()), 1);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(At(5 + x, 19 + 1 + y), 1 + x + 5 * y) << x << "," << y;
    EXPECT_EQ(At(5, 19), 13);        // row 0 keeps what was there
    EXPECT_EQ(At(5 + 5, 20), 13);    // the padding is no pixel
    for (int m = 0; m < 16; m++) EXPECT_EQ(bgi::index_rgb(m), FileColour(s, m)) << m;
}

TEST(ViewBMP, LargerThanTheViewportIsClipped) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.width = 700;
    s.height = 400;
    s.pixel = [](int x, int y) { return (x / 10 + y) % 15 + 1; };
    Screen();
    ASSERT_EQ(ViewBMP(fx.Write(s).c_str()), 1);
    EXPECT_EQ(At(4, 100), 13);
    EXPECT_EQ(At(635, 100), 13);
    EXPECT_EQ(At(5, 19), 13);
    EXPECT_EQ(At(5 + 629, 19 + 325), (629 / 10 + 324) % 15 + 1);   // viewport pixel (629, 325) is file row 324
    EXPECT_EQ(At(5 + 100, 19 + 1), (100 / 10 + 0) % 15 + 1);
}

TEST(ViewBMP, BackgroundColourOneMakesIndexZeroShowColourOne) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    Screen();
    setbkcolor(1);
    ViewBMP(fx.Write(s).c_str());
    EXPECT_EQ(bgi::index_rgb(0), FileColour(s, 1));
    EXPECT_EQ(bgi::index_rgb(1), FileColour(s, 1));
}

TEST(ViewBMP, NegativeHeightLoadsThePaletteAndDrawsNothing) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.height = -4;
    s.pixel = [](int, int) { return 5; };
    Screen();
    std::vector<uint8_t> before = bgi::g.page[0];
    EXPECT_EQ(ViewBMP(fx.Write(s).c_str()), 1);
    EXPECT_EQ(bgi::g.page[0], before);
    EXPECT_EQ(bgi::index_rgb(7), FileColour(s, 7));
}

TEST(ViewBMP, ShortPixelDataRepeatsTheLastByte) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.width = 8;
    s.height = 4;                                 // rows of 4 bytes, stored bottom first
    s.pixel = [](int x, int y) { return y == 3 ? (x % 2 ? 7 : 9) : 2; };
    Screen();
    ASSERT_EQ(ViewBMP(fx.Write(s, 118 + 4).c_str()), 1);   // only the bottom row is there
    for (int y = 1; y <= 4; y++)
        for (int x = 0; x < 8; x++) EXPECT_EQ(At(5 + x, 19 + y), x % 2 ? 7 : 9) << x << "," << y;
}

// A size field of 0 or below the pixel data's offset: the row length comes
// from the width (4 bits a pixel, rows padded to 4 bytes), and the picture is
// the intact file's; a short file still repeats its last byte.
TEST(ViewBMP, SizeFieldZeroOrBelowTheOffsetTakesTheRowsFromTheWidth) {
    struct Case {
        const char* what;
        int width;
        long long bfSize;   // -1: the file's own
        size_t cut;         // 0: the whole file
    };
    const Case cases[] = {
        {"intact, width 13 (rows of 8 bytes)", 13, -1, 0}, {"size 0", 13, 0, 0}, {"size 100", 13, 100, 0},
        {"size 117, one below the offset", 13, 117, 0},    {"size 0, width 8", 8, 0, 0},
        {"size 0, width 1", 1, 0, 0},
    };
    std::vector<uint8_t> intact;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture fx;
        dostest::BmpSpec s = Colours();
        s.width = c.width;
        s.height = 5;
        s.pixel = [](int x, int y) { return (3 * x + 5 * y) % 16; };
        if (c.bfSize >= 0) s.bfSize = c.bfSize;
        Screen();
        ASSERT_EQ(ViewBMP(fx.Write(s, c.cut).c_str()), 1);
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < c.width; x++) ASSERT_EQ(At(5 + x, 19 + 1 + y), (3 * x + 5 * y) % 16) << x << "," << y;
        EXPECT_EQ(At(5 + c.width, 20), 13) << "nothing past the width";
        EXPECT_EQ(At(5, 19 + 6), 13) << "nothing below the height";
        if (c.width == 13) {
            if (c.bfSize < 0) intact = bgi::g.page[0];
            else EXPECT_EQ(bgi::g.page[0], intact);
        }
    }
    // Cut after the bottom row and one byte of the next: the rest repeats it.
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.width = 8;
    s.height = 4;
    s.bfSize = 0;
    s.pixel = [](int x, int y) { return y == 3 ? 2 : y == 2 && x < 2 ? (x ? 7 : 9) : 4; };
    Screen();
    ASSERT_EQ(ViewBMP(fx.Write(s, 118 + 4 + 1).c_str()), 1);
    for (int x = 0; x < 8; x++) EXPECT_EQ(At(5 + x, 19 + 4), 2) << x;
    for (int y = 1; y <= 3; y++)
        for (int x = 0; x < 8; x++) EXPECT_EQ(At(5 + x, 19 + y), x % 2 ? 7 : 9) << x << "," << y;
}

TEST(ViewBMP, UnusableFilesLeavePaletteAndScreenAlone) {
    Fixture fx;
    dostest::BmpSpec zero = Colours();
    zero.height = 0;
    struct Case { std::string path; } cases[] = {
        {fx.Write(zero)},
        {fx.Write(Colours(), 30)},                // the headers cut short
        {fx.Write(Colours(), 53)},
        {fx.dir + "/missing.bmp"},
    };
    for (auto& c : cases) {
        Screen();
        std::vector<uint8_t> before = bgi::g.page[0];
        EXPECT_EQ(ViewBMP(c.path.c_str()), 0) << c.path;
        EXPECT_EQ(bgi::g.page[0], before);
        palettetype pal;
        getpalette(&pal);
        EXPECT_EQ(bgi::index_rgb(15), harness::rgb(255, 255, 255)) << c.path;
        EXPECT_EQ(bgi::index_rgb(1), harness::rgb(0, 0, 170)) << c.path;
    }
}

// Two colours in the table, the pixels right behind it: the pixels are still
// found at bfOffBits, colours 2 and 3 take the pixel bytes, the colours past
// the end of the file are black.
TEST(ViewBMP, ShortColourTable) {
    Fixture fx;
    dostest::BmpSpec s = Colours();
    s.width = 4;
    s.height = 2;
    s.pixel = [](int x, int y) { return x + 4 * y; };
    s.bfOffBits = 62;
    std::vector<uint8_t> d = dostest::MakeBmp(s);
    d.erase(d.begin() + 62, d.begin() + 118);    // keep two table entries
    d[2] = uint8_t(d.size());                     // bfSize: 70
    ASSERT_EQ(d.size(), 70u);
    std::string p = fx.dir + "/short_table.bmp";
    dostest::WriteFile(p, d);
    Screen();
    ASSERT_EQ(ViewBMP(p.c_str()), 1);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++) EXPECT_EQ(At(5 + x, 19 + 1 + y), x + 4 * y);
    for (int m = 0; m < 2; m++) EXPECT_EQ(bgi::index_rgb(m), FileColour(s, m));
    // Entry 2 is the bottom row's bytes 0x45 0x67 0 0: blue 0x45, green 0x67, red 0.
    EXPECT_EQ(bgi::index_rgb(2), harness::rgb(0, dostest::Shown(0x67 / 4), dostest::Shown(0x45 / 4)));
    for (int m = 4; m < 16; m++) EXPECT_EQ(bgi::index_rgb(m), harness::rgb(0, 0, 0)) << m;
}

TEST(ViewBMP, WildSizesEndAtTheFileAndTheViewport) {
    Fixture fx;
    struct Case { int w, h; long long size; } cases[] = {
        {8, 1, 0xFFFFFFFFll},          // one row of four billion bytes
        {2000000000, 1, 0xFFFFFFFFll}, // and as wide
        {8, 70000, 0xFFFFFFFFll},      // 70000 rows: the 16-bit row counter takes 4464
        {-8, 3, -1},
    };
    for (auto& c : cases) {
        dostest::BmpSpec s = Colours();
        s.width = c.w > 64 ? 8 : c.w;
        s.height = c.h > 64 ? 2 : c.h;
        s.pixel = [](int x, int) { return x % 16; };
        s.bfSize = c.size;
        std::vector<uint8_t> d = dostest::MakeBmp(s);
        // The true width and height in the header, whatever the data.
        for (int i = 0; i < 4; i++) d[18 + i] = uint8_t(unsigned(c.w) >> (8 * i));
        for (int i = 0; i < 4; i++) d[22 + i] = uint8_t(unsigned(c.h) >> (8 * i));
        std::string p = fx.dir + "/wild" + std::to_string(fx.n++) + ".bmp";
        dostest::WriteFile(p, d);
        Screen();
        EXPECT_EQ(ViewBMP(p.c_str()), 1);
    }
}

}  // namespace
