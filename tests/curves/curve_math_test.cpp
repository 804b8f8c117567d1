// The arithmetic of the curve pictures: Hermite segments, Bezier segments
// with their derivatives, tangent and curvature tips.
#include <gtest/gtest.h>
#include <math.h>

#include "bezier.h"
#include "hermite.h"
#include "marks.h"

namespace {

void Take(const double x[4], const double y[4], const double z[4]) {
    for (int i = 0; i < 4; i++) {
        SegmentX[i] = x[i];
        SegmentY[i] = y[i];
        SegmentZ[i] = z[i];
    }
}

// H0 = 2t^3 - 3t^2 + 1, H1 = 3t^2 - 2t^3, H2 = t^3 - 2t^2 + t, H3 = t^3 - t^2.
TEST(Hermite, Basis) {
    const struct { double t, h[4]; } cases[] = {
        {0, {1, 0, 0, 0}}, {1, {0, 1, 0, 0}}, {0.5, {0.5, 0.5, 0.125, -0.125}},
        {0.25, {0.84375, 0.15625, 0.140625, -0.046875}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(HermiteBasis(i, c.t), c.h[i]) << c.t << " " << i;
}

// The single segment P0 (1, 1, 0), P1 (3, 1, 0), T0 (2, 6, 0), T1 (-1, -3, 0):
// at t = 0.5, x = 0.5 + 1.5 + 0.25 + 0.125 = 2.375, y = 0.5 + 0.5 + 0.75 + 0.375.
TEST(Hermite, ElementarySegment) {
    const double x[4] = {1, 3, 2, -1}, y[4] = {1, 1, 6, -3}, z[4] = {0, 0, 0, 0};
    Take(x, y, z);
    EXPECT_DOUBLE_EQ(HermiteX(0.5), 2.375);
    EXPECT_DOUBLE_EQ(HermiteY(0.5), 2.125);
    EXPECT_EQ(HermiteZ(0.5), 0);
    EXPECT_EQ(HermiteX(0), 1);
    EXPECT_EQ(HermiteX(1), 3);
    EXPECT_EQ(HermiteY(1), 1);
}

// Bezier control points of the elementary line: (2,0,0), (0,2,2), (-2,0,0), (0,-2,2).
const Point3D elementary[4] = {{2, 0, 0}, {0, 2, 2}, {-2, 0, 0}, {0, -2, 2}};

TEST(Bezier, Derivatives) {
    // B0' = -3 + 6t - 3t^2, B1' = 3 - 12t + 9t^2, B2' = 6t - 9t^2, B3' = 3t^2 at t = 0.5
    const double d1[4] = {-0.75, -0.75, 0.75, 0.75};
    // B0'' = 6 - 6t, B1'' = 18t - 12, B2'' = 6 - 18t, B3'' = 6t at t = 0.5
    const double d2[4] = {3, -3, -3, 3};
    for (int i = 0; i < 4; i++) {
        EXPECT_DOUBLE_EQ(BernsteinD1(i, 0.5), d1[i]);
        EXPECT_DOUBLE_EQ(BernsteinD2(i, 0.5), d2[i]);
    }
}

TEST(Bezier, ElementaryLine) {
    CurrentSegment = elementary;
    Point3D P = BezierPoint(0.5);   // (2 - 2*3 ... ) / 8: (-0.5, 0.5, 1)
    EXPECT_DOUBLE_EQ(P.x, -0.5);
    EXPECT_DOUBLE_EQ(P.y, 0.5);
    EXPECT_DOUBLE_EQ(P.z, 1);
    // D1(0) = 3 (P1 - P0) = (-6, 6, 6): unit tangent (-1, 1, 1) / sqrt 3
    Point3D T0 = TangentTip(0, 1.5);
    EXPECT_NEAR(T0.x, 2 - 1.5 / sqrt(3.0), 1e-14);
    EXPECT_NEAR(T0.y, 1.5 / sqrt(3.0), 1e-14);
    EXPECT_NEAR(T0.z, 1.5 / sqrt(3.0), 1e-14);
    // D1(1) = 3 (P3 - P2) = (6, -6, 6)
    Point3D T1 = TangentTip(1, 2.0);
    EXPECT_NEAR(T1.x, 2 / sqrt(3.0), 1e-14);
    EXPECT_NEAR(T1.y, -2 - 2 / sqrt(3.0), 1e-14);
    EXPECT_NEAR(T1.z, 2 + 2 / sqrt(3.0), 1e-14);
    // kLen 0: the curvature tip is the curve point itself
    Point3D K = CurvatureTip(0, 0);
    EXPECT_EQ(K.x, 2);
    EXPECT_EQ(K.y, 0);
    EXPECT_EQ(K.z, 0);
}

// The compound line's joint (0, 1.8, 0): D1 = 3 (P3 - P2) = (-4.5, 0, 0) at the
// end of segment 0 and 3 (P1 - P0) of segment 1; D2 = 6 (P1 - 2 P2 + P3) =
// (0, -10.8, 0) and 6 (P0 - 2 P1 + P2) = (0, -10.8, 0); K = (I D2 - S D1) / I^2
// = D2 / I = (0, -10.8 / 20.25, 0) = (0, -0.5333, 0).
TEST(Bezier, CompoundJoint) {
    const Point3D seg0[4] = {{1, -2, -2}, {1.5, 0, 0}, {1.5, 1.8, 0}, {0, 1.8, 0}};
    const Point3D seg1[4] = {{0, 1.8, 0}, {-1.5, 1.8, 0}, {-1.5, 0, 0}, {-1, -2, 2}};
    CurrentSegment = seg0;
    Point3D Ta = TangentTip(1, 1.0), Ka = CurvatureTip(1, 1.75);
    CurrentSegment = seg1;
    Point3D Tb = TangentTip(0, 1.0), Kb = CurvatureTip(0, 1.75);
    EXPECT_NEAR(Ta.x, -1, 1e-14);
    EXPECT_NEAR(Ta.y, 1.8, 1e-14);
    EXPECT_NEAR(Ka.y, 1.8 - 1.75 * 10.8 / 20.25, 1e-12);   // 0.8667
    EXPECT_NEAR(Ka.x, 0, 1e-14);
    EXPECT_NEAR(Tb.x, Ta.x, 1e-14);
    EXPECT_NEAR(Tb.y, Ta.y, 1e-14);
    EXPECT_NEAR(Kb.x, Ka.x, 1e-12);
    EXPECT_NEAR(Kb.y, Ka.y, 1e-12);
    // the outer end (1, -2, -2): D1 = (1.5, 6, 6), D2 = 6 (P0 - 2 P1 + P2) = (-3, -1.2, -12)
    CurrentSegment = seg0;
    Point3D K0 = CurvatureTip(0, 1.0);
    double I = 1.5 * 1.5 + 36 + 36, S = 1.5 * -3 + 6 * -1.2 + 6 * -12;
    EXPECT_NEAR(K0.x - 1, (I * -3 - S * 1.5) / (I * I), 1e-14);   // about -0.0176
    EXPECT_NEAR(K0.y + 2, (I * -1.2 - S * 6) / (I * I), 1e-14);   // about 0.0749
    EXPECT_NEAR(K0.z + 2, (I * -12 - S * 6) / (I * I), 1e-14);    // about -0.0705
    EXPECT_NEAR(K0.x - 1, -0.0176, 1e-4);
}

// ---- DrawVector on a memory bitmap ----

// A 300 x 300 white memory picture, text background RGB(1, 2, 3) opaque, so
// that the label's box shows where it starts.
struct Picture {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Picture() {
        dc = CreateCompatibleDC(NULL);
        bmp = CreateCompatibleBitmap(dc, 300, 300);
        old = SelectObject(dc, bmp);
        RECT r = {0, 0, 300, 300};
        FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetBkColor(dc, RGB(1, 2, 3));
        SetBkMode(dc, OPAQUE);
    }
    ~Picture() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    bool Near(int x, int y, COLORREF c) const {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (at(x + dx, y + dy) == c) return true;
        return false;
    }
};

// k = 10 / L; base = tip - trunc(k d); barb ends base -+ trunc(0.5 k dy),
// base +- trunc(0.5 k dx) across; label corner start + trunc((2k + 1) d) - (5, 5).
TEST(DrawVector, TwoArrowsOfTheFormulas) {
    const COLORREF pen = RGB(255, 255, 0), text = RGB(120, 120, 120), bk = RGB(1, 2, 3), white = RGB(255, 255, 255);
    const struct {
        int x1, y1, x2, y2;
        int xb, yb, b1x, b1y, b2x, b2y, lx, ly;
    } cases[] = {
        // L = 40 along row 100: k = 0.25, base (130, 100), barbs (130, 105) and (130, 95), label (155, 95)
        {100, 100, 140, 100, 130, 100, 130, 105, 130, 95, 155, 95},
        // L = 80 pointing up: k = 0.125, base (100, 130), barbs (105, 130) and (95, 130), label (95, 95)
        {100, 200, 100, 120, 100, 130, 105, 130, 95, 130, 95, 95},
    };
    for (const auto& c : cases) {
        Picture p;
        DrawVector(p.dc, c.x1, c.y1, c.x2, c.y2, text, pen, "T0");
        // the shaft, 2 pixels wide, along its row or column, base included
        for (int i = 1; i < 4; i++) {
            int x = c.x1 + (c.xb - c.x1) * i / 4, y = c.y1 + (c.yb - c.y1) * i / 4;
            EXPECT_EQ(p.at(x, y), pen) << "shaft at " << x << "," << y;
        }
        EXPECT_EQ(p.at(c.xb, c.yb), pen) << "base";
        // the barbs' ends and their middles on the way to the tip
        EXPECT_TRUE(p.Near(c.b1x, c.b1y, pen)) << "first barb's end";
        EXPECT_TRUE(p.Near(c.b2x, c.b2y, pen)) << "second barb's end";
        EXPECT_TRUE(p.Near((c.b1x + c.x2) / 2, (c.b1y + c.y2) / 2, pen)) << "first barb";
        EXPECT_TRUE(p.Near((c.b2x + c.x2) / 2, (c.b2y + c.y2) / 2, pen)) << "second barb";
        // no barb beyond 5 pixels across: 3 more out from the ends is bare
        int ax = c.b1x - c.xb, ay = c.b1y - c.yb;
        EXPECT_EQ(p.at(c.xb + ax * 8 / 5, c.yb + ay * 8 / 5), white) << "past the first barb";
        EXPECT_EQ(p.at(c.xb - ax * 8 / 5, c.yb - ay * 8 / 5), white) << "past the second barb";
        // the label's box starts at its corner, in the DC's background colour
        EXPECT_EQ(p.at(c.lx, c.ly), bk) << "label corner";
        EXPECT_NE(p.at(c.lx - 1, c.ly), bk) << "left of the label";
        EXPECT_NE(p.at(c.lx, c.ly - 1), bk) << "above the label";
        EXPECT_EQ(GetTextColor(p.dc), text);
        bool inked = false;
        for (int y = c.ly; y < c.ly + 16; y++)
            for (int x = c.lx; x < c.lx + 16; x++) inked = inked || p.at(x, y) == text;
        EXPECT_TRUE(inked) << "the label's letters";
    }
}

}  // namespace
