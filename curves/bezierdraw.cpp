// bezierdraw.cpp - the picture parts of the Bezier spline lines: control
// polygon, discs, the segments and the T and K arrows.
#include <stdio.h>

#include "bezier.h"
#include "lineview.h"
#include "marks.h"

// Draws Bezier geometry in pixels: the arrows and the curve evaluate CurrentSegment, which must be
// set first, while the control polygon and marks use the points passed in.
void DrawTK(HDC hdc, double t, double tLen, double kLen, COLORREF textColour,
            COLORREF penColour, const char* tLabel, const char* kLabel) {
    Point3D P = BezierPoint(t);
    int px = PixelX(P), py = PixelY(P);
    Point3D T = TangentTip(t, tLen);
    DrawVector(hdc, px, py, PixelX(T), PixelY(T), textColour, penColour, tLabel);
    Point3D K = CurvatureTip(t, kLen);
    DrawVector(hdc, px, py, PixelX(K), PixelY(K), textColour, RGB(255, 0, 0), kLabel);
}

void DrawControlPolygon(HDC hdc, const Point3D* points, int count) {
    // This pen stays selected on return, so later lines are white until another is chosen.
    // points[0] is read unconditionally, so count must be at least 1.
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
    // Draws in whatever pen hdc holds; t steps by 0.05, so k = 10 gives 0.5 and k = 20 ends the
    // curve at t = 1.
    MoveTo3D(hdc, BezierPoint(0));
    for (int k = 1; k <= 20; k++) LineTo3D(hdc, BezierPoint(k * 0.05));
}
