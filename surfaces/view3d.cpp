// view3d.cpp - view angles, parallel projection, view box and axes.
#include "view3d.h"

#include <math.h>

#include "mapping.h"

double fi, teta;
double sinfi, cosfi, sinteta, costeta;
double Xa, Ya, Za;
Point3D Box[8];

void SetView(double f, double t) {
    sinfi = sin(f * 3.14159 / 180);
    cosfi = cos(f * 3.14159 / 180);
    sinteta = sin(t * 3.14159 / 180);
    costeta = cos(t * 3.14159 / 180);
}

// The screen's right-hand direction is (-sin fi, cos fi, 0) and its upward
// direction (-cos teta cos fi, -cos teta sin fi, sin teta); the direction
// towards the viewer is dropped.
double ViewX(double x, double y) {
    return -sinfi * x + cosfi * y;
}

double ViewY(double x, double y, double z) {
    return -costeta * cosfi * x - costeta * sinfi * y + sinteta * z;
}

int PixelX(Point3D P) { return xn(ViewX(P.x, P.y)); }
int PixelY(Point3D P) { return ym(ViewY(P.x, P.y, P.z)); }

void MoveTo3D(HDC hdc, Point3D P) { MoveToEx(hdc, PixelX(P), PixelY(P), NULL); }
void LineTo3D(HDC hdc, Point3D P) { LineTo(hdc, PixelX(P), PixelY(P)); }

void BoxCorners() {
    // bottom face counter-clockwise from above, from the +x +y quadrant ...
    Box[0] = {Xa, Ya, -Za};
    Box[1] = {-Xa, Ya, -Za};
    Box[2] = {-Xa, -Ya, -Za};
    Box[3] = {Xa, -Ya, -Za};
    // ... and the top face straight above it
    Box[4] = {Xa, Ya, Za};
    Box[5] = {-Xa, Ya, Za};
    Box[6] = {-Xa, -Ya, Za};
    Box[7] = {Xa, -Ya, Za};
}

// The edges of the box in drawing order: bottom loop, top loop, verticals and
// the two diagonals of the bottom face.
static const int boxEdges[14][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0},
    {4, 5}, {5, 6}, {6, 7}, {7, 4},
    {0, 4}, {1, 5}, {2, 6}, {3, 7},
    {0, 2}, {1, 3}};

void DrawBoxEdges(HDC hdc) {
    for (int e = 0; e < 14; e++) {
        MoveTo3D(hdc, Box[boxEdges[e][0]]);
        LineTo3D(hdc, Box[boxEdges[e][1]]);
    }
}

void DrawBox(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(160, 160, 160));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    DrawBoxEdges(hdc);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// One axis from its start to its end, labelled at the end pixel.
static void Axis(HDC hdc, Point3D from, Point3D to, const char* label) {
    MoveTo3D(hdc, from);
    LineTo3D(hdc, to);
    TextOutA(hdc, PixelX(to), PixelY(to), label, 1);
}

void DrawAxes(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    // The x axis first; its label, like all later ones, sits in a small
    // silver box.  The colours stay set for the rest of the frame.
    MoveTo3D(hdc, Point3D{-Xa / 3, 0, 0});
    LineTo3D(hdc, Point3D{1.5 * Xa, 0, 0});
    SetBkColor(hdc, RGB(192, 192, 192));
    SetTextColor(hdc, RGB(120, 120, 120));
    Point3D xEnd = {1.5 * Xa, 0, 0};
    TextOutA(hdc, PixelX(xEnd), PixelY(xEnd), "X", 1);
    Axis(hdc, Point3D{0, -Ya / 3, 0}, Point3D{0, 1.5 * Ya, 0}, "Y");
    Axis(hdc, Point3D{0, 0, -Za / 3}, Point3D{0, 0, 1.5 * Za}, "Z");
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void OnDestroy() {
    PostQuitMessage(0);
}
