// patchmath.cpp - the bicubic patch over PatchPts, compiled against the
// basis that PATCH_BASIS names (Bernstein or CubicBasis), and the control
// points and test curve of the spline surfaces.
#include <math.h>

#include "bases.h"
#include "patch.h"

#ifndef PATCH_BASIS
#error "PATCH_BASIS must name the patch's basis: Bernstein or CubicBasis"
#endif

Point3D PatchPts[4][4];

double uCurve[100];

double vCurve[100];

Point3D SurfacePoint(double u, double v) {
    double Bu[4], Bv[4];
    for (int i = 0; i < 4; i++) {
        Bu[i] = PATCH_BASIS(i, u);
        Bv[i] = PATCH_BASIS(i, v);
    }
    Point3D P = {0, 0, 0};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            P.x += Bu[i] * Bv[j] * PatchPts[i][j].x;
            P.y += Bu[i] * Bv[j] * PatchPts[i][j].y;
            P.z += Bu[i] * Bv[j] * PatchPts[i][j].z;
        }
    return P;
}

Point3D SphereGridPoint(double r, double fiDeg, double tetaDeg) {
    const double c = 3.14159 / 180;
    Point3D P;
    P.x = r * sin(c * tetaDeg) * cos(c * fiDeg);
    P.y = r * sin(c * tetaDeg) * sin(c * fiDeg);
    P.z = r * cos(c * tetaDeg);
    return P;
}

void MakeTestCurve() {
    for (int k = 0; k < 100; k++) {
        double t = k * (6.28 / 99);                     // 0 to 6.28, just short of a full turn
        double rho = (0.5 * cos(4 * t)) * cos(4 * t);   // the petals: 0.5 cos^2(4t)
        uCurve[k] = cos(t) * rho + 0.5;
        vCurve[k] = sin(t) * rho + 0.5;
    }
}

Point3D Extrapolate(Point3D A, Point3D B) {
    Point3D P = {2 * A.x - B.x, 2 * A.y - B.y, 2 * A.z - B.z};
    return P;
}

COLORREF PatchColour(int ip, int jp) {
    return RGB((255 - 100 * ip) & 0xff, (255 - 100 * jp) & 0xff, (100 * ip) & 0xff);
}

void MakeElementaryPatch(double fi0, double fi1, double teta0, double teta1, double r) {
    double fiStep = (fi1 - fi0) / (4 - 1);
    double tetaStep = (teta1 - teta0) / (4 - 1);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            PatchPts[i][j] = SphereGridPoint(r, fi0 + i * fiStep, teta0 + j * tetaStep);
    MakeTestCurve();
}
