// Regions: set operations, frames, fills, and clipping of a DC.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

namespace {

// Counts pixels by testing each point of the bounding box, so the result does not depend on the
// type code that the region calls return. An empty box runs neither loop and gives 0.
size_t area(HRGN r) {
    size_t n = 0;
    RECT b;
    GetRgnBox(r, &b);
    // The box is half-open like the region itself: (5,5)-(10,10) visits 5 x 5 = 25 points.
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) n += PtInRegion(r, x, y) != 0;
    return n;
}

// One row per combine mode. With 25 shared pixels, OR is 100 + 100 - 25 = 175, XOR is 175 - 25 =
// 150 and DIFF is 100 - 25 = 75. AND and COPY leave one rectangle, hence SIMPLEREGION; the other
// shapes need several.
struct CombineCase {
    const char* name;
    int mode;
    size_t area;  // A = (0,0)-(10,10), B = (5,5)-(15,15): 100 each, 25 shared
    int type;
};
const CombineCase kCombine[] = {
    {"and", RGN_AND, 25, SIMPLEREGION},
    {"or", RGN_OR, 175, COMPLEXREGION},
    {"xor", RGN_XOR, 150, COMPLEXREGION},
    {"diff", RGN_DIFF, 75, COMPLEXREGION},
    {"copy", RGN_COPY, 100, SIMPLEREGION},
};

class Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combine, AreaAndType) {
    const CombineCase& c = GetParam();
    // CombineRgn writes into an existing region, so d has to be created first; its empty starting
    // shape is replaced.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), d = CreateRectRgn(0, 0, 0, 0);
    // This call also fills d, so it has to come before the area check.
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.type);
    EXPECT_EQ(area(d), c.area);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(d);
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, Combine, ::testing::ValuesIn(kCombine),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Regions, BoxOffsetAndPoints) {
    RECT r{7, 3, 2, 9};  // corners in any order
    // The corners are sorted on creation: left 7 and right 2 become the box (2,3)-(7,9).
    HRGN h = CreateRectRgnIndirect(&r);
    RECT b;
    EXPECT_EQ(GetRgnBox(h, &b), SIMPLEREGION);
    EXPECT_EQ(b.left, 2);
    EXPECT_EQ(b.top, 3);
    EXPECT_EQ(b.right, 7);
    EXPECT_EQ(b.bottom, 9);
    EXPECT_TRUE(PtInRegion(h, 2, 3));
    EXPECT_FALSE(PtInRegion(h, 7, 3));  // right edge exclusive
    EXPECT_FALSE(PtInRegion(h, 2, 9));  // bottom edge exclusive
    // Moves the box to (12,0)-(17,6), so its old corner (2,3) now lies outside.
    OffsetRgn(h, 10, -3);
    EXPECT_TRUE(PtInRegion(h, 12, 0));
    EXPECT_FALSE(PtInRegion(h, 2, 3));
    // Left equals right, so the region is empty although it spans 4 rows.
    HRGN e = CreateRectRgn(5, 5, 5, 9);
    EXPECT_EQ(GetRgnBox(e, &b), NULLREGION);
    DeleteObject(h);
    DeleteObject(e);
}

TEST(Regions, FrameInsideTheEdge) {
    // FrameRgn of (175,45)-(475,73) with w = 2, h = 2: columns 175, 176, 473,
    // 474 and rows 45, 46, 71, 72 of the region; the rest untouched.
    Canvas cv(500, 100);
    HRGN r = CreateRectRgn(175, 45, 475, 73);
    // RGB() keeps red in the low byte, while the canvas is read as 0xRRGGBB: (166, 202, 240) is
    // compared as 0xa6caf0 below.
    HBRUSH fill = CreateSolidBrush(RGB(166, 202, 240)), frame = CreateSolidBrush(RGB(255, 255, 192));
    // The fill comes first because the frame has to replace its outer pixels; the other order
    // would paint over the frame.
    FillRgn(cv.dc, r, fill);
    FrameRgn(cv.dc, r, frame, 2, 2);
    const uint32_t F = 0xffffc0, I = 0xa6caf0;
    // The scan goes a few pixels past the region on each side, so a frame that spills outward is
    // caught as well.
    for (int y = 40; y < 80; ++y)
        for (int x = 170; x < 480; ++x) {
            bool in = x >= 175 && x < 475 && y >= 45 && y < 73;
            // The inner limits are the region's edges moved in by 2: 175 + 2 = 177, 475 - 2 = 473,
            // 45 + 2 = 47 and 73 - 2 = 71.
            bool edge = in && (x < 177 || x >= 473 || y < 47 || y >= 71);
            // ASSERT ends the test at the first wrong pixel; EXPECT could report thousands of
            // them.
            ASSERT_EQ(cv.at(x, y), edge ? F : in ? I : 0u) << x << "," << y;
        }
    DeleteObject(r);
    DeleteObject(fill);
    DeleteObject(frame);
}

TEST(Regions, FrameOfUnequalWidthAndOfAnLShape) {
    Canvas cv(40, 40);
    // The upper bar is 25 x 10 and the lower one 10 x 20, joined along row 15 with a common left
    // edge at x = 5.
    HRGN a = CreateRectRgn(5, 5, 30, 15), b = CreateRectRgn(5, 15, 15, 35), l = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(l, a, b, RGN_OR);
    HBRUSH br = CreateSolidBrush(RGB(255, 255, 255));
    FrameRgn(cv.dc, l, br, 3, 1);
    // Left side 3 wide, top 1 high; the inner corner (15, 15) is 3 from the
    // vertical inner edge and 1 from the horizontal one.
    EXPECT_NE(cv.at(7, 20), 0u);
    EXPECT_EQ(cv.at(8, 20), 0u);
    EXPECT_NE(cv.at(20, 5), 0u);
    EXPECT_EQ(cv.at(20, 6), 0u);
    EXPECT_NE(cv.at(20, 14), 0u);  // bottom row of the upper bar
    EXPECT_NE(cv.at(12, 20), 0u);  // right 3 columns of the lower bar
    EXPECT_EQ(cv.at(11, 20), 0u);
    // The pixel below, (16, 15), is outside the L, so this one belongs to the 1-high bottom edge
    // of the upper bar.
    EXPECT_EQ(cv.at(16, 14), 0xffffffu);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(l);
    DeleteObject(br);
}

TEST(Regions, PaintRgnUsesTheSelectedBrush) {
    Canvas cv(20, 20);
    HRGN r = CreateRectRgn(2, 2, 6, 5);
    // PaintRgn takes no brush argument, so the brush has to be in the DC before the call.
    Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(0, 255, 0)));
    SetROP2(cv.dc, R2_XORPEN);  // region fills use the brush as it is
    PaintRgn(cv.dc, r);
    // 4 columns by 3 rows.
    EXPECT_EQ(cv.count(0x00ff00), 12u);
    DeleteObject(r);
}

TEST(Clip, SelectClipRgnCopiesAndNullRemoves) {
    Canvas cv(40, 40);
    HRGN r = CreateRectRgn(10, 10, 20, 30);
    EXPECT_EQ(SelectClipRgn(cv.dc, r), SIMPLEREGION);
    DeleteObject(r);  // the DC holds its own copy
    RECT b;
    EXPECT_EQ(GetClipBox(cv.dc, &b), SIMPLEREGION);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.bottom, 30);
    HBRUSH w = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 40, 40};
    FillRect(cv.dc, &all, w);
    // The fill asks for all 1600 pixels, but the clip lets through 10 columns by 20 rows.
    EXPECT_EQ(cv.count(0xffffff), 200u);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), nullptr);
    MoveToEx(cv.dc, 0, 15, nullptr);
    LineTo(cv.dc, 40, 15);
    // Row 15 is inside the clip, so the line shows only in columns 10 to 19.
    EXPECT_EQ(cv.count(0xff0000), 10u);
    EXPECT_EQ(SelectClipRgn(cv.dc, nullptr), SIMPLEREGION);
    GetClipBox(cv.dc, &b);
    EXPECT_EQ(b.right, 40);
    // With the clip gone, this fill also covers the red line, so all 40 x 40 pixels end up white.
    FillRect(cv.dc, &all, w);
    EXPECT_EQ(cv.count(0xffffff), 1600u);
    DeleteObject(w);
}

TEST(Clip, ComplexClipCutsEveryPrimitive) {
    // Two separate rectangles as the clip; an ellipse, a wide line and text
    // show only inside them.
    Canvas cv(100, 60);
    HRGN a = CreateRectRgn(0, 0, 30, 60), b = CreateRectRgn(70, 0, 100, 60), u = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(u, a, b, RGN_OR);
    SelectClipRgn(cv.dc, u);
    Tools t(cv.dc, CreatePen(PS_SOLID, 4, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(cv.dc, 5, 5, 95, 55);
    MoveToEx(cv.dc, 0, 30, nullptr);
    LineTo(cv.dc, 100, 30);
    SetBkColor(cv.dc, RGB(0, 0, 255));
    TextOutA(cv.dc, 20, 40, "clipped text here", 17);
    for (auto [x, y] : cv.lit()) EXPECT_TRUE(x < 30 || x >= 70) << x << "," << y;
    // Without this, the loop above would pass if nothing had been drawn at all.
    EXPECT_FALSE(cv.lit().empty());
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(u);
}

TEST(Clip, WindowDcClipIsSystemClipAndProgramClip) {
    // A window DC whose system clip is the update region (10,10)-(30,30); the
    // program's region (20,0)-(40,40) narrows it to (20,10)-(30,30).
    layer::Surface client;
    client.resize(50, 50, false);
    layer::Region update(RECT{10, 10, 30, 30});
    // The DC is given pointers to the surface and the update region, so both are declared before
    // it and outlive its deletion below.
    HDC dc = layer::create_window_dc(nullptr, &client, &update);
    RECT b;
    GetClipBox(dc, &b);
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.right, 30);
    HRGN r = CreateRectRgn(20, 0, 40, 40);
    SelectClipRgn(dc, r);
    DeleteObject(r);
    GetClipBox(dc, &b);
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.right, 30);
    EXPECT_EQ(b.bottom, 30);
    RECT all{0, 0, 50, 50};
    HBRUSH w = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, w);
    size_t n = 0;
    for (uint32_t v : client.px) n += v != 0;
    // The overlap is 10 columns by 20 rows. Counting pixels shows that drawing obeys both clips,
    // not just that GetClipBox reports them.
    EXPECT_EQ(n, 200u);
    // Null removes only the program's region; the system clip stays in force.
    SelectClipRgn(dc, nullptr);
    GetClipBox(dc, &b);
    EXPECT_EQ(b.left, 10);  // back to the system clip
    DeleteObject(w);
    layer::delete_window_dc(dc);
}

TEST(Clip, FillRegionHook) {
    layer::Surface s;
    s.resize(20, 10, false);
    // The region runs past the left and bottom of the 20 x 10 surface. What remains is columns 0
    // to 7 and rows 2 to 9, the 8 x 8 pixels counted below.
    layer::Region r(RECT{-5, 2, 8, 40});
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    layer::fill_region(&s, r, b);
    size_t n = 0;
    for (uint32_t v : s.px) n += v == 0x010203u;
    EXPECT_EQ(n, 8u * 8u);
    // A null brush has to be accepted too; the count was taken earlier, so this only checks that
    // the call returns.
    layer::fill_region(&s, r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    DeleteObject(b);
}

}  // namespace
