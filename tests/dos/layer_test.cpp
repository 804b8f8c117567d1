// The BGI layer without a host: 16-bit arithmetic, the palette's two levels,
// clipping, lines, fills, images, text, DOS paths, the driver file and rand.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <graphics.h>

#include "bgi.h"
#include "bmpfixture.h"
#include "harness.h"

namespace {

// Reads a palette index straight from the active page by page coordinates. Drawing calls take
// viewport coordinates, so a test adds the viewport's left and top itself. Nothing is range
// checked: x and y must lie on the page.
uint8_t At(int x, int y) { return bgi::g.page[bgi::g.active][size_t(y) * bgi::g.width + x]; }

// Counts over the whole active page, not just the viewport, so an exact count also proves that no
// stray pixel was drawn elsewhere.
int CountColour(int c) {
    int n = 0;
    for (uint8_t v : bgi::g.page[bgi::g.active]) n += v == c;
    return n;
}

// 8-bit RGB of a 6-bit register triple.
uint32_t Rgb6(int r, int g, int b) { return harness::rgb(dostest::Shown(r), dostest::Shown(g), dostest::Shown(b)); }

// Each result is stored as int16 before it is compared, so a wrap at the very end would hide
// behind the conversion. The halving case tells the difference: 30000 + 30000 must already be
// -5536 before the division, giving -2768, where plain int arithmetic would give 30000.
TEST(Int16, WrapsLikeTheSixteenBitMachine) {
    struct Case { int16 got; int want; } cases[] = {
        {int16(32767) + int16(1), -32768},
        {(int16(30000) + int16(30000)) / 2, (60000 - 65536) / 2},   // the sum wraps before halving
        {int16(200) * int16(200), 40000 - 65536},
        {abs(int16(-32768)), -32768},
        {-int16(-32768), -32768},
        {int16(70000), 70000 - 65536},
        {int16(-5) / 2, -2},
    };
    for (auto& c : cases) EXPECT_EQ(int(c.got), c.want);
    int16 i = 32767;
    i++;
    EXPECT_EQ(int(i), -32768);
    // The int16 operand must not pull the product back to 16 bits, or 1.5 would be cut to 1.
    EXPECT_DOUBLE_EQ(int16(3) * 0.5, 1.5);   // mixed with a double it computes in double
}

// Index 6 shows that an index is not its register number: red 42 with green 21 needs bits 2 and 4,
// register 20. Index 8 needs bits 3, 4 and 5, register 56.
TEST(Palette, DefaultColoursOfTheSixteenIndices) {
    bgi::enter_for_test(640, 480, 1);
    // Register bits: 0, 1, 2 give 42 of blue, green, red; 3, 4, 5 another 21.
    struct Case { int index; int r, g, b; } cases[] = {
        {0, 0, 0, 0}, {1, 0, 0, 42}, {3, 0, 42, 42}, {6, 42, 21, 0}, {7, 42, 42, 42},
        {8, 21, 21, 21}, {11, 21, 63, 63}, {12, 63, 21, 21}, {14, 63, 63, 21}, {15, 63, 63, 63},
    };
    for (auto& c : cases) EXPECT_EQ(bgi::index_rgb(c.index), Rgb6(c.r, c.g, c.b)) << c.index;
}

// The palette has two steps: an index names a register, and the register holds the colour.
// setbkcolor(1) changes only the first step for entry 0, so a later load of that register has to
// show on both indices.
TEST(Palette, BackgroundColourMakesEntryZeroShareARegister) {
    bgi::enter_for_test(64, 64, 2);
    palettetype pal;
    setbkcolor(1);
    getpalette(&pal);
    EXPECT_EQ(pal.colors[0], pal.colors[1]);
    EXPECT_EQ(getbkcolor(), 1);
    EXPECT_EQ(bgi::index_rgb(0), Rgb6(0, 0, 42));
    // Loading the register behind entry 1 shows on index 0 too, on both pages.
    setrgbpalette(pal.colors[1], 63, 10, 0);
    EXPECT_EQ(bgi::index_rgb(0), Rgb6(63, 10, 0));
    EXPECT_EQ(bgi::index_rgb(1), Rgb6(63, 10, 0));
    std::vector<uint32_t> shown;
    // Page 1 has not been drawn on, so its first pixel goes through entry 0 and shows that the
    // palette belongs to both pages.
    bgi::page_rgb(1, shown);
    EXPECT_EQ(shown[0], Rgb6(63, 10, 0));   // page 1 is all index 0
}

TEST(Pages, DrawingGoesToTheActivePageAndTheVisibleOneIsShown) {
    bgi::enter_for_test(32, 16, 2);
    // Cleared by hand so that a later true value can only come from the calls below.
    bgi::g.dirty = false;
    setactivepage(1);
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, 31, 15);
    EXPECT_FALSE(bgi::g.dirty);                 // the shown page did not change
    // Comparing whole pages proves both halves: page 0 is untouched and the bar filled all 32 x 16
    // pixels of page 1.
    EXPECT_EQ(bgi::g.page[0], std::vector<uint8_t>(32 * 16, 0));
    EXPECT_EQ(bgi::g.page[1], std::vector<uint8_t>(32 * 16, 4));
    setvisualpage(1);
    EXPECT_TRUE(bgi::g.dirty);
    EXPECT_EQ(bgi::g.visual, 1);
    setactivepage(2);                           // no such page in this mode: ignored
    EXPECT_EQ(bgi::g.active, 1);
}

TEST(Clip, LinesAnywhereInTheIntRangeTouchOnlyTheViewport) {
    bgi::enter_for_test(640, 350, 2);
    setviewport(100, 50, 199, 149, 1);
    setcolor(14);
    // The ends are 2^32 - 2 apart, more than an int holds, so clipping must work in a wider type.
    // Viewport point (k, k) is page pixel (100 + k, 50 + k), for k from 0 to 99.
    line(INT_MIN + 1, INT_MIN + 1, INT_MAX, INT_MAX);   // the diagonal x = y through the viewport
    EXPECT_EQ(CountColour(14), 100);
    for (int k = 0; k < 100; k++) EXPECT_EQ(At(100 + k, 50 + k), 14);
    moveto(-40000, 20);
    lineto(40000, 20);                                   // a row across it
    // Viewport row 20 is page row 70. It adds 100 pixels but shares (20, 20) with the diagonal,
    // hence 100 + 100 - 1.
    EXPECT_EQ(CountColour(14), 199);
    EXPECT_EQ(At(99, 70), 0);
    EXPECT_EQ(At(200, 70), 0);
}

TEST(Clip, HugeEllipsesAndPolygonsFillOnlyWhatShows) {
    bgi::enter_for_test(640, 350, 2);
    setviewport(5, 19, 634, 344, 1);
    setfillstyle(SOLID_FILL, 2);
    setcolor(15);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    // With a radius of 32768 around row -32000 the ellipse reaches down to row 768, so it covers
    // the whole viewport.
    fillellipse(300, -32000, -32768, -32768);            // negative radii: their size
    EXPECT_EQ(At(320, 100), 2);                          // row 81 of the viewport is inside
    EXPECT_EQ(At(0, 100), 0);                            // outside the viewport
    // The centre minus the radius is exactly 0, the viewport's left column. No pixel is checked
    // for this call; it has to return in spite of its size.
    fillellipse(INT_MAX / 2, 0, INT_MAX / 2, 10);         // reaches just into column 0
    int16 poly[8] = {int16(-32768), int16(-32768), int16(32767), int16(-32768), int16(32767), int16(32767),
                     int16(-32768), int16(32767)};
    setfillstyle(SOLID_FILL, 9);
    // The edges are 65535 long, past the 16-bit range, and enclose the whole viewport. The checks
    // pair its two extreme corners with pixels just outside them. The points are int16 here and
    // int in PolygonFillAndOutline, so fillpoly must take both.
    fillpoly(4, poly);
    EXPECT_EQ(At(5, 19), 9);
    EXPECT_EQ(At(634, 344), 9);
    EXPECT_EQ(At(4, 19), 0);
    EXPECT_EQ(At(635, 345), 0);
}

TEST(Draw, EllipseExtremesOutlineAndFill) {
    bgi::enter_for_test(640, 480, 1);
    setfillstyle(SOLID_FILL, 2);
    setcolor(15);
    // The radii count from the centre pixel: 251 - 100 = 151 to 351 across, 168 - 150 = 18 to 318
    // down. One step further out must be empty, and one step inside the left end, at 152, is
    // already fill.
    fillellipse(251, 168, 100, 150);
    EXPECT_EQ(At(151, 168), 15);   // the ends of both axes are on the outline
    EXPECT_EQ(At(351, 168), 15);
    EXPECT_EQ(At(251, 18), 15);
    EXPECT_EQ(At(251, 318), 15);
    EXPECT_EQ(At(150, 168), 0);
    EXPECT_EQ(At(352, 168), 0);
    EXPECT_EQ(At(251, 17), 0);
    EXPECT_EQ(At(251, 168), 2);
    EXPECT_EQ(At(152, 168), 2);
}

TEST(Draw, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
    bgi::enter_for_test(640, 480, 1);
    setcolor(15);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(10, 10, 100, 10);
    line(200, 10, 200, 100);
    for (int y : {9, 10, 11}) EXPECT_EQ(At(50, y), 15);
    for (int x : {199, 200, 201}) EXPECT_EQ(At(x, 50), 15);
    EXPECT_EQ(At(50, 8), 0);
    EXPECT_EQ(At(50, 12), 0);
    EXPECT_EQ(At(198, 50), 0);
    // From 10 to 100 inclusive is 91 steps of 3 pixels each. The exact total also rules out caps
    // beyond the ends of the lines.
    EXPECT_EQ(CountColour(15), 3 * 91 + 3 * 91);
}

TEST(Draw, BarAndRectangleTakeTheirCornersInEitherOrder) {
    bgi::enter_for_test(100, 100, 1);
    setfillstyle(SOLID_FILL, 4);
    bar(30, 40, 10, 20);
    // Both corners belong to the bar: columns 10 to 30 and rows 20 to 40 are 21 each.
    EXPECT_EQ(CountColour(4), 21 * 21);
    EXPECT_EQ(At(10, 20), 4);
    EXPECT_EQ(At(30, 40), 4);
    setcolor(7);
    rectangle(80, 90, 60, 70);
    // Each side spans 21 pixels, but the four corners are shared, which leaves 4 * 20.
    EXPECT_EQ(CountColour(7), 4 * 20);
    EXPECT_EQ(At(60, 70), 7);
    EXPECT_EQ(At(70, 80), 0);
}

TEST(Draw, ExclusiveOrLinesDrawnTwiceLeaveThePageAsItWas) {
    bgi::enter_for_test(200, 200, 1);
    // A varied background, because on a plain one a line that overwrote instead of combining could
    // be harder to notice.
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) bgi::g.page[0][y * 200 + x] = uint8_t((x * 7 + y * 3) % 16);
    std::vector<uint8_t> before = bgi::g.page[0];
    setwritemode(XOR_PUT);
    setcolor(14);
    // Within one pass some pixels are hit more than once, at shared line ends and where the
    // rectangle crosses the lines. Both passes hit them equally often, so the total is even for
    // each pixel and the exclusive ors cancel.
    for (int pass = 0; pass < 2; pass++) {
        moveto(10, 10);
        lineto(150, 37);
        lineto(20, 190);
        lineto(10, 10);
        rectangle(5, 5, 100, 60);
    }
    EXPECT_EQ(bgi::g.page[0], before);
}

TEST(Draw, PolygonFillAndOutline) {
    bgi::enter_for_test(100, 100, 1);
    int pts[8] = {10, 10, 50, 10, 50, 40, 10, 40};
    setcolor(9);
    setfillstyle(SOLID_FILL, 12);
    // Only four corners are given, without repeating the first: fillpoly itself draws the closing
    // edge from (10, 40) back to (10, 10).
    fillpoly(4, pts);
    EXPECT_EQ(At(30, 25), 12);
    EXPECT_EQ(At(10, 10), 9);
    EXPECT_EQ(At(50, 25), 9);
    EXPECT_EQ(At(30, 40), 9);
    EXPECT_EQ(At(51, 25), 0);
    // Outline and fill together cover 41 x 31 pixels with no gap between them and nothing outside.
    EXPECT_EQ(CountColour(12) + CountColour(9), 41 * 31);
}

TEST(Images, SizeIsFourPlusHalfWidthRoundedUpTimesHeight) {
    struct Case { int l, t, r, b; unsigned want; } cases[] = {
        {0, 0, 9, 9, 4 + 5 * 10},
        {0, 0, 10, 10, 4 + 6 * 11},
        {10, 10, 0, 0, 4 + 6 * 11},
        {0, 0, 299, 199, 4 + 150 * 200},
        {0, 0, 639, 349, 0xFFFF},     // 4 + 320 * 350 does not fit 16 bits
    };
    // Corners are inclusive, so 0 to 9 is 10 pixels, or 5 bytes a row, and 0 to 10 is 11 pixels,
    // or 6 bytes. Swapped corners give the same size, and a size too large for 16 bits gives
    // 0xFFFF.
    for (auto& c : cases) EXPECT_EQ(imagesize(c.l, c.t, c.r, c.b), c.want);
}

TEST(Images, SavedBlocksComeBackAndClipPixelByPixel) {
    bgi::enter_for_test(64, 48, 1);
    // The values run from 1 to 13, never 0, so a 0 read later means cleared or off the page.
    for (int i = 0; i < 64 * 48; i++) bgi::g.page[0][i] = uint8_t(i % 13 + 1);
    setviewport(8, 8, 39, 39, 1);
    std::vector<uint8_t> buf(imagesize(-10, -10, 9, 9));
    // Coordinates count from the viewport's corner at (8, 8), so the block is page pixels -2 to 17
    // both ways: 20 pixels, 10 bytes a row.
    getimage(-10, -10, 9, 9, buf.data());   // outside the viewport: the page; outside the page: 0
    // The header holds the width and height less one, as two 16-bit words with the low byte first.
    EXPECT_EQ(buf[0] | buf[1] << 8, 19);
    EXPECT_EQ(buf[2] | buf[3] << 8, 19);
    EXPECT_EQ(buf[4] >> 4, 0);                                  // page pixel (-2, -2)
    // The block starts at page pixel -2, so page pixel 0 is its column 2 and row 2. An even column
    // sits in the high half of its byte.
    int r = 2, c = 2;                                           // page pixel (0, 0)
    EXPECT_EQ((buf[4 + r * 10 + c / 2] >> 4) & 15, bgi::g.page[0][0]);
    std::vector<uint8_t> before = bgi::g.page[0];
    clearviewport();
    putimage(-10, -10, buf.data(), COPY_PUT);
    // Only the viewport's part, page (8..17, 8..17), comes back; what lies
    // outside the viewport is neither drawn nor changed.
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++) {
            bool inView = x >= 8 && x <= 39 && y >= 8 && y <= 39;
            // No lower bound is needed: the block begins at -2, and this is used only for pixels
            // in the viewport, which starts at 8.
            bool inBlock = x <= 17 && y <= 17;
            uint8_t want = inView ? (inBlock ? before[y * 64 + x] : 0) : before[y * 64 + x];
            ASSERT_EQ(At(x, y), want) << x << "," << y;
        }
}

// A block put with each operation, its columns cut by the viewport on odd
// and even columns at either side, or wholly outside it: each pixel of the
// page is the operation of the page's pixel and the block's (4 bits each, the
// left one in a byte's high half), inside the viewport only.
TEST(Images, PutCombinesEachPixelInsideTheViewport) {
    const int bw = 7, bh = 3;   // an odd width: the last byte of a row holds one pixel
    std::vector<uint8_t> block(4 + 4 * bh);
    block[0] = bw - 1;
    block[2] = bh - 1;
    // The unused low half of each row's last byte is not zero (0xE, 2 and 6), so that drawing it
    // as an eighth column would not pass as blank.
    for (size_t i = 4; i < block.size(); i++) block[i] = uint8_t(i * 37 + 11);
    auto pixel = [&](int c, int r) { uint8_t b = block[4 + r * 4 + c / 2]; return uint8_t(c & 1 ? b & 15 : b >> 4); };
    // The expected results, kept to 4 bits. COPY_PUT and NOT_PUT ignore the page's pixel; the
    // others combine with it.
    struct Op { int op; uint8_t (*f)(uint8_t, uint8_t); } ops[] = {
        {COPY_PUT, [](uint8_t, uint8_t v) { return v; }},
        {XOR_PUT, [](uint8_t p, uint8_t v) { return uint8_t((p ^ v) & 15); }},
        {OR_PUT, [](uint8_t p, uint8_t v) { return uint8_t((p | v) & 15); }},
        {AND_PUT, [](uint8_t p, uint8_t v) { return uint8_t(p & v & 15); }},
        {NOT_PUT, [](uint8_t, uint8_t v) { return uint8_t(~v & 15); }},
    };
    // The block covers page columns 3 to 9 when left is 0 and 6 to 12 when it is 3. The views
    // therefore cut nothing, either side, all but one column, or everything, and the shift by left
    // makes the cuts fall on odd and even block columns.
    struct View { int l, r; } views[] = {{0, 31}, {5, 8}, {4, 9}, {5, 5}, {20, 31}};
    for (const Op& op : ops)
        for (const View& v : views)
            for (int left = 0; left < 4; left++) {
                bgi::enter_for_test(32, 8, 1);
                for (int i = 0; i < 32 * 8; i++) bgi::g.page[0][i] = uint8_t(i * 7 % 16);
                std::vector<uint8_t> before = bgi::g.page[0];
                setviewport(v.l, 1, v.r, 6, 1);
                // putimage counts from the viewport's corner, so its left and top are subtracted.
                // The block's top lands on page row 2, one below the viewport's top row.
                putimage(left + 3 - v.l, 2 - 1, block.data(), op.op);   // the block's left column at page x = left + 3
                for (int y = 0; y < 8; y++)
                    for (int x = 0; x < 32; x++) {
                        int c = x - (left + 3), r = y - 2;
                        bool in = x >= v.l && x <= v.r && y >= 1 && y <= 6 && c >= 0 && c < bw && r >= 0 && r < bh;
                        uint8_t want = in ? op.f(before[y * 32 + x], pixel(c, r)) : before[y * 32 + x];
                        ASSERT_EQ(At(x, y), want) << "op " << op.op << " view " << v.l << ".." << v.r << " left "
                                                  << left << " at " << x << "," << y;
                    }
            }
}

TEST(Text, GlyphsOfTheDriverFontInTheDrawingColour) {
    bgi::Driver drv;
    int err = 0;
    // The glyphs come from the driver file, so it must load before the page is set up with its
    // font.
    ASSERT_TRUE(bgi::load_driver(harness::program_path("dos_c/BORLANDC/BGI/EGAVGA.BGI"), drv, &err));
    bgi::enter_for_test(100, 40, 1, drv.font);
    setcolor(12);
    outtextxy(10, 10, "H");
    int lit = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++) {
            // The given point is the top left of an 8 x 8 cell. The letter's shape is not checked,
            // only that it stays in its cell, has the drawing colour and is not nearly blank.
            bool inCell = x >= 10 && x < 18 && y >= 10 && y < 18;
            if (At(x, y)) {
                EXPECT_TRUE(inCell) << x << "," << y;
                EXPECT_EQ(At(x, y), 12);
                lit++;
            }
        }
    EXPECT_GT(lit, 8);
}

TEST(Driver, FoundThroughDriveCWithoutRegardToCase) {
    std::string root = harness::temp_dir("dosc");
    mkdir((root + "/BorlandC").c_str(), 0755);
    mkdir((root + "/BorlandC/bgi").c_str(), 0755);
    std::ifstream src(harness::program_path("dos_c/BORLANDC/BGI/EGAVGA.BGI"), std::ios::binary);
    // The unnamed stream closes at the end of this statement, so the copy is complete on disk
    // before it is loaded below.
    std::ofstream(root + "/BorlandC/bgi/egavga.bgi", std::ios::binary) << src.rdbuf();
    // This folder stands for drive C. The lookups differ from it in case and in slash direction,
    // yet must return the names as they are on disk; a missing file or another drive gives an
    // empty string.
    setenv("LAYER_DOS_C", root.c_str(), 1);
    EXPECT_EQ(bgi::host_path("c:\\borlandc\\bgi\\EGAVGA.BGI"), root + "/BorlandC/bgi/egavga.bgi");
    EXPECT_EQ(bgi::host_path("C:/BORLANDC/BGI/egavga.bgi"), root + "/BorlandC/bgi/egavga.bgi");
    EXPECT_EQ(bgi::host_path("c:\\borlandc\\bgi\\NONE.BGI"), "");
    EXPECT_EQ(bgi::host_path("d:\\borlandc\\bgi\\EGAVGA.BGI"), "");
    bgi::Driver drv;
    int err = 0;
    ASSERT_TRUE(bgi::load_driver(bgi::host_path("c:\\borlandc\\bgi\\egavga.bgi"), drv, &err));
    ASSERT_NE(drv.mode(VGAMED), nullptr);
    EXPECT_EQ(drv.mode(VGAMED)->height, 350);
    EXPECT_EQ(drv.mode(VGAMED)->pages, 2);
    EXPECT_EQ(drv.mode(VGAHI)->height, 480);
    EXPECT_EQ(drv.mode(VGAHI)->pages, 1);
    // The environment belongs to the whole process, so later tests must not find this temporary
    // folder.
    unsetenv("LAYER_DOS_C");
}

TEST(Driver, MissingOrMalformedFilesAreRefused) {
    std::string dir = harness::temp_dir("baddrv");
    std::vector<uint8_t> good;
    {
        std::ifstream f(harness::program_path("dos_c/BORLANDC/BGI/EGAVGA.BGI"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Stops here if the driver was not read in full, since the edits below index into it and copy
    // its first 40 bytes.
    ASSERT_GT(good.size(), 2048u);
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    // The first 40 bytes keep the start of the file intact, so this case is refused for its length
    // and not for its magic.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 40);
    std::vector<uint8_t> hugeMode = good;
    hugeMode[12] = 0xff;   // first mode's width 0xff80 and more
    hugeMode[13] = 0xff;
    struct Case { const char* name; std::vector<uint8_t> data; int err; } cases[] = {
        {"magic", badMagic, grInvalidDriver}, {"cut", cut, grInvalidDriver}, {"mode", hugeMode, grInvalidDriver}};
    for (auto& c : cases) {
        dostest::WriteFile(dir + "/" + c.name, c.data);
        bgi::Driver drv;
        int err = 0;
        EXPECT_FALSE(bgi::load_driver(dir + "/" + c.name, drv, &err)) << c.name;
        EXPECT_EQ(err, c.err) << c.name;
    }
    bgi::Driver drv;
    int err = 0;
    EXPECT_FALSE(bgi::load_driver(dir + "/none", drv, &err));
    // A missing file has its own error code, distinct from the one for a file that is there but
    // malformed.
    EXPECT_EQ(err, grFileNotFound);
}

TEST(Rand, FifteenBitsOfTheDosGenerator) {
    // s = s * 22695477 + 1 (mod 2^32) from 1; the value is bits 16..30 of s.
    srand(1);
    // 64 bits, since the product of a 32-bit state and the multiplier can reach nearly 2^57 before
    // it is reduced.
    uint64_t s = 1;
    for (int k = 0; k < 1000; k++) {
        s = (s * 22695477u + 1u) % 4294967296u;
        int want = int((s >> 16) % 32768);
        ASSERT_EQ(rand(), want) << k;
    }
    // Seeding again must restart the sequence, even after a thousand draws.
    srand(1);
    EXPECT_EQ(rand(), 346);   // 22695478 >> 16
}

}  // namespace
