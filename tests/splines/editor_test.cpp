// Catching and dragging control points, and the inverse mapping, on the
// editors' shared handlers (the picture itself is stubbed here).
#include <gtest/gtest.h>

#include <cmath>

#include "editor.h"

Point Pt[31];
static int redraws = 0;
void RedrawSpline(HWND) { redraws++; }
void MakeSpline(HWND) {}
void SplineCommand(HWND, int) {}

namespace {

// The editors' mapping: world -10..10 x -6..6 on a 720 x 520 client area.
void Viewport(int w, int h) {
    xLeft = -10.0; xRight = 10.0; yBottom = -6.0; yTop = 6.0;
    nLeft = 0; nRight = w; mTop = 0; mBottom = h;
}

// nx(n) = (n - nLeft)(xRight - xLeft)/(nRight - nLeft) + xLeft, my likewise.
double NX(int n) { return (double)(n - 0) * 20.0 / 720.0 + -10.0; }
double MY(int m) { return (double)(m - 520) * 12.0 / (0.0 - 520.0) + -6.0; }

TEST(Editor, InverseMapping) {
    Viewport(720, 520);
    for (int n : {0, 1, 180, 359, 360, 719, 720}) EXPECT_EQ(nx(n), NX(n)) << n;
    for (int m : {0, 1, 130, 260, 519, 520}) EXPECT_EQ(my(m), MY(m)) << m;
    EXPECT_EQ(nx(360), 0.0);
    EXPECT_EQ(my(260), 0.0);
}

// (-5, 3) lies at pixel (180, 130): (5 / 20) 720 = 180, (9 / 12)(0 - 520) + 520 = 130.
TEST(Editor, CatchWithinTaxicabDistanceBelowTen) {
    struct Case { int x, y; bool caught; };
    const Case cases[] = {
        {189, 130, true}, {190, 130, false}, {171, 130, true}, {170, 130, false},
        {185, 134, true}, {185, 135, false}, {180, 121, true}, {180, 140, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Viewport(720, 520);
        nPt = 2;
        Pt[0] = Point{-5.0, 3.0};
        Pt[1] = Point{8.0, -5.0};   // far away
        Spline_OnCreate(nullptr);
        Spline_OnLButtonDown();
        redraws = 0;
        Spline_OnMouseMove(nullptr, c.x, c.y);
        EXPECT_EQ(bCaptured, c.caught ? 1 : 0);
        EXPECT_EQ(redraws, c.caught ? 1 : 0);
        if (c.caught) {
            EXPECT_EQ(iCaptured, 0);
            EXPECT_EQ(Pt[0].x, NX(c.x));   // the point is the inverse image of the cursor
            EXPECT_EQ(Pt[0].y, MY(c.y));
        } else {
            EXPECT_EQ(Pt[0].x, -5.0);
        }
        Spline_OnLButtonUp();
        EXPECT_EQ(bCaptured, 0);
    }
}

TEST(Editor, HighestIndexWinsAndTheCaughtPointFollows) {
    Viewport(720, 520);
    nPt = 3;
    Pt[0] = Point{-5.0, 3.0};
    Pt[1] = Point{-5.0, 3.0};
    Pt[2] = Point{0.0, 0.0};   // (360, 260), out of reach
    Spline_OnCreate(nullptr);
    Spline_OnLButtonDown();
    Spline_OnMouseMove(nullptr, 183, 131);
    EXPECT_EQ(iCaptured, 1);
    Spline_OnMouseMove(nullptr, 400, 300);   // now far from every point: it still follows
    EXPECT_EQ(Pt[1].x, NX(400));
    EXPECT_EQ(Pt[1].y, MY(300));
    EXPECT_EQ(Pt[0].x, -5.0);
    Spline_OnLButtonUp();
}

TEST(Editor, NothingWithoutTheButtonOrWithAnEmptyViewport) {
    Viewport(720, 520);
    nPt = 1;
    Pt[0] = Point{-5.0, 3.0};
    Spline_OnCreate(nullptr);
    redraws = 0;
    Spline_OnMouseMove(nullptr, 180, 130);   // button up: nothing caught
    EXPECT_EQ(bCaptured, 0);
    // A curve made while the client area was empty: the inverse mapping would
    // divide by zero, so the mouse is not followed.
    Viewport(0, 0);
    Spline_OnLButtonDown();
    bCaptured = 1;
    iCaptured = 0;
    Spline_OnMouseMove(nullptr, 5, 5);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(Pt[0].x, -5.0);
    EXPECT_EQ(Pt[0].y, 3.0);
    Spline_OnLButtonUp();
}

}  // namespace
