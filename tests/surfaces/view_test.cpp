// The 3D view: projection to pixels, box corners, header texts, the rotation
// controls and the cubic bases.
#include <float.h>
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "bases.h"
#include "mapping.h"
#include "view3d.h"

namespace {

// The surface viewers' view: world -4.5..4.5 squared on the pixels 175..475 by
// 75..375, box half-size 3.
void SurfaceView() {
    xLeft = -4.5; xRight = 4.5; yBottom = -4.5; yTop = 4.5;
    nLeft = 175; nRight = 475; mBottom = 375; mTop = 75;
    Xa = Ya = Za = 3.0;
    BoxCorners();
}

struct CornerCase {
    double fi, teta;
    int corner;
    int x, y;
};

// Pixel of corner P: column 175 + trunc((-sf*x + cf*y + 4.5) / 9 * 300), row
// 375 + trunc((-ct*cf*x - ct*sf*y + st*z + 4.5) / 9 * -300), with sf = sin(fi *
// 3.14159 / 180) and so on.
const CornerCase cornerCases[] = {
    // fi = 30, teta = 60: sf = 0.5, cf = 0.866, st = 0.866, ct = 0.5
    {30, 60, 0, 361, 379}, {30, 60, 1, 461, 294}, {30, 60, 2, 288, 244}, {30, 60, 3, 188, 330},
    {30, 60, 4, 361, 207}, {30, 60, 5, 461, 121}, {30, 60, 6, 288, 71}, {30, 60, 7, 188, 157},
    // teta = 90: ct = cos(pi'/2) = 1.3e-6 > 0 with pi' = 3.14159, which tips
    // the rows of corners 3, 4 and 7 (exactly 325 / 125 with full pi) down by one
    {30, 90, 0, 361, 326}, {30, 90, 1, 461, 325}, {30, 90, 2, 288, 325}, {30, 90, 3, 188, 326},
    {30, 90, 4, 361, 126}, {30, 90, 5, 461, 125}, {30, 90, 6, 288, 125}, {30, 90, 7, 188, 126},
    // fi = 0, teta = 0: straight down, x points down the screen, y to the right
    {0, 0, 0, 425, 325}, {0, 0, 1, 425, 125}, {0, 0, 2, 225, 125}, {0, 0, 3, 225, 325},
    {0, 0, 4, 425, 325}, {0, 0, 6, 225, 125},
    // fi = 30, teta = 180: from below
    {30, 180, 0, 361, 89}, {30, 180, 1, 461, 262}, {30, 180, 2, 288, 362}, {30, 180, 3, 188, 189},
    // fi = 390 is fi = 30 again
    {390, 60, 0, 361, 379}, {390, 60, 5, 461, 121}, {390, 60, 7, 188, 157},
    // fi = -20, teta = 130
    {-20, 130, 0, 453, 264}, {-20, 130, 1, 384, 383}, {-20, 130, 6, 196, 187}, {-20, 130, 7, 265, 67},
};

TEST(View, BoxCornerPixels) {
    SurfaceView();
    for (const CornerCase& c : cornerCases) {
        SetView(c.fi, c.teta);
        EXPECT_EQ(PixelX(Box[c.corner]), c.x) << "fi " << c.fi << " teta " << c.teta << " corner " << c.corner;
        EXPECT_EQ(PixelY(Box[c.corner]), c.y) << "fi " << c.fi << " teta " << c.teta << " corner " << c.corner;
    }
}

// The side view teta = 90 through SetView, ViewY and PixelY: with pi taken
// as 3.14159, cos(teta) is 1.3e-6, not 0, and the rows of corners 3, 4 and 7
// lie one below the rows that the full pi gives (worked out here).
TEST(View, SideViewRowsDependOnThePiConstant) {
    SurfaceView();
    SetView(30, 90);
    const double pi = 3.14159265358979323846, piShort = 3.14159;
    EXPECT_NEAR(costeta, 1.3268e-6, 1e-9);
    EXPECT_EQ(sinteta, sin(90 * piShort / 180));
    double sf = sin(30 * pi / 180), cf = cos(30 * pi / 180);
    double st = sin(90 * pi / 180), ct = cos(90 * pi / 180);
    const int corners[] = {3, 4, 7};
    const int fullPiRows[] = {325, 125, 125};
    for (int k = 0; k < 3; k++) {
        Point3D P = Box[corners[k]];
        double full = -ct * cf * P.x - ct * sf * P.y + st * P.z;
        EXPECT_EQ(ym(full), fullPiRows[k]) << corners[k];
        EXPECT_NE(ViewY(P.x, P.y, P.z), full) << corners[k];
        EXPECT_EQ(ym(ViewY(P.x, P.y, P.z)), fullPiRows[k] + 1) << corners[k];
        EXPECT_EQ(PixelY(P), fullPiRows[k] + 1) << corners[k];
    }
}

TEST(View, CornerOrder) {
    Xa = 1; Ya = 2; Za = 3;
    BoxCorners();
    const double expected[8][3] = {{1, 2, -3}, {-1, 2, -3}, {-1, -2, -3}, {1, -2, -3},
                                   {1, 2, 3},  {-1, 2, 3},  {-1, -2, 3},  {1, -2, 3}};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(Box[i].x, expected[i][0]);
        EXPECT_EQ(Box[i].y, expected[i][1]);
        EXPECT_EQ(Box[i].z, expected[i][2]);
    }
}

// The sines use pi = 3.14159: sin(3.14159) = 2.6536e-6, not 1e-16.
TEST(View, SinesUseTheFiveDecimalPi) {
    SetView(180, 90);
    EXPECT_NEAR(sinfi, 2.65358979335e-6, 1e-15);
    EXPECT_NEAR(cosfi, -1.0, 1e-11);
    EXPECT_NEAR(sinteta, 1.0, 1e-11);
    EXPECT_NEAR(costeta, 1.32679489668e-6, 1e-15);
}

// ViewX = -sf x + cf y, ViewY = -ct cf x - ct sf y + st z at fi = 30, teta = 60.
TEST(View, ProjectionFormulas) {
    SetView(30, 60);
    double sf = sin(30 * 3.14159 / 180), cf = cos(30 * 3.14159 / 180);
    double st = sin(60 * 3.14159 / 180), ct = cos(60 * 3.14159 / 180);
    EXPECT_DOUBLE_EQ(ViewX(1, 0), -sf);
    EXPECT_DOUBLE_EQ(ViewX(0, 1), cf);
    EXPECT_DOUBLE_EQ(ViewY(1, 0, 0), -ct * cf);
    EXPECT_DOUBLE_EQ(ViewY(0, 1, 0), -ct * sf);
    EXPECT_DOUBLE_EQ(ViewY(0, 0, 1), st);
}

// Looking straight down, the z axis and the box's verticals are single points.
TEST(View, TopViewCollapsesVerticals) {
    SurfaceView();
    SetView(30, 0);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(PixelX(Box[i]), PixelX(Box[i + 4]));
        EXPECT_EQ(PixelY(Box[i]), PixelY(Box[i + 4]));
    }
    Point3D zEnd = {0, 0, 4.5};
    EXPECT_EQ(PixelX(zEnd), 325);   // the origin's pixel
    EXPECT_EQ(PixelY(zEnd), 225);
}

// The curve viewers' view: world -3..3 on the same viewport, box half-size 2.
TEST(View, CurveViewerPixels) {
    xLeft = -3; xRight = 3; yBottom = -3; yTop = 3;
    nLeft = 175; nRight = 475; mTop = 75; mBottom = 375;
    Xa = Ya = Za = 2;
    BoxCorners();
    SetView(30, 60);
    EXPECT_EQ(PixelX(Box[1]), 461);   // (-2, 2, -2)
    EXPECT_EQ(PixelY(Box[1]), 294);
    EXPECT_EQ(PixelX(Box[4]), 361);   // (2, 2, 2)
    EXPECT_EQ(PixelY(Box[4]), 207);
    EXPECT_EQ(PixelY(Box[0]), 379);   // (2, 2, -2): below the viewport
    EXPECT_EQ(PixelY(Box[6]), 71);    // (-2, -2, 2): above it
    Point3D zEnd = {0, 0, 3};
    EXPECT_EQ(PixelX(zEnd), 325);
    EXPECT_EQ(PixelY(zEnd), 96);
}

// ---- header texts: formatted whole, the first 9 / 11 characters drawn ----
struct HeaderCase {
    double angle;
    const char* fi9;
    const char* teta11;
};

const HeaderCase headerCases[] = {
    {30, "fi =   30", "teta =   30"},
    {60, "fi =   60", "teta =   60"},
    {-20, "fi =  -20", "teta =  -20"},
    {430, "fi =  430", "teta =  430"},
    {-370, "fi = -370", "teta = -370"},
    {10000, "fi = 1000", "teta = 1000"},
    {-1000, "fi = -100", "teta = -100"},
};

TEST(Header, CutTexts) {
    char buffer[HEADER_BUFFER];
    for (const HeaderCase& c : headerCases) {
        FormatFi(buffer, c.angle);
        EXPECT_EQ(std::string(buffer, 9), c.fi9);
        FormatTeta(buffer, c.angle);
        EXPECT_EQ(std::string(buffer, 11), c.teta11);
    }
}

// The largest doubles have 309 digits: the buffer holds the whole text.
TEST(Header, BufferHoldsAnyDouble) {
    char buffer[HEADER_BUFFER];
    FormatTeta(buffer, -DBL_MAX);
    EXPECT_EQ(strlen(buffer), strlen("teta = -") + 309);
    EXPECT_EQ(std::string(buffer, 11), "teta = -179");
    FormatFi(buffer, DBL_MAX);
    EXPECT_EQ(strlen(buffer), strlen("fi = ") + 309);
    EXPECT_EQ(buffer[strlen(buffer) - 1], '8');   // ...858368
}

// ---- rotation ----
void ResetAngles() {
    fi = 30;
    teta = 60;
    Drag = Moved = 0;
}

struct KeyCase {
    WPARAM key;
    int handled;
    double fi, teta;
};

TEST(Rotation, ArrowKeys) {
    const KeyCase cases[] = {
        {VK_LEFT, 1, 40, 60}, {VK_RIGHT, 1, 20, 60}, {VK_UP, 1, 30, 70}, {VK_DOWN, 1, 30, 50},
        {VK_SPACE, 0, 30, 60}, {'A', 0, 30, 60}, {VK_HOME, 0, 30, 60},
    };
    for (const KeyCase& c : cases) {
        ResetAngles();
        EXPECT_EQ(TurnByKey(c.key), c.handled);
        EXPECT_EQ(fi, c.fi);
        EXPECT_EQ(teta, c.teta);
    }
}

TEST(Rotation, AnglesAreNeverWrapped) {
    ResetAngles();
    for (int i = 0; i < 40; i++) TurnByKey(VK_LEFT);
    EXPECT_EQ(fi, 430);
    ResetAngles();
    for (int i = 0; i < 40; i++) TurnByKey(VK_RIGHT);
    EXPECT_EQ(fi, -370);
}

// A drag of 20 pixels right and 30 down turns the view like 2 Right and 3 Down keys.
TEST(Rotation, DragEqualsKeys) {
    ResetAngles();
    MouseStart(200, 150);
    for (int k = 1; k <= 10; k++) MouseDrag(200 + 2 * k, 150 + 3 * k);
    MouseEnd();
    double dragFi = fi, dragTeta = teta;
    ResetAngles();
    TurnByKey(VK_RIGHT); TurnByKey(VK_RIGHT);
    TurnByKey(VK_DOWN); TurnByKey(VK_DOWN); TurnByKey(VK_DOWN);
    EXPECT_EQ(dragFi, fi);
    EXPECT_EQ(dragTeta, teta);
}

TEST(Rotation, DragSteps) {
    ResetAngles();
    MouseDrag(10, 10);   // no button: nothing
    EXPECT_EQ(fi, 30);
    MouseStart(100, 100);
    EXPECT_EQ(Drag, 1);
    EXPECT_EQ(Moved, 0);
    MouseDrag(101, 100);   // one pixel right: fi - 1
    EXPECT_EQ(fi, 29);
    MouseDrag(101, 99);    // one pixel up: teta + 1
    EXPECT_EQ(teta, 61);
    EXPECT_EQ(Moved, 1);
    EXPECT_EQ(fiStart, 29);
    EXPECT_EQ(tetaStart, 61);
    MouseEnd();
    EXPECT_EQ(Drag, 0);
    EXPECT_EQ(Moved, 0);
    MouseDrag(0, 0);
    EXPECT_EQ(fi, 29);
}

// Press and release without moving: nothing changes.
TEST(Rotation, ClickWithoutMove) {
    ResetAngles();
    MouseStart(50, 60);
    MouseEnd();
    EXPECT_EQ(fi, 30);
    EXPECT_EQ(teta, 60);
    EXPECT_EQ(Drag, 0);
}

// A release outside the window never arrives: the next move over the window
// turns the view by the whole way from the last position seen.
TEST(Rotation, DragGoesOnAfterReleaseOutside) {
    ResetAngles();
    MouseStart(300, 200);
    MouseDrag(640, 200);   // last position inside
    EXPECT_EQ(fi, 30 - 340);
    MouseDrag(100, 250);   // back in, no button
    EXPECT_EQ(fi, 30 - 340 + 540);
    EXPECT_EQ(teta, 60 - 50);
    EXPECT_EQ(Drag, 1);
}

// ---- cubic bases ----
struct BasisCase {
    double t;
    double w[4];
};

TEST(Bases, Bernstein) {
    // (1-t)^3, 3t(1-t)^2, 3t^2(1-t), t^3
    const BasisCase cases[] = {
        {0, {1, 0, 0, 0}}, {1, {0, 0, 0, 1}}, {0.5, {0.125, 0.375, 0.375, 0.125}},
        {0.25, {27.0 / 64, 27.0 / 64, 9.0 / 64, 1.0 / 64}},
    };
    for (const BasisCase& c : cases)
        for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(Bernstein(i, c.t), c.w[i]) << c.t << " " << i;
}

TEST(Bases, CubicBasis) {
    // (1-3t+3t^2-t^3)/6, (4-6t^2+3t^3)/6, (1+3t+3t^2-3t^3)/6, t^3/6
    const BasisCase cases[] = {
        {0, {1.0 / 6, 4.0 / 6, 1.0 / 6, 0}}, {1, {0, 1.0 / 6, 4.0 / 6, 1.0 / 6}},
        {0.5, {1.0 / 48, 23.0 / 48, 23.0 / 48, 1.0 / 48}},
    };
    for (const BasisCase& c : cases)
        for (int i = 0; i < 4; i++) EXPECT_NEAR(CubicBasis(i, c.t), c.w[i], 1e-15) << c.t << " " << i;
}

TEST(Bases, WeightsSumToOne) {
    for (int k = 0; k <= 20; k++) {
        double t = k / 20.0;
        double b = 0, c = 0;
        for (int i = 0; i < 4; i++) {
            b += Bernstein(i, t);
            c += CubicBasis(i, t);
        }
        EXPECT_NEAR(b, 1, 1e-15);
        EXPECT_NEAR(c, 1, 1e-15);
    }
}

}  // namespace
