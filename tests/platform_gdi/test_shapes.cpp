// Rectangles, ellipses, polygons and arcs: which pixels the pen and the brush
// cover, and shapes far larger than the surface.
#include <gtest/gtest.h>

#include <cmath>

#include "gdi_test_util.h"

namespace {

const uint32_t kPen = 0xffffff, kBrush = 0xff0000;

struct Box {
    int l, t, r, b;  // inclusive
};

Box lit_box(const Canvas& cv) {
    Box b{cv.w, cv.h, -1, -1};
    for (auto [x, y] : cv.lit()) {
        b.l = std::min(b.l, x);
        b.t = std::min(b.t, y);
        b.r = std::max(b.r, x);
        b.b = std::max(b.b, y);
    }
    return b;
}

struct RectCase {
    const char* name;
    int x1, y1, x2, y2;  // any corner order
};
const RectCase kRects[] = {
    {"tl_br", 2, 3, 10, 8}, {"br_tl", 10, 8, 2, 3}, {"tr_bl", 10, 3, 2, 8}, {"bl_tr", 2, 8, 10, 3},
};

class RectangleEdges : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectangleEdges, RightAndBottomExclusive) {
    const RectCase& c = GetParam();
    Canvas cv(16, 16);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(cv.dc, c.x1, c.y1, c.x2, c.y2);
    // The box (2,3)-(10,8) covers columns 2..9 and rows 3..7; its border is the pen.
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 2);
    EXPECT_EQ(b.t, 3);
    EXPECT_EQ(b.r, 9);
    EXPECT_EQ(b.b, 7);
    for (int y = 3; y <= 7; ++y)
        for (int x = 2; x <= 9; ++x) {
            bool edge = x == 2 || x == 9 || y == 3 || y == 7;
            EXPECT_EQ(cv.at(x, y), edge ? kPen : kBrush) << x << "," << y;
        }
}

TEST_P(RectangleEdges, EllipseInsideTheSameBox) {
    const RectCase& c = GetParam();
    Canvas cv(16, 16);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(cv.dc, c.x1, c.y1, c.x2, c.y2);
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 2);
    EXPECT_EQ(b.t, 3);
    EXPECT_EQ(b.r, 9);
    EXPECT_EQ(b.b, 7);
    EXPECT_EQ(cv.at(5, 5), kBrush);  // centre (6, 5.5) area is brush
}

INSTANTIATE_TEST_SUITE_P(Corners, RectangleEdges, ::testing::ValuesIn(kRects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rectangle, WithoutPenTheFillIsOnePixelSmaller) {
    Canvas cv(16, 16);
    Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(cv.dc, 2, 3, 10, 8);
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 2);
    EXPECT_EQ(b.t, 3);
    EXPECT_EQ(b.r, 8);
    EXPECT_EQ(b.b, 6);
    EXPECT_EQ(cv.count(kBrush), 7u * 4u);
}

TEST(Rectangle, WidePenCentredOnTheOutline) {
    // Pen 3 on the outline (50,50)-(549,349): one pixel outside, one inside.
    Canvas cv(600, 400);
    Tools t(cv.dc, CreatePen(PS_SOLID, 3, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(cv.dc, 50, 350, 550, 50);
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 49);
    EXPECT_EQ(b.t, 49);
    EXPECT_EQ(b.r, 550);
    EXPECT_EQ(b.b, 350);
    EXPECT_EQ(cv.at(51, 200), kPen);
    EXPECT_EQ(cv.at(52, 200), kBrush);
    EXPECT_EQ(cv.at(548, 348), kPen);
    EXPECT_EQ(cv.at(547, 347), kBrush);
}

TEST(Ellipse, SmallDiscIsRoundAndSymmetric) {
    // Ellipse(46, 56, 54, 64): pixels 46..53 by 56..63, symmetric about (50, 60).
    Canvas cv(80, 80);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(0, 255, 0)), CreateSolidBrush(RGB(0, 255, 0)));
    Ellipse(cv.dc, 46, 56, 54, 64);
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 46);
    EXPECT_EQ(b.t, 56);
    EXPECT_EQ(b.r, 53);
    EXPECT_EQ(b.b, 63);
    for (auto [x, y] : cv.lit()) {
        EXPECT_NE(cv.at(46 + 53 - x, y), 0u);
        EXPECT_NE(cv.at(x, 56 + 63 - y), 0u);
    }
    // The corners of the box stay clear; the middle of each side is set.
    EXPECT_EQ(cv.at(46, 56), 0u);
    EXPECT_EQ(cv.at(53, 63), 0u);
    EXPECT_NE(cv.at(46, 59), 0u);
    EXPECT_NE(cv.at(50, 56), 0u);
}

TEST(Ellipse, OutlineIsThinAndEncloses) {
    // A 1-pixel outline: every outline pixel touches the outside (4-neighbour
    // outside the ellipse) and the brush never touches the outside.
    Canvas cv(64, 64);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(cv.dc, 5, 9, 58, 40);
    for (int y = 1; y < 63; ++y)
        for (int x = 1; x < 63; ++x) {
            if (cv.at(x, y) != kBrush) continue;
            EXPECT_NE(cv.at(x - 1, y), 0u);
            EXPECT_NE(cv.at(x + 1, y), 0u);
            EXPECT_NE(cv.at(x, y - 1), 0u);
            EXPECT_NE(cv.at(x, y + 1), 0u);
        }
}

TEST(Polygon, RectangleWithoutPenFillsCentresInside) {
    Canvas cv(16, 16);
    Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    const POINT pts[] = {{2, 2}, {10, 2}, {10, 6}, {2, 6}};
    Polygon(cv.dc, pts, 4);
    // Pixel centres (x + 0.5, y + 0.5) inside [2, 10) x [2, 6): 8 x 4 pixels.
    EXPECT_EQ(cv.count(kBrush), 32u);
    Box b = lit_box(cv);
    EXPECT_EQ(b.l, 2);
    EXPECT_EQ(b.r, 9);
    EXPECT_EQ(b.t, 2);
    EXPECT_EQ(b.b, 5);
}

TEST(Polygon, AlternateLeavesTheStarCentreEmpty) {
    // A five-pointed star drawn as one path: under ALTERNATE the inner
    // pentagon is crossed twice and stays empty; WINDING fills it.
    POINT star[5];
    for (int k = 0; k < 5; ++k) {
        double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star[k] = POINT{static_cast<LONG>(std::lround(50 + 40 * std::cos(a))),
                        static_cast<LONG>(std::lround(50 + 40 * std::sin(a)))};
    }
    Canvas cv(100, 100);
    Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
    Polygon(cv.dc, star, 5);
    EXPECT_EQ(cv.at(50, 50), 0u);
    EXPECT_EQ(cv.at(50, 20), kBrush);  // in the top point
    SetPolyFillMode(cv.dc, WINDING);
    Polygon(cv.dc, star, 5);
    EXPECT_EQ(cv.at(50, 50), kBrush);
}

TEST(Polygon, PenOutlineOverBrush) {
    Canvas cv(40, 40);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    const POINT tri[] = {{5, 5}, {35, 5}, {5, 35}};
    Polygon(cv.dc, tri, 3);
    EXPECT_EQ(cv.at(5, 5), kPen);
    EXPECT_EQ(cv.at(20, 5), kPen);
    EXPECT_EQ(cv.at(5, 20), kPen);
    EXPECT_EQ(cv.at(10, 10), kBrush);
    EXPECT_EQ(cv.at(30, 30), 0u);
}

// Start equal to end: the whole outline, from the start radial round to it
// again, as a polyline whose last point is left out.  The radial to the left
// of this circle starts at the upper of its two middle pixels, (4, 31), so the
// one pixel missing is the one above it.
TEST(Arc, StartEqualToEndIsTheWholeOutlineButOnePixel) {
    Canvas a(64, 64), e(64, 64);
    {
        Tools t(a.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        Arc(a.dc, 4, 4, 60, 60, 4, 32, 4, 32);
    }
    {
        Tools t(e.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        Ellipse(e.dc, 4, 4, 60, 60);
    }
    auto outline = e.lit();
    ASSERT_EQ(outline.count({4, 30}), 1u);
    outline.erase({4, 30});
    EXPECT_EQ(a.lit(), outline);
}

// On a 41 x 3 box (as recorded from the reference): the trace's points in the
// order of an arc, the middle row passed out and back at each side, and the
// top middle pixel (320, 300) where the upper quarters meet, twice.
TEST(Arc, OnThinBoxTheOrderOfTheTraceDecides) {
    Canvas cv(420, 320);
    const int black = 0;
    // An arc holding only the top middle pixel: the dot of a 2-pixel pen
    // (the point counts twice); only the pixel next to it: nothing.
    {
        Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)), nullptr);
        Arc(cv.dc, 300, 300, 341, 303, 320, 200, 319, 201);
    }
    EXPECT_EQ(cv.lit(black), (std::set<std::pair<int, int>>{{319, 299}, {320, 299}, {319, 300}, {320, 300}}));
    cv.clear(RGB(0, 0, 0));
    {
        Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)), nullptr);
        Arc(cv.dc, 300, 300, 341, 303, 319, 299, 317, 299);
    }
    EXPECT_TRUE(cv.lit(black).empty());
    // A whole 1-pixel arc from just below the right axis starts where the
    // bottom row meets the middle row, so the pixel left out is the bottom
    // row's last, (334, 302).
    Canvas all(420, 320);
    {
        Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        Arc(cv.dc, 300, 300, 341, 303, 400, 302, 400, 302);
        Tools u(all.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        Ellipse(all.dc, 300, 300, 341, 303);
    }
    auto outline = all.lit(black);
    ASSERT_EQ(outline.count({334, 302}), 1u);
    outline.erase({334, 302});
    EXPECT_EQ(cv.lit(black), outline);
}

TEST(Arc, CounterClockwiseFromStartToEnd) {
    // From the radial to the right (3 o'clock) counter-clockwise to the one to
    // the left (9 o'clock): the upper half only.
    Canvas cv(64, 64);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    Arc(cv.dc, 4, 4, 60, 60, 60, 32, 4, 32);
    EXPECT_FALSE(cv.lit().empty());
    for (auto [x, y] : cv.lit()) EXPECT_LE(y, 32) << x << "," << y;
    EXPECT_NE(cv.at(31, 4), 0u);
    // And the other way round: the lower half.
    Canvas lo(64, 64);
    Tools t2(lo.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    Arc(lo.dc, 4, 4, 60, 60, 4, 32, 60, 32);
    for (auto [x, y] : lo.lit()) EXPECT_GE(y, 31) << x << "," << y;
    EXPECT_NE(lo.at(31, 59), 0u);
}

// Shapes out to +-2^30 are cut to the surface before they are scanned.
const int G = 1 << 30;

TEST(Huge, RectangleCoveringEverythingIsAllBrush) {
    Canvas cv(64, 48);
    Tools t(cv.dc, CreatePen(PS_SOLID, 5, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(cv.dc, -G, -G, G, G);
    EXPECT_EQ(cv.count(kBrush), 64u * 48u);
}

TEST(Huge, PenWiderThanTheSurface) {
    // A dot and a segment of pens far wider than the surface cover all of it,
    // without working out the rows that cannot show.
    const int widths[] = {100001, 1 << 30, 0x7fffffff};
    for (int w : widths) {
        Canvas cv(64, 48);
        Tools t(cv.dc, CreatePen(PS_SOLID, w, RGB(255, 255, 255)), nullptr);
        MoveToEx(cv.dc, 32, 24, nullptr);
        LineTo(cv.dc, 32, 24);
        EXPECT_EQ(cv.count(0xffffff), 64u * 48u) << w;
        cv.clear(RGB(0, 0, 0));
        MoveToEx(cv.dc, -5, 10, nullptr);
        LineTo(cv.dc, 70, 40);
        EXPECT_EQ(cv.count(0xffffff), 64u * 48u) << w;
    }
}

TEST(Huge, EllipseCoveringEverythingIsAllBrush) {
    Canvas cv(64, 48);
    Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Ellipse(cv.dc, -G, -G, G, G);
    EXPECT_EQ(cv.count(kBrush), 64u * 48u);
}

TEST(Huge, EllipseEdgeCrossingTheSurface) {
    // A circle of radius 2^29 about (2^29, 24): its left edge passes x = 0 at
    // row 24 and bends away from it by well under a pixel within the surface.
    Canvas cv(64, 48);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    const int R = 1 << 29;
    Ellipse(cv.dc, 0, 24 - R, 2 * R, 24 + R);
    EXPECT_EQ(cv.at(0, 24), kPen);
    EXPECT_EQ(cv.at(1, 24), kBrush);
    EXPECT_EQ(cv.at(63, 0), kBrush);
}

TEST(Huge, PolygonAndTriangleFarAway) {
    Canvas cv(64, 48);
    Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    const POINT tri[] = {{-G, -G}, {G, -G}, {0, G}};
    Polygon(cv.dc, tri, 3);
    EXPECT_EQ(cv.count(kBrush), 64u * 48u);
    const POINT away[] = {{G, G}, {G - 10, G}, {G, G - 10}};
    Canvas c2(64, 48);
    Tools t2(c2.dc, CreatePen(PS_SOLID, 2, RGB(255, 255, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Polygon(c2.dc, away, 3);
    EXPECT_TRUE(c2.lit().empty());
}

TEST(Huge, ArcFarAwayDrawsNothingAndRuns) {
    Canvas cv(64, 48);
    Tools t(cv.dc, CreatePen(PS_SOLID, 3, RGB(255, 255, 255)), nullptr);
    Arc(cv.dc, -G, -G, G, G, 0, 0, 5, 5);
    EXPECT_TRUE(cv.lit().empty());
}

}  // namespace
