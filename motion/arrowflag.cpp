// arrowflag.cpp - the arrow as a closed outline drawn yellow (flag 1) or, to
// wipe out the old one, black (any other flag).
#include "figure.h"

void Arrow(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi, double kx, double ky, int flag) {
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    HPEN pen = CreatePen(PS_SOLID, 1, flag == 1 ? RGB(255, 255, 0) : RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveToEx(hdc, xn(Pt[0].x), ym(Pt[0].y), NULL);
    for (int i = 0; i < N; i++) LineTo(hdc, xn(Pt[(i + 1) % N].x), ym(Pt[(i + 1) % N].y));
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

// Drawn, not wiped: the form the paint handler calls.
void Arrow(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi, double kx, double ky) {
    Arrow(hdc, Pt, N, x1, y1, x2, y2, fi, kx, ky, 1);
}
