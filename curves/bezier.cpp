// bezier.cpp - Bezier segments, their derivatives and their T and K vectors.
#include "bezier.h"

#include <math.h>
#include <stdio.h>

#include "bases.h"
#include "lineview.h"
#include "marks.h"

const Point3D* CurrentSegment;

double BernsteinD1(int i, double t) {
    switch (i) {
    case 0: return -3 + 6 * t - 3 * t * t;
    case 1: return 3 - 12 * t + 9 * t * t;
    case 2: return 6 * t - 9 * t * t;
    case 3: return 3 * t * t;
    }
    return 0;
}

double BernsteinD2(int i, double t) {
    switch (i) {
    case 0: return 6 - 6 * t;
    case 1: return 18 * t - 12;
    case 2: return 6 - 18 * t;
    case 3: return 6 * t;
    }
    return 0;
}

// The sum over the four control points of the current segment, weighted by
// the basis B at t.
static Point3D Weighted(double (*B)(int, double), double t) {
    Point3D P = {0, 0, 0};
    for (int i = 0; i < 4; i++) {
        double w = B(i, t);
        P.x += w * CurrentSegment[i].x;
        P.y += w * CurrentSegment[i].y;
        P.z += w * CurrentSegment[i].z;
    }
    return P;
}

Point3D BezierPoint(double t) { return Weighted(Bernstein, t); }
Point3D BezierD1(double t) { return Weighted(BernsteinD1, t); }
Point3D BezierD2(double t) { return Weighted(BernsteinD2, t); }

void DrawTK(HDC hdc, double t, double tLen, double kLen, COLORREF textColour,
            COLORREF penColour, const char* tLabel, const char* kLabel) {
    Point3D P = BezierPoint(t);
    int px = PixelX(P), py = PixelY(P);
    Point3D D1 = BezierD1(t);
    double I = D1.x * D1.x + D1.y * D1.y + D1.z * D1.z;
    double J = sqrt(I);
    // the tangent: the unit tangent scaled to tLen
    Point3D T = {P.x + tLen * D1.x / J, P.y + tLen * D1.y / J, P.z + tLen * D1.z / J};
    DrawVector(hdc, px, py, PixelX(T), PixelY(T), textColour, penColour, tLabel);
    // the curvature vector (I D2 - S D1) / J^4 points to the centre of
    // curvature; its length is the curvature
    Point3D D2 = BezierD2(t);
    double S = D1.x * D2.x + D1.y * D2.y + D1.z * D2.z;
    Point3D K = {P.x + (I * D2.x - S * D1.x) * kLen / J / J / J / J,
                 P.y + (I * D2.y - S * D1.y) * kLen / J / J / J / J,
                 P.z + (I * D2.z - S * D1.z) * kLen / J / J / J / J};
    DrawVector(hdc, px, py, PixelX(K), PixelY(K), textColour, RGB(255, 0, 0), kLabel);
}

void DrawControlPolygon(HDC hdc, const Point3D* points, int count) {
    LinePen(hdc, 1, RGB(255, 255, 255));
    MoveTo3D(hdc, points[0]);
    for (int i = 1; i < count; i++) LineTo3D(hdc, points[i]);
}

void DrawControlMarks(HDC hdc, const Point3D* points, int count) {
    for (int i = 0; i < count; i++) {
        int sx = PixelX(points[i]), sy = PixelY(points[i]);
        FillCircle(hdc, sx, sy, 4, RGB(100, 255, 0));
        char label[16];
        int n = snprintf(label, sizeof label, "V%d", i);
        TextOutA(hdc, sx - 20, sy - 10, label, n);
    }
}

void DrawBezierSegment(HDC hdc) {
    MoveTo3D(hdc, BezierPoint(0));
    for (int k = 1; k <= 20; k++) LineTo3D(hdc, BezierPoint(k * 0.05));
}
