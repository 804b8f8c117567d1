// The bicubic patch, compiled once against each basis (PATCH_IS_BEZIER says
// which), the test curve, the control points on the sphere and the colours of
// the composite surfaces' patches.
#include <gtest/gtest.h>
#include <math.h>

#include "bases.h"
#include "patch.h"

namespace {

// An uneven net, so that no symmetry hides a wrong index.
void UnevenNet() {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            PatchPts[i][j] = {i + 0.1 * j * j, j - 0.3 * i, 0.7 * i * j + 0.05 * i * i};
}

#if PATCH_IS_BEZIER
// A Bezier patch passes through its four corner control points.
TEST(Patch, BezierCorners) {
    UnevenNet();
    const struct { double u, v; int i, j; } corners[] = {{0, 0, 0, 0}, {0, 1, 0, 3}, {1, 0, 3, 0}, {1, 1, 3, 3}};
    for (const auto& c : corners) {
        Point3D P = SurfacePoint(c.u, c.v);
        EXPECT_EQ(P.x, PatchPts[c.i][c.j].x);
        EXPECT_EQ(P.y, PatchPts[c.i][c.j].y);
        EXPECT_EQ(P.z, PatchPts[c.i][c.j].z);
    }
}

// Its boundary at v = 0 is the Bezier curve of the column PatchPts[.][0].
TEST(Patch, BezierBoundaryIsBezierCurve) {
    UnevenNet();
    double u = 0.3;
    double x = 0;
    for (int i = 0; i < 4; i++) x += Bernstein(i, u) * PatchPts[i][0].x;
    EXPECT_NEAR(SurfacePoint(u, 0).x, x, 1e-14);
}
#else
// A B-spline patch's corner (0, 0) is the mean of the upper-left 3 x 3 block
// with the weights (1, 4, 1) x (1, 4, 1) / 36.
TEST(Patch, BSplineCorner) {
    UnevenNet();
    const double w[3] = {1, 4, 1};
    Point3D M = {0, 0, 0};
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            M.x += w[i] * w[j] * PatchPts[i][j].x / 36;
            M.y += w[i] * w[j] * PatchPts[i][j].y / 36;
            M.z += w[i] * w[j] * PatchPts[i][j].z / 36;
        }
    Point3D P = SurfacePoint(0, 0);
    EXPECT_NEAR(P.x, M.x, 1e-14);
    EXPECT_NEAR(P.y, M.y, 1e-14);
    EXPECT_NEAR(P.z, M.z, 1e-14);
}

// With the first row and column made by 2 P1 - P2, the patch starts at the
// net's point [1][1]: the weights 1/6, 4/6, 1/6 of t = 0 meet at P1.
TEST(Patch, ExtrapolatedBorderStartsAtInnerPoint) {
    UnevenNet();
    for (int j = 1; j < 4; j++) PatchPts[0][j] = Extrapolate(PatchPts[1][j], PatchPts[2][j]);
    for (int i = 0; i < 4; i++) PatchPts[i][0] = Extrapolate(PatchPts[i][1], PatchPts[i][2]);
    Point3D P = SurfacePoint(0, 0);
    EXPECT_NEAR(P.x, PatchPts[1][1].x, 1e-14);
    EXPECT_NEAR(P.y, PatchPts[1][1].y, 1e-14);
    EXPECT_NEAR(P.z, PatchPts[1][1].z, 1e-14);
}
#endif

// Both bases reproduce a constant net.
TEST(Patch, ConstantNet) {
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) PatchPts[i][j] = {1.5, -2, 0.25};
    Point3D P = SurfacePoint(0.37, 0.81);
    EXPECT_NEAR(P.x, 1.5, 1e-14);
    EXPECT_NEAR(P.y, -2, 1e-14);
    EXPECT_NEAR(P.z, 0.25, 1e-14);
}

// t = k * 6.28 / 99, rho = 0.5 cos^2(4t), u = cos t rho + 0.5, v = sin t rho + 0.5.
TEST(Patch, TestCurve) {
    MakeTestCurve();
    EXPECT_EQ(uCurve[0], 1.0);
    EXPECT_EQ(vCurve[0], 0.5);
    for (int k = 0; k < 100; k++) {
        EXPECT_GE(uCurve[k], 0.0);
        EXPECT_LE(uCurve[k], 1.0);
        EXPECT_GE(vCurve[k], 0.0);
        EXPECT_LE(vCurve[k], 1.0);
    }
    // the last point lies within 0.002 of the first
    EXPECT_LT(fabs(uCurve[99] - uCurve[0]) + fabs(vCurve[99] - vCurve[0]), 0.002);
    // k = 33: t = 2.0933, cos 4t = -0.4977; rho = 0.12386
    double t = 33 * 0.06343434343434344;
    double rho = 0.5 * cos(4 * t) * cos(4 * t);
    EXPECT_NEAR(uCurve[33], cos(t) * rho + 0.5, 1e-15);
    EXPECT_NEAR(vCurve[33], sin(t) * rho + 0.5, 1e-15);
}

// (r sin(c teta) cos(c fi), r sin(c teta) sin(c fi), r cos(c teta)), c = 3.14159 / 180.
TEST(Patch, SphereGridPoint) {
    Point3D P = SphereGridPoint(4, 0, 90);
    EXPECT_NEAR(P.x, 4, 1e-10);
    EXPECT_EQ(P.y, 0);
    EXPECT_NEAR(P.z, 5.3072e-6, 1e-9);   // 4 cos(1.5707950) = 4 * 1.3268e-6
    P = SphereGridPoint(3, 90, 0);
    EXPECT_NEAR(P.x, 0, 1e-12);
    EXPECT_EQ(P.z, 3);
    P = SphereGridPoint(3, 45, 60);
    EXPECT_NEAR(P.x, 3 * 0.8660254 * 0.7071068, 1e-5);
    EXPECT_NEAR(P.z, 1.5, 1e-5);
}

// Red 255 - 100 ip, green 255 - 100 jp, blue 100 ip, each kept to 8 bits.
TEST(Patch, PatchColours) {
    const int red[12] = {255, 155, 55, 211, 111, 11, 167, 67, 223, 123, 23, 179};
    const int blue[12] = {0, 100, 200, 44, 144, 244, 88, 188, 32, 132, 232, 76};
    for (int ip = 0; ip < 12; ip++) {
        EXPECT_EQ(PatchColour(ip, 0), RGB(red[ip], 255, blue[ip])) << ip;
        EXPECT_EQ(PatchColour(ip, 1), RGB(red[ip], 155, blue[ip])) << ip;
    }
}

}  // namespace
