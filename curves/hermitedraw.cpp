// hermitedraw.cpp - the picture of a Hermite curve: the segments, their end
// tangents and end points.
#include <stdio.h>

#include "hermite.h"
#include "lineview.h"
#include "marks.h"

static Point3D HermitePoint(double t) {
    Point3D P = {HermiteX(t), HermiteY(t), HermiteZ(t)};
    return P;
}

// The tangent at point index p, with the tangent at index d, as an arrow.
static void Tangent(HDC hdc, const double* hx, const double* hy, const double* hz,
                    int p, int d, int number) {
    Point3D P = {hx[p], hy[p], hz[p]};
    Point3D Tip = {hx[p] + 0.15 * hx[d], hy[p] + 0.15 * hy[d], hz[p] + 0.15 * hz[d]};
    char label[16];
    snprintf(label, sizeof label, "D%d", number);
    DrawVector(hdc, PixelX(P), PixelY(P), PixelX(Tip), PixelY(Tip),
               RGB(120, 120, 120), RGB(255, 255, 0), label);
}

static void EndPoint(HDC hdc, Point3D P, int number) {
    int sx = PixelX(P), sy = PixelY(P);
    FillCircle(hdc, sx, sy, 4, RGB(100, 255, 0));
    char label[16];
    int n = snprintf(label, sizeof label, "V%d", number);
    TextOutA(hdc, sx + 15, sy - 10, label, n);
}

void DrawHermiteCurve(HDC hdc, const double* hx, const double* hy, const double* hz, int segments) {
    LinePen(hdc, 2, RGB(100, 100, 255));
    for (int s = 0; s < segments; s++) {
        for (int j = 0; j < 4; j++) {
            SegmentX[j] = hx[4 * s + j];
            SegmentY[j] = hy[4 * s + j];
            SegmentZ[j] = hz[4 * s + j];
        }
        MoveTo3D(hdc, HermitePoint(0));
        for (int k = 1; k <= 90; k++) LineTo3D(hdc, HermitePoint(k * 0.011111111111111112));
        Tangent(hdc, hx, hy, hz, 4 * s, 4 * s + 2, 3 * s);
        Tangent(hdc, hx, hy, hz, 4 * s + 1, 4 * s + 3, 3 * s + 3);
    }
    // the end points after all segments, in the text colour the arrows left
    EndPoint(hdc, Point3D{hx[0], hy[0], hz[0]}, 0);
    for (int s = 0; s < segments; s++)
        EndPoint(hdc, Point3D{hx[4 * s + 1], hy[4 * s + 1], hz[4 * s + 1]}, 3 * s + 3);
}
