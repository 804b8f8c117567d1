// marks.cpp - discs and labelled vector arrows.
#include "marks.h"

#include <math.h>
#include <string.h>

void FillCircle(HDC hdc, int x, int y, int r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, brush);
    HPEN oldPen = (HPEN)SelectObject(hdc, pen);
    Ellipse(hdc, x - r, y - r, x + r, y + r);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

void DrawVector(HDC hdc, int x1, int y1, int x2, int y2,
                COLORREF textColour, COLORREF penColour, const char* label) {
    int dx = x2 - x1;
    int dy = y2 - y1;
    int xl = x1 - 5, yl = y1 - 5;   // the label's corner of a vector without length
    if (dx != 0 || dy != 0) {
        HPEN pen = CreatePen(PS_SOLID, 2, penColour);
        HPEN old = (HPEN)SelectObject(hdc, pen);
        MoveToEx(hdc, x1, y1, NULL);   // the shaft
        LineTo(hdc, x2, y2);
        double L = sqrt((double)dx * dx + (double)dy * dy);   // exact: the sum of squares fits a double
        double k = 10 / L;             // k dx, k dy: a 10-pixel step along the shaft
        int xb = x2 - (int)(k * dx);   // the head's base, 10 pixels back from the tip
        int yb = y2 - (int)(k * dy);
        // the barbs, 5 pixels on either side of the base
        MoveToEx(hdc, xb - (int)(0.5 * k * dy), yb + (int)(0.5 * k * dx), NULL);
        LineTo(hdc, x2, y2);
        LineTo(hdc, xb + (int)(0.5 * k * dy), yb - (int)(0.5 * k * dx));
        SelectObject(hdc, old);
        DeleteObject(pen);
        // the label 20 pixels beyond the tip
        xl = x1 + (int)((2 * k + 1) * dx) - 5;
        yl = y1 + (int)((2 * k + 1) * dy) - 5;
    }
    SetTextColor(hdc, textColour);
    int n = (int)strlen(label);
    if (n > 0) TextOutA(hdc, xl, yl, label, n);
}
