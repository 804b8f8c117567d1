// patchdraw.cpp - what the spline surface viewers draw with the patch:
// boundary curves, the test curve, control nets and coloured patches.
#include "patch.h"

// Strokes the patch's four edges in the pen that hdc holds, each as nine chords through ten
// samples at n / 9. SurfacePoint reads PatchPts, so the control points must be in place first.
void DrawBoundaryCurves(HDC hdc) {
    // along u, at v = 0 and v = 1
    for (int k = 0; k < 2; k++) {
        double v = (double)k / (2 - 1);
        MoveTo3D(hdc, SurfacePoint(0, v));
        for (int n = 1; n < 10; n++) LineTo3D(hdc, SurfacePoint((double)n / (10 - 1), v));
    }
    // along v, at u = 0 and u = 1
    for (int k = 0; k < 2; k++) {
        double u = (double)k / (2 - 1);
        MoveTo3D(hdc, SurfacePoint(u, 0));
        for (int n = 1; n < 10; n++) LineTo3D(hdc, SurfacePoint(u, (double)n / (10 - 1)));
    }
}

// Joins the 100 parameter pairs with 99 chords; MakeTestCurve must have filled uCurve and vCurve
// beforehand.
void DrawTestCurve(HDC hdc) {
    MoveTo3D(hdc, SurfacePoint(uCurve[0], vCurve[0]));
    for (int k = 1; k < 100; k++) LineTo3D(hdc, SurfacePoint(uCurve[k], vCurve[k]));
}

// The grid is flat and row by row, so columns is the full row length, not the drawn width; both
// ranges are inclusive. With 6 columns, r0 = 1 and c0 = 1 start at element 7.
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

// Overwrites PatchPts for each window, so the last one stays there afterwards. The grid needs step
// + 4 rows and step * (windows - 1) + 4 columns: 5 and 6 for three windows at step 1.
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
            // The pen must leave the DC before it can be deleted.
            SelectObject(hdc, old);
            DeleteObject(pen);
        }
}

// Draws whatever PatchPts holds, without loading it.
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
    // Here old is still the caller's pen, so this frees all three for deletion.
    SelectObject(hdc, old);
    DeleteObject(yellow);
    DeleteObject(blue);
    DeleteObject(white);
}
