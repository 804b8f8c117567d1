// glide09 - the view from inside a railway carriage: a strip of the field
// picture slides past the window one pixel a tick, a curtain sways at the
// window's left, and a "N O  S M O K I N G" sign lights up red for a moment
// every three seconds.  Every tick draws the whole scene off-screen.
#include "figure.h"
#include "frame.h"
#include "picture.h"

#include <math.h>
#include <string.h>

const MainFrame mainFrame = PictureFrame("Drumlin   Picture Field from bmp-file.  Move Wagon");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

HBITMAP hBmp;   // the field, from the resource "Bitmap"

double xW1, yW1, xW2, yW2;   // the carriage window, world units
int xn1, yn1, xn2, yn2;      // the same in pixels, computed once
int ix;                      // picture column at the window's left edge; no paint resets it
int nBlink;                  // the sign's tick counter; no paint resets it
double tP;                   // the curtain's clock
Point PtC0[6], PtC[6];

const COLORREF Wall = RGB(52, 105, 105);

void WindowWagon(HDC hdc) {
    // the window frame
    HPEN pen = CreatePen(PS_SOLID, 8, RGB(255, 251, 240));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveToEx(hdc, xn(xW1) - 4, ym(yW1) - 4, NULL);
    LineTo(hdc, xn(xW2) + 4, ym(yW1) - 4);
    LineTo(hdc, xn(xW2) + 4, ym(yW2) + 4);
    LineTo(hdc, xn(xW1) - 4, ym(yW2) + 4);
    LineTo(hdc, xn(xW1) - 4, ym(yW1) - 4);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);

    // the bar across its middle
    pen = CreatePen(PS_SOLID, 5, RGB(0, 251, 240));
    oldPen = SelectObject(hdc, pen);
    int c = (ym(yW1) + ym(yW2)) / 2;
    MoveToEx(hdc, xn(xW1) - 15, c, NULL);
    LineTo(hdc, xn(xW2) + 15, c);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);

    // five slats on each side of the window
    HBRUSH brush = CreateSolidBrush(RGB(128, 128, 64));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    for (int i = 0; i < 5; i++)
        Rectangle(hdc, nLeft + 40 + 25 * i, mTop + 100, nLeft + 60 + 25 * i, mBottom - 100);
    for (int i = 0; i < 5; i++)
        Rectangle(hdc, nLeft + 480 + 25 * i, mTop + 100, nLeft + 500 + 25 * i, mBottom - 100);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);

    // the table top and its leg
    brush = CreateSolidBrush(RGB(180, 180, 103));
    pen = CreatePen(PS_SOLID, 3, RGB(190, 240, 240));
    oldBrush = SelectObject(hdc, brush);
    oldPen = SelectObject(hdc, pen);
    POINT top[4] = {{nLeft + 200, mBottom - 100}, {nLeft + 440, mBottom - 100},
                    {nLeft + 490, mBottom - 70}, {nLeft + 150, mBottom - 70}};
    Polygon(hdc, top, 4);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    int m = (nLeft + nRight) / 2;
    brush = CreateSolidBrush(RGB(80, 80, 64));
    oldBrush = SelectObject(hdc, brush);
    Rectangle(hdc, m - 20, mBottom - 67, m + 20, mBottom);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);

    // the benches
    brush = CreateSolidBrush(RGB(128, 68, 0));
    oldBrush = SelectObject(hdc, brush);
    POINT left[6] = {{nLeft, mBottom}, {nLeft + 135, mBottom}, {nLeft + 130, mBottom - 20},
                     {nLeft + 35, mBottom - 20}, {nLeft + 20, mBottom - 170}, {nLeft, mBottom - 230}};
    Polygon(hdc, left, 6);
    POINT right[6] = {{nRight, mBottom}, {nRight - 135, mBottom}, {nRight - 130, mBottom - 20},
                      {nRight - 35, mBottom - 20}, {nRight - 20, mBottom - 170}, {nRight, mBottom - 230}};
    Polygon(hdc, right, 6);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);

    // the sign: lit on counts 151 to 199 of every 201
    nBlink = nBlink + 1;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 35;
    lf.lfWeight = FW_BOLD;
    strcpy(lf.lfFaceName, "Courier New");
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    if (nBlink > 150 && nBlink < 200) SetTextColor(hdc, RGB(255, 0, 0));
    else SetTextColor(hdc, Wall);
    if (nBlink > 200) nBlink = 0;
    SetBkColor(hdc, Wall);
    static const char sign[] = "N O  S M O K I N G";
    TextOutA(hdc, m - 150, mTop + 30, sign, sizeof sign - 1);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
}

void Curtain(HDC hdc, Point* Pt, int N, double t) {
    Pt[2].x = PtC0[2].x + 0.5 * sin(1.3 * t);
    Pt[3].y = PtC0[3].y + 0.7 * cos(2.5 * t);
    Pt[4].x = PtC0[4].x - 0.5 * sin(0.9 * t);
    Pt[4].y = PtC0[4].y + 0.3 * sin(0.8 * t);
    POINT pix[6];
    for (int i = 0; i < N; i++) {
        pix[i].x = xn(Pt[i].x);
        pix[i].y = ym(Pt[i].y);
    }
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 200));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(100, 255, 255));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Polygon(hdc, pix, N);
    MoveToEx(hdc, pix[0].x, pix[0].y, NULL);   // the fold
    LineTo(hdc, pix[3].x, pix[3].y);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -7.5; yTop = 7.5;
    nLeft = 60; nRight = 700; mTop = 15; mBottom = 495;
    const Point curtain[6] = {{-1, 0}, {0, 0}, {-0.5, -2.5}, {-2, -1.5}, {-3.5, -3}, {-3, 0}};
    for (int i = 0; i < 6; i++) PtC0[i] = curtain[i];
    xW1 = -3.5; yW1 = 4; xW2 = 3.5; yW2 = -4;
    xn1 = xn(xW1); xn2 = xn(xW2); yn1 = ym(yW1); yn2 = ym(yW2);
    timerDelay = 15;
    timerStopped = 1;
    hBmp = LoadBitmapA(hInst, "Bitmap");
}

// The whole picture in its frame with the prompt; only the curtain restarts.
void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PictureOpening(hdc, hBmp);
    tP = 0;
    for (int i = 0; i < 6; i++) PtC[i] = PtC0[i];
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);
    // the wall
    HBRUSH brush = CreateSolidBrush(Wall);
    HGDIOBJ oldBrush = SelectObject(mem, brush);
    Rectangle(mem, nLeft, mBottom, nRight, mTop);
    SelectObject(mem, oldBrush);
    DeleteObject(brush);
    // the landscape through the window, one column further each tick
    HDC pict = CreateCompatibleDC(mem);
    HGDIOBJ oldPict = SelectObject(pict, hBmp);
    BitBlt(mem, xn1, yn1, xn2 - xn1, yn2 - yn1, pict, ix, yn1, SRCCOPY);
    if (oldPict) SelectObject(pict, oldPict);
    DeleteDC(pict);
    ix = ix + 1;
    if ((xn2 - xn1) + ix > nRight - nLeft) ix = 0;
    tP = tP + 0.02;
    WindowWagon(mem);
    Curtain(mem, PtC, 6, tP);
    EndOffFrame(hwnd, f);
}
