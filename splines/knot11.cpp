// knot11 - the four cubic B-spline basis functions of a fixed knot vector,
// plotted on every paint.
#include <cstdio>

#include "frame.h"
#include "mapping.h"
#include "nodal.h"

const MainFrame mainFrame = {
    "Class", 0, true, GRAY_BRUSH, NULL, MainWindowProc,
    "     Normalized   Base   Functions   of   B-spline ", WS_OVERLAPPEDWINDOW,
    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, false};

// Function i of degree 3 spans Knot[i] to Knot[i + 4], so plotting functions 0 to 3 reads Knot[0]
// to Knot[7].
double Knot[12];

void InitKnots(HWND) {
    // Among the first eight knots only [0, 1) has any length, so the four functions are the cubic
    // Bernstein polynomials there and zero elsewhere. At t = 1 they are already zero, because the
    // degree 0 test is t < Knot[i + j + 1]; the last curve therefore drops from nearly 1 to 0.
    static const double k[12] = {0, 0, 0, 0, 1, 1, 1, 1, 5, 6, 7, 8};
    for (int j = 0; j < 12; j++) Knot[j] = k[j];
}

void PaintBasis(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // These limits must be set before the first xn or ym call below, which map world coordinates
    // to pixels.
    xLeft = -3.0; xRight = 5.0; yBottom = -0.3; yTop = 1.3;
    nLeft = 150; nRight = 450; mBottom = 350; mTop = 50;

    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    HPEN frame = CreatePen(PS_SOLID, 3, RGB(100, 100, 255));
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, brush);
    HPEN oldPen = (HPEN)SelectObject(hdc, frame);
    Rectangle(hdc, nLeft, mTop, nRight, mBottom);

    HPEN grid = CreatePen(PS_SOLID, 1, RGB(150, 150, 150));
    SelectObject(hdc, grid);
    MoveToEx(hdc, xn(xLeft), ym(0.0), NULL); LineTo(hdc, xn(xRight), ym(0.0));
    MoveToEx(hdc, xn(xLeft), ym(1.0), NULL); LineTo(hdc, xn(xRight), ym(1.0));
    for (int t = -3; t <= 5; t++) {
        MoveToEx(hdc, xn(t), ym(yBottom), NULL);
        LineTo(hdc, xn(t), ym(yTop));
    }
    // Drawn after the grid, so the cyan axes cover the grey lines at t = 0 and at height 0.
    HPEN axes = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    SelectObject(hdc, axes);
    MoveToEx(hdc, xn(xLeft), ym(0), NULL); LineTo(hdc, xn(xRight), ym(0));
    MoveToEx(hdc, xn(0), ym(yBottom), NULL); LineTo(hdc, xn(0), ym(yTop));

    SetTextColor(hdc, RGB(255, 255, 255));
    SetBkColor(hdc, RGB(192, 192, 192));
    char text[32];
    TextOutA(hdc, nLeft + 160, mTop + 30, "N(t)", 4);
    TextOutA(hdc, nLeft + 220, mBottom - 40, "t", 1);
    // The format pads to six characters, -3.0 getting two leading blanks, which matches the fixed
    // count given to TextOutA.
    snprintf(text, sizeof text, "%6.1lf", xLeft);
    TextOutA(hdc, nLeft + 2, mBottom - 50, text, 6);
    snprintf(text, sizeof text, "%6.1lf", xRight);
    TextOutA(hdc, nRight - 35, mBottom - 50, text, 6);
    snprintf(text, sizeof text, "%6.1lf", yBottom);
    TextOutA(hdc, nLeft + 120, mBottom - 20, text, 6);
    snprintf(text, sizeof text, "%6.1lf", yTop);
    TextOutA(hdc, nLeft + 120, mTop + 3, text, 6);

    double tS[1001], NS[1001];
    // 8 / 1000 = 0.008 per step; the 1001 samples include both ends of the range.
    double dt = (xRight - xLeft) / 1000;
    for (int j = 0; j < 4; j++) {
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 50 * j, 50 * j));
        SelectObject(hdc, pen);
        for (int s = 0; s <= 1000; s++) {
            tS[s] = s * dt + xLeft;
            NS[s] = BSplineBasis(3, j, tS[s]);
        }
        MoveToEx(hdc, xn(tS[0]), ym(NS[0]), NULL);
        for (int s = 1; s <= 1000; s++) LineTo(hdc, xn(tS[s]), ym(NS[s]));
        // GDI does not delete a pen that is still selected, so the axes pen replaces it first.
        SelectObject(hdc, axes);
        DeleteObject(pen);
    }

    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(axes);
    DeleteObject(grid);
    DeleteObject(frame);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // WM_CREATE comes before the first WM_PAINT, so the knots are filled when PaintBasis reads
        // them.
        InitKnots(hwnd);
        return 0;
    case WM_PAINT:
        PaintBasis(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
