// Point, Matrix2D, the world-to-pixel mapping, the figure step, the arrow's
// advance, the trace step and the sunset's paths and colours.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include "arrow.h"
#include "figure.h"
#include "geometry.h"
#include "mapping.h"
#include "sunset.h"

// The scratch matrices that a program of turning figures constructs.
Matrix2D R, R1, T, D, A, T1, T2;

namespace {

bool SameBits(double a, double b) { return memcmp(&a, &b, sizeof a) == 0; }

void ExpectIdentity(const Matrix2D& m) {
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) EXPECT_TRUE(SameBits(m.x[i][j], i == j ? 1.0 : 0.0)) << i << "," << j;
}

TEST(Matrix2D, DefaultIsIdentity) { ExpectIdentity(Matrix2D()); }

TEST(Matrix2D, RotateZeroHasNegativeZero) {
    Matrix2D r;
    r.rotate(0);
    // [cos 0, -sin 0, 0; sin 0, cos 0, 0; 0, 0, 1]: -sin 0 is -0.0
    EXPECT_EQ(r.x[0][0], 1.0);
    EXPECT_TRUE(signbit(r.x[0][1]));
    EXPECT_EQ(r.x[0][1], 0.0);
    Point p = affine(r, Point{2.5, -1.25});
    EXPECT_TRUE(SameBits(p.x, 2.5));
    EXPECT_TRUE(SameBits(p.y, -1.25));
}

TEST(Matrix2D, RotateTurnsUnitVector) {
    // fi = 3.14/70, the arrow's turn per tick: (1, 0) -> (cos fi, sin fi)
    Matrix2D r;
    r.rotate(3.14 / 70);
    Point p = affine(r, Point{1, 0});
    EXPECT_NEAR(p.x, 0.998994, 1e-6);
    EXPECT_NEAR(p.y, 0.044842, 1e-6);
    EXPECT_EQ(p.x, cos(3.14 / 70));
    EXPECT_EQ(p.y, sin(3.14 / 70));
}

TEST(Matrix2D, TranslAddsExactly) {
    Matrix2D t;
    t.transl(0.1, -0.7);
    Point p = affine(t, Point{-8, -2.4});
    EXPECT_EQ(p.x, -8 + 0.1);
    EXPECT_EQ(p.y, -2.4 + -0.7);
}

TEST(Matrix2D, DisplaScales) {
    Matrix2D d;
    d.displa(0.75, 2);
    Point p = affine(d, Point{-2, 3});
    EXPECT_EQ(p.x, -1.5);
    EXPECT_EQ(p.y, 6.0);
}

TEST(Matrix2D, AffineIgnoresLastRow) {
    Matrix2D m;
    m.transl(1, 2);
    m.x[2][0] = 5; m.x[2][1] = 7; m.x[2][2] = 9;
    Point p = affine(m, Point{3, 4});
    EXPECT_EQ(p.x, 4.0);
    EXPECT_EQ(p.y, 6.0);
}

TEST(Matrix2D, ProductWithIdentity) {
    Matrix2D a, i;
    a.rotate(0.3);
    a.x[0][2] = 1.5; a.x[1][2] = -2.25;
    Matrix2D l = i * a, r = a * i;
    for (int u = 0; u < 3; u++)
        for (int v = 0; v < 3; v++) {
            EXPECT_TRUE(SameBits(l.x[u][v], a.x[u][v]));
            EXPECT_TRUE(SameBits(r.x[u][v], a.x[u][v]));
        }
}

TEST(Matrix2D, ProductOrder) {
    // transl(1, 0) * displa(2, 2) scales first, then moves: (1, 1) -> (3, 2)
    Matrix2D t, d;
    t.transl(1, 0);
    d.displa(2, 2);
    Point p = affine(t * d, Point{1, 1});
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 2.0);
}

// The step from an anchor to itself with no turn and unit scale is the
// identity element for element, and leaves points bit for bit: the erasing
// redraw of the old figure relies on it.
class IdentityStep : public ::testing::TestWithParam<Point> {};

TEST_P(IdentityStep, BitExact) {
    Point a = GetParam();
    Point pts[3] = {{-7.25, -2.4}, {0.1 + 0.2, 1e-3}, {-9.975, 3.3815}};
    Point before[3];
    memcpy(before, pts, sizeof pts);
    FigureStep(pts, 3, a.x, a.y, a.x, a.y, 0, 1, 1);
    ExpectIdentity(A);
    for (int i = 0; i < 3; i++) {
        EXPECT_TRUE(SameBits(pts[i].x, before[i].x));
        EXPECT_TRUE(SameBits(pts[i].y, before[i].y));
    }
    FigureStepTurned(pts, 3, a.x, a.y, a.x, a.y, 0.7, 0.7, 1, 1);   // same heading both sides
    for (int i = 0; i < 3; i++) {
        EXPECT_NEAR(pts[i].x, before[i].x, 1e-12);
        EXPECT_NEAR(pts[i].y, before[i].y, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, IdentityStep,
                         ::testing::Values(Point{-8, -2.4}, Point{8.99999999999997, -4.1},
                                           Point{0.1 * 3, -1e-5}, Point{1234.5678, 9.87654321}));

// ---- mapping ----
struct MapCase {
    const char* what;
    bool isX;
    double v;
    int pixel;
};

class Mapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(Mapping, Glide01Viewport) {
    // world -10..10 x -6..6 on columns 50..550, rows 50..350:
    // xn(x) = trunc((x + 10)/20 * 500) + 50, ym(y) = trunc((y + 6)/12 * -300) + 350
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 50; nRight = 550; mTop = 50; mBottom = 350;
    const MapCase& c = GetParam();
    EXPECT_EQ(c.isX ? xn(c.v) : ym(c.v), c.pixel) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Worked, Mapping, ::testing::Values(
    MapCase{"left edge", true, -10, 50},
    MapCase{"centre", true, 0, 300},
    MapCase{"right edge", true, 10, 550},
    MapCase{"bottom edge", false, -6, 350},
    MapCase{"centre row", false, 0, 200},
    MapCase{"top edge", false, 6, 50},
    MapCase{"3.6: 13.6/20*500 = 339.99999999999994 -> 339", true, 3.6, 389},
    MapCase{"-10.01: product -0.25 folds onto the edge", true, -10.01, 50},
    MapCase{"-6.03: product 0.75 folds onto the edge", false, -6.03, 350},
    MapCase{"-10.05: product -1.25 -> -1", true, -10.05, 49},
    MapCase{"6.01: product -300.25 -> -300", false, 6.01, 50},
    MapCase{"the arrow's start x -8: 2/20*500 = 50", true, -8, 100},
    MapCase{"the arrow's start y -2.4: 3.6/12*-300 = -90", false, -2.4, 260},
    MapCase{"far right: saturated at 2^30", true, 1e300, 1073741824 + 50},
    MapCase{"far below: -(2^30)", false, -1e300, 1073741824 + 350}));

TEST(Mapping, Glide06Viewport) {
    // columns 50..650, rows 50..400: the world origin at (350, 225)
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 50; nRight = 650; mTop = 50; mBottom = 400;
    EXPECT_EQ(xn(0), 350);
    EXPECT_EQ(ym(0), 225);
    // the first star, world (41/32767*20 - 10, 18467/32767*6) = (-9.975, 3.3815):
    // trunc(0.02503/20*600) = 0 -> 50; trunc(9.3815/12*-350) = -273 -> 127
    EXPECT_EQ(xn(41 / 32767.0 * 20 - 10), 50);
    EXPECT_EQ(ym(18467 / 32767.0 * 6), 127);
}

struct TruncCase {
    double v;
    int r;
};
class Trunc : public ::testing::TestWithParam<TruncCase> {};
TEST_P(Trunc, TowardZeroSaturated) { EXPECT_EQ(TruncPixel(GetParam().v), GetParam().r); }
INSTANTIATE_TEST_SUITE_P(Values, Trunc, ::testing::Values(
    TruncCase{2.9, 2}, TruncCase{-2.9, -2}, TruncCase{-0.5, 0}, TruncCase{1073741823.5, 1073741823},
    TruncCase{1073741824.0, 1073741824}, TruncCase{3e9, 1073741824}, TruncCase{-3e9, -1073741824},
    TruncCase{HUGE_VAL, 1073741824}, TruncCase{-HUGE_VAL, -1073741824}, TruncCase{NAN, -1073741824}));

// ---- figures ----
TEST(FigureStep, FirstPlacementOfTheArrow) {
    // From the origin to TrajA(0) = (-8, -2.4), no turn, scale 0.75:
    // P' = (-8, -2.4) + 0.75 P
    Point pts[7];
    for (int i = 0; i < 7; i++) pts[i] = ArrowModel[i];
    Point start = TrajA(0);
    EXPECT_EQ(start.x, -8.0);
    EXPECT_DOUBLE_EQ(start.y, -2.4);
    FigureStep(pts, 7, 0, 0, start.x, start.y, 0, 0.75, 0.75);
    const Point want[7] = {{-7.25, -2.4}, {-6.5, -2.4}, {-8, -0.9}, {-9.5, -2.4},
                           {-8.75, -2.4}, {-8.75, -3.9}, {-7.25, -3.9}};
    for (int i = 0; i < 7; i++) {
        EXPECT_NEAR(pts[i].x, want[i].x, 1e-12) << i;
        EXPECT_NEAR(pts[i].y, want[i].y, 1e-12) << i;
    }
}

TEST(FigureStep, TurnsAndScalesAboutTheOldAnchor) {
    // P' = (x2, y2) + k R(fi) (P - (x1, y1)); with fi = pi/2: (dx, dy) -> (-dy, dx)
    Point p[1] = {{3, 1}};
    FigureStep(p, 1, 1, 1, 5, -2, M_PI / 2, 2, 2);
    EXPECT_NEAR(p[0].x, 5.0, 1e-12);   // (2, 0) -> (0, 4)
    EXPECT_NEAR(p[0].y, 2.0, 1e-12);
}

TEST(FigureStep, PlaneTurnsByTheChangeOfHeading) {
    // net turn fi2 - fi1: nose at (x1 + 1, y1), heading 0.2 -> 0.5, turns by 0.3
    Point p[1] = {{2 + cos(0.2), 1 + sin(0.2)}};
    FigureStepTurned(p, 1, 2, 1, 2, 1, 0.2, 0.5, 1, 1);
    EXPECT_NEAR(p[0].x, 2 + cos(0.5), 1e-12);
    EXPECT_NEAR(p[0].y, 1 + sin(0.5), 1e-12);
}

TEST(Paths, StartsAndShapes) {
    // TrajA: vertex (0, 4) at t = 8; TrajP(0): u = -2.5, (-10 + 4 sin 2.5, 1 - 4 cos 2.5)
    EXPECT_DOUBLE_EQ(TrajA(8).y, 4.0);
    EXPECT_DOUBLE_EQ(TrajA(17).x, 9.0);
    EXPECT_NEAR(TrajP(0).x, -7.606, 1e-3);
    EXPECT_NEAR(TrajP(0).y, 4.205, 1e-3);
    EXPECT_NEAR(TrajP(11).x, 8.806, 1e-3);
    EXPECT_NEAR(TrajP(11).y, 3.408, 1e-3);
    EXPECT_DOUBLE_EQ(TrajB(0).x, 4.5);
    EXPECT_DOUBLE_EQ(TrajB(0).y, -4.5);
    EXPECT_DOUBLE_EQ(TrajS(0).x, 4.5);
    EXPECT_DOUBLE_EQ(TrajS(0).y, 4.5);
    EXPECT_NEAR(TrajS(5 * M_PI).x, 0.0, 1e-12);   // the sun on the horizon at t = 5 pi
    EXPECT_NEAR(TrajS(5 * M_PI).y, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(TrajC(0).x, -7.5);
    EXPECT_DOUBLE_EQ(TrajC(0).y, 4.0);
    EXPECT_DOUBLE_EQ(TrajM(0).x, -6.5);
    EXPECT_DOUBLE_EQ(TrajM(0).y, -3.0);
}

TEST(Arrow, ClampHoldsTheArrowAtTheRightEdge) {
    // dtA = 0.1: x = tA - 8 is 8.99999999999997 on tick 170 and would reach 9
    // on tick 171, where the clamp puts it at xRight - 1 and steps tA back.
    xLeft = -10; xRight = 10;
    dtA0 = 0.1;
    for (int i = 0; i < 7; i++) PtA0[i] = ArrowModel[i];
    RestartA();
    EXPECT_EQ(xA0, -8.0);
    for (int k = 1; k <= 170; k++) AdvanceA();
    EXPECT_LT(xA2, 9.0);
    EXPECT_GT(xA2, 8.9999);
    double t170 = tA;
    AdvanceA();
    EXPECT_EQ(xA2, 9.0);
    EXPECT_EQ(tA, t170);
    EXPECT_DOUBLE_EQ(yA2, TrajA(t170).y);
    EXPECT_NEAR(yA2, -4.1, 1e-9);
    AdvanceA();
    EXPECT_EQ(xA2, 9.0);
    EXPECT_EQ(tA, t170);
}

struct StepCase {
    double te, dt, step;
};
class TraceStepFloor : public ::testing::TestWithParam<StepCase> {};
TEST_P(TraceStepFloor, NeverFinerThanOne4096th) {
    // step = max(dt, te/4096): dt itself while te/dt <= 4096
    EXPECT_EQ(TraceStep(GetParam().te, GetParam().dt), GetParam().step);
}
INSTANTIATE_TEST_SUITE_P(Cases, TraceStepFloor, ::testing::Values(
    StepCase{0, 0.04, 0.04}, StepCase{0.11, 0.1089, 0.1089}, StepCase{10.5, 0.01, 0.01},
    StepCase{4096 * 0.25, 0.25, 0.25}, StepCase{4096, 0.5, 1.0},
    StepCase{11, 1e-9, 11.0 / 4096}, StepCase{4.598, 0, 4.598 / 4096}));

// ---- the sunset's colours ----
struct ColourCase {
    const char* what;
    COLORREF (*colour)(double);
    double t;
    int r, g, b;
};
class SunsetColours : public ::testing::TestWithParam<ColourCase> {};
TEST_P(SunsetColours, Truncated) {
    const ColourCase& c = GetParam();
    COLORREF v = c.colour(c.t);
    EXPECT_EQ(GetRValue(v), c.r) << c.what << " t=" << c.t;
    EXPECT_EQ(GetGValue(v), c.g) << c.what << " t=" << c.t;
    EXPECT_EQ(GetBValue(v), c.b) << c.what << " t=" << c.t;
}
// Sky (200 e^-0.004t², 255 e^-0.01t², same); Sea (0, 100/(0.1t+1), 230/(0.1t+1));
// sunlight (255 e^-0.1t, 155 e^-0.15t + 100/(0.1t+1), 230 (1-e^-0.2t)/(0.1t+1));
// cloud 255 e^-0.1t; moon 255 (1-e^-0.2t); stars 255 (1-e^-0.001t²)
INSTANTIATE_TEST_SUITE_P(Times, SunsetColours, ::testing::Values(
    ColourCase{"sky", SkyColour, 0, 200, 255, 255}, ColourCase{"sky", SkyColour, 10, 134, 93, 93},
    ColourCase{"sky", SkyColour, 20, 40, 4, 4},
    ColourCase{"sea", SeaColour, 0, 0, 100, 230}, ColourCase{"sea", SeaColour, 10, 0, 50, 115},
    ColourCase{"sea", SeaColour, 20, 0, 33, 76},
    ColourCase{"sunlight", SunLightColour, 0, 255, 255, 0},
    ColourCase{"sunlight", SunLightColour, 10, 93, 84, 99},
    ColourCase{"sunlight", SunLightColour, 20, 34, 41, 75},
    ColourCase{"cloud", CloudColour, 0, 255, 255, 255}, ColourCase{"cloud", CloudColour, 10, 93, 93, 93},
    ColourCase{"cloud", CloudColour, 20, 34, 34, 34}, ColourCase{"cloud", CloudColour, 1e6, 0, 0, 0},
    ColourCase{"moon", MoonColour, 0, 0, 0, 0}, ColourCase{"moon", MoonColour, 10, 220, 220, 220},
    ColourCase{"moon", MoonColour, 20, 250, 250, 250},
    ColourCase{"stars", StarColour, 0, 0, 0, 0}, ColourCase{"stars", StarColour, 10, 24, 24, 24},
    ColourCase{"stars", StarColour, 20, 84, 84, 84}));

}  // namespace
