// The window values of one curve viewer (compiled with its source; PROGRAM
// names it): class, style, brush, icon, position, size, WinMain's result, the
// exact title and where its axes start.
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <string>

#include "frame.h"
#include "lineview.h"

#if STRAND01
// strand01's own routines.
extern double NodeX[13], NodeY[13], NodeZ[13];
Point3D SourceCurve(double t);
double LagrangeBasis(int n, int i, double t);
Point3D LagrangePoint(int n, double t);
#endif

namespace {

struct TitleCase {
    const char* program;
    const char* title;
    double axisBack;   // x and y axes start at -Xa / axisBack
};

// "Drumlin", 11 blanks, the caption, 5 blanks, "rotation  by  mouse  and
// keyboard (arrows)"; the Bezier captions have 10 blanks after "SplineLine,"
// and 2 after "T - tangent vector,".
const TitleCase titles[] = {
    {"strand01", "Drumlin           Interpolation Line     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand02", "Drumlin           Elementary Hermit Curve     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand03", "Drumlin           Compound Hermit Curve     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand04", "Drumlin           Elementary Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)", 3},
    {"strand05", "Drumlin           Compound Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)", 3},
};

TEST(CurveFrame, WindowValues) {
    EXPECT_STREQ(mainFrame.className, "LineClass");
    EXPECT_EQ(mainFrame.classStyle, (UINT)(CS_HREDRAW | CS_VREDRAW));
    EXPECT_FALSE(mainFrame.ownIcon);   // the system's application icon
    EXPECT_EQ(mainFrame.backgroundBrush, LTGRAY_BRUSH);
    EXPECT_EQ(mainFrame.menuName, nullptr);
    EXPECT_EQ(mainFrame.windowProc, &MainWindowProc);
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(mainFrame.x, 100);
    EXPECT_EQ(mainFrame.y, 50);
    EXPECT_EQ(mainFrame.width, 650);
    EXPECT_EQ(mainFrame.height, 500);
    EXPECT_TRUE(mainFrame.quitCode);   // WinMain returns the quit message's code
    EXPECT_EQ(mainFrame.instance, nullptr);   // no instance handle kept in a global
    EXPECT_NE(lineScene.DrawPicture, nullptr);
}

TEST(CurveFrame, TitleAndAxes) {
    const TitleCase* expected = nullptr;
    for (const TitleCase& t : titles)
        if (strcmp(t.program, PROGRAM) == 0) expected = &t;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(mainFrame.title), expected->title);
    EXPECT_EQ(lineScene.axisBack, expected->axisBack);
}

#if STRAND01

// The Lagrange polynomial through the 13 nodes r at t = r / 12 of the source
// curve (-5u, 2 exp(-60 u^2), 5u), u = t - 0.5, worked out here in long double.
long double Interpolated(int axis, long double t) {
    long double sum = 0;
    for (int i = 0; i < 13; i++) {
        long double u = i / 12.0L - 0.5L, node = axis == 0 ? -5 * u : axis == 1 ? 2 * std::exp(-60 * u * u) : 5 * u;
        long double w = 1;
        for (int j = 0; j < 13; j++)
            if (j != i) w *= (t - j) / (long double)(i - j);
        sum += w * node;
    }
    return sum;
}

TEST(Lagrange, BasisAndCurveThroughTheNodes) {
    for (int r = 0; r <= 12; r++) {
        Point3D S = SourceCurve(r * (1.0 / 12));
        NodeX[r] = S.x;
        NodeY[r] = S.y;
        NodeZ[r] = S.z;
    }
    // the basis: 1 at its own node, 0 at the others
    for (int i = 0; i < 13; i++)
        for (int r = 0; r < 13; r++) EXPECT_EQ(LagrangeBasis(13, i, r), i == r ? 1.0 : 0.0) << i << " at " << r;
    // basis 0 at t = 0.5: prod (0.5 - j) / prod (0 - j), j = 1..12
    long double w0 = 1;
    for (int j = 1; j < 13; j++) w0 *= (0.5L - j) / (0.0L - j);
    EXPECT_NEAR(LagrangeBasis(13, 0, 0.5), (double)w0, 1e-12);
    // the curve: y about -1.32 at t = 0.5 and 11.5, lowest sample about -1.75 at
    // t = 4/15, x and z on the source line
    const double ts[] = {0.5, 11.5, 4.0 / 15, 6, 7.3};
    for (double t : ts) {
        Point3D P = LagrangePoint(13, t);
        EXPECT_NEAR(P.x, (double)Interpolated(0, t), 1e-9) << t;
        EXPECT_NEAR(P.y, (double)Interpolated(1, t), 1e-9) << t;
        EXPECT_NEAR(P.z, (double)Interpolated(2, t), 1e-9) << t;
        EXPECT_NEAR(P.x, 2.5 - 5 * t / 12, 1e-9) << t;
    }
    EXPECT_NEAR(LagrangePoint(13, 0.5).y, -1.32, 0.01);
    EXPECT_NEAR(LagrangePoint(13, 11.5).y, -1.32, 0.01);
    EXPECT_NEAR(LagrangePoint(13, 4.0 / 15).y, -1.75, 0.01);
    for (int r = 0; r <= 12; r++) EXPECT_NEAR(LagrangePoint(13, r).y, NodeY[r], 1e-12) << r;
}
#endif

}  // namespace
