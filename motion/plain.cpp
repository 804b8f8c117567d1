// plain.cpp - the plane that turns to its direction of flight.
#include "figure.h"

Matrix2D R1;

void Plain(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi1, double fi2, double kx, double ky) {
    T1.transl(-x1, -y1);
    R1.rotate(-fi1);   // back from the old heading
    R.rotate(fi2);     // on to the new one
    D.displa(kx, ky);
    T.transl(x2 - x1, y2 - y1);
    T2.transl(x1, y1);
    A = T2 * T * D * R * R1 * T1;
    for (int i = 0; i < N; i++) Pt[i] = affine(A, Pt[i]);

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
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
