// plain.cpp - the plane that turns to its direction of flight.
#include "figure.h"

// Moves Pt in place before drawing, so each call continues from where the last one left the
// points.
void Plain(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi1, double fi2, double kx, double ky) {
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    POINT pix[7];
    for (int i = 0; i < N; i++) {
        pix[i].x = xn(Pt[i].x);
        pix[i].y = ym(Pt[i].y);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 200));
    HBRUSH brush = CreateSolidBrush(RGB(0, 170, 170));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    Polygon(hdc, pix, N);
    // The old objects go back first, since GDI cannot delete a pen still selected into a context.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
