// arrowfill.cpp - the arrow filled red with a blue border 2 px wide.
#include "figure.h"

void Arrow(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi, double kx, double ky) {
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    // There is room for seven corners, so N must not exceed 7.
    POINT pix[7];
    for (int i = 0; i < N; i++) {
        pix[i].x = xn(Pt[i].x);
        pix[i].y = ym(Pt[i].y);
    }
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    Polygon(hdc, pix, N);
    // The old brush and pen go back into hdc before the deletes, because GDI objects must not be
    // deleted while a device context still has them selected.
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
