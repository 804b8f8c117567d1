// patch.cpp - the bicubic patch and the spline surfaces' drawing, compiled
// against the basis that PATCH_BASIS names (Bernstein or CubicBasis).
#include "patch.h"

#include <math.h>

#include "bases.h"

#ifndef PATCH_BASIS
#error "PATCH_BASIS must name the patch's basis: Bernstein or CubicBasis"
#endif

Point3D PatchPts[4][4];
double uCurve[100];
double vCurve[100];

// Tensor product: the weight of PatchPts[i][j] is Bu[i] * Bv[j], so eight basis values serve all
// 16 points. At u = 0 Bernstein gives the weights 1, 0, 0, 0 and CubicBasis gives 1/6, 4/6, 1/6,
// 0, which is why only the Bezier patch touches its corner points.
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
        // The square keeps rho between 0 and 0.5, so both coordinates stay within [0, 1], where
        // the patch is defined; k = 0 gives (1, 0.5).
        double rho = (0.5 * cos(4 * t)) * cos(4 * t);   // the petals: 0.5 cos^2(4t)
        uCurve[k] = cos(t) * rho + 0.5;
        vCurve[k] = sin(t) * rho + 0.5;
    }
}

void DrawBoundaryCurves(HDC hdc) {
    // along u, at v = 0 and v = 1
    for (int k = 0; k < 2; k++) {
        double v = (double)k / (2 - 1);
        MoveTo3D(hdc, SurfacePoint(0, v));
        // The cast prevents integer division, which would give 0 for every n below 9. At n = 9 the
        // parameter is exactly 1, so the boundary curves meet at the corners.
        for (int n = 1; n < 10; n++) LineTo3D(hdc, SurfacePoint((double)n / (10 - 1), v));
    }
    // along v, at u = 0 and u = 1
    for (int k = 0; k < 2; k++) {
        double u = (double)k / (2 - 1);
        MoveTo3D(hdc, SurfacePoint(u, 0));
        for (int n = 1; n < 10; n++) LineTo3D(hdc, SurfacePoint(u, (double)n / (10 - 1)));
    }
}

void DrawTestCurve(HDC hdc) {
    MoveTo3D(hdc, SurfacePoint(uCurve[0], vCurve[0]));
    for (int k = 1; k < 100; k++) LineTo3D(hdc, SurfacePoint(uCurve[k], vCurve[k]));
}

// Point (r, c) lies at grid[r * columns + c], so columns must be the full row length of the array
// even when c0 to c1 covers only part of it.
void DrawNet(HDC hdc, const Point3D* grid, int columns, int r0, int r1, int c0, int c1) {
    for (int c = c0; c <= c1; c++) {
        MoveTo3D(hdc, grid[r0 * columns + c]);
        for (int r = r0 + 1; r <= r1; r++) LineTo3D(hdc, grid[r * columns + c]);
    }
    for (int r = r0; r <= r1; r++) {
        MoveTo3D(hdc, grid[r * columns + c0]);
        for (int c = c0 + 1; c <= c1; c++) LineTo3D(hdc, grid[r * columns + c]);
    }
}

void DrawControlNet(HDC hdc, const Point3D* grid, int columns, int r0, int r1, int c0, int c1) {
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN old = (HPEN)SelectObject(hdc, white);
    DrawNet(hdc, grid, columns, r0, r1, c0, c1);
    SelectObject(hdc, old);
    DeleteObject(white);
}

// With the control points 2A - B, A, B, the segment starts at ((2A - B) + 4A + B) / 6 = A.
Point3D Extrapolate(Point3D A, Point3D B) {
    Point3D P = {2 * A.x - B.x, 2 * A.y - B.y, 2 * A.z - B.z};
    return P;
}

COLORREF PatchColour(int ip, int jp) {
    // For ip = 3, red is 255 - 300 = -45, which wraps to 211, and blue is 300, which wraps to 44.
    return RGB((255 - 100 * ip) & 0xff, (255 - 100 * jp) & 0xff, (100 * ip) & 0xff);
}

// Each window is copied into PatchPts, the net that SurfacePoint reads, so the last window stays
// there afterwards. The grid needs step + 4 rows and step * (windows - 1) + 4 columns: with step 3
// and 6 windows that is 7 by 19, and neighbouring windows share one row or column.
void DrawPatchWindows(HDC hdc, const Point3D* grid, int columns, int windows, int step) {
    for (int jp = 0; jp < 2; jp++)
        for (int ip = 0; ip < windows; ip++) {
            // this patch's 4 x 4 window of the grid
            for (int a = 0; a < 4; a++)
                for (int b = 0; b < 4; b++)
                    PatchPts[a][b] = grid[(step * jp + a) * columns + step * ip + b];
            HPEN pen = CreatePen(PS_SOLID, 1, PatchColour(ip, jp));
            HPEN old = (HPEN)SelectObject(hdc, pen);
            DrawBoundaryCurves(hdc);
            DrawTestCurve(hdc);
            SelectObject(hdc, old);
            DeleteObject(pen);
        }
}

void DrawElementarySurface(HDC hdc) {
    HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HPEN old = (HPEN)SelectObject(hdc, yellow);
    DrawBoundaryCurves(hdc);
    HPEN blue = CreatePen(PS_SOLID, 1, RGB(100, 100, 255));
    SelectObject(hdc, blue);
    DrawTestCurve(hdc);
    // the control net last, over the surface
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(hdc, white);
    DrawNet(hdc, &PatchPts[0][0], 4, 0, 3, 0, 3);
    // The original pen goes back before the three deletions, since white is still selected here.
    SelectObject(hdc, old);
    DeleteObject(yellow);
    DeleteObject(blue);
    DeleteObject(white);
}

void MakeElementaryPatch(double fi0, double fi1, double teta0, double teta1, double r) {
    // Four points span three intervals: 0 to 90 degrees gives 0, 30, 60 and 90.
    double fiStep = (fi1 - fi0) / (4 - 1);
    double tetaStep = (teta1 - teta0) / (4 - 1);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            PatchPts[i][j] = SphereGridPoint(r, fi0 + i * fiStep, teta0 + j * tetaStep);
    MakeTestCurve();
}
