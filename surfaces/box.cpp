// box.cpp - pen moves to space points, the view box and the axes.
#include "view3d.h"

void MoveTo3D(HDC hdc, Point3D P) { MoveToEx(hdc, PixelX(P), PixelY(P), NULL); }
void LineTo3D(HDC hdc, Point3D P) { LineTo(hdc, PixelX(P), PixelY(P)); }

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

void DrawAxis(HDC hdc, Point3D from, Point3D to, const char* label) {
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
    DrawAxis(hdc, Point3D{0, -Ya / 3, 0}, Point3D{0, 1.5 * Ya, 0}, "Y");
    DrawAxis(hdc, Point3D{0, 0, -Za / 3}, Point3D{0, 0, 1.5 * Za}, "Z");
    SelectObject(hdc, old);
    DeleteObject(pen);
}
