// picture.cpp - the picture copy, the paint opening, the filled figures and
// the sequence step of the bitmap motion programs.
#include "picture.h"

#include "figure.h"

// Draws pictures and figures with GDI inside the viewport given by nLeft to mBottom, which
// Move_OnCreate sets beforehand. PictureOpening paints through CopyPicture. SequenceStep touches
// only nPict and dirPict, and moves nothing while dirPict is still 0.
HINSTANCE hInst;

int nPict, dirPict;

void CopyPicture(HDC hdc, HBITMAP hPicture) {
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, hPicture);
    BitBlt(hdc, nLeft, mTop, nRight - nLeft, mBottom - mTop, mem, 0, 0, SRCCOPY);
    // Null when the selection failed, as for a null picture; then there is nothing to put back.
    if (old) SelectObject(mem, old);
    DeleteDC(mem);
}

void PictureOpening(HDC hdc, HBITMAP hPicture) {
    ViewFrame(hdc, RGB(0, 0, 0));
    CopyPicture(hdc, hPicture);
    Prompt(hdc);
}

void FillFigure(HDC hdc, const Point* Pt, int N, COLORREF fill, COLORREF edge) {
    if (N > MaxFigurePoints) N = MaxFigurePoints;
    POINT pix[MaxFigurePoints];
    for (int i = 0; i < N; i++) {
        pix[i].x = xn(Pt[i].x);
        pix[i].y = ym(Pt[i].y);
    }
    HBRUSH brush = CreateSolidBrush(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, edge);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Polygon(hdc, pix, N);
    // GDI does not delete a pen or brush that is still selected.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void SequenceStep() {
    if (dirPict == 1) {
        nPict = nPict + 1;
        if (nPict > 49) {
            dirPict = 2;
            // 49 becomes 50, 49 again here, then 48 below, so 49 shows once.
            nPict = nPict - 1;
        }
    }
    if (dirPict == 2) {   // also right after the turn above
        nPict = nPict - 1;
        if (nPict < 0) {
            dirPict = 1;
            // 0 becomes -1, then 0 again, so 0 shows twice running.
            nPict = nPict + 1;
        }
    }
}
