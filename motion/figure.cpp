// figure.cpp - the figure step, the paths and traces, and the shared scenery.
#include "figure.h"

#include <math.h>

void Trace(HDC hdc, Point (*traj)(double), double te, double dt, int width, COLORREF colour) {
    double t = 0;
    Point P = traj(t);
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveToEx(hdc, xn(P.x), ym(P.y), NULL);
    do {
        t = t + dt;
        P = traj(t);
        LineTo(hdc, xn(P.x), ym(P.y));
    } while (t < te && dt > 0);   // a step of 0 would never get there
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

void TracA(HDC hdc, double te, double dt) {
    Trace(hdc, TrajA, te, dt, 2, RGB(255, 255, 0));
}

void Land(HDC hdc) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Ellipse(hdc, nLeft + 160, mTop + 20, nRight - 160, mBottom - 20);

    HPEN axisPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    // This puts the white pen out of hdc; oldPen still holds the caller's pen, so one restore
    // below frees both for deletion.
    SelectObject(hdc, axisPen);
    MoveToEx(hdc, xn(xLeft), ym(0), NULL);   // the x axis
    LineTo(hdc, xn(xRight), ym(0));
    MoveToEx(hdc, xn(0), ym(yBottom), NULL); // the y axis
    LineTo(hdc, xn(0), ym(yTop));

    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    DeleteObject(axisPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
}

void ViewFrame(HDC hdc, COLORREF field) {
    HBRUSH brush = CreateSolidBrush(field);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    Rectangle(hdc, nLeft, mBottom, nRight, mTop);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Prompt(HDC hdc) {
    static const char text[] = " P r e s s   a n y   k e y ";
    SetTextColor(hdc, RGB(230, 230, 220));
    SetBkColor(hdc, RGB(0, 0, 0));
    // The length leaves out the closing null character.
    TextOutA(hdc, 225, 100, text, sizeof text - 1);
}

// Hands out a memory context to draw the frame in; each call needs its EndOffFrame, which shows
// the picture and frees what f holds.
HDC BeginOffFrame(HWND hwnd, OffFrame& f) {
    f.hdc = GetDC(hwnd);
    f.mem = CreateCompatibleDC(f.hdc);
    // Made from f.hdc, since a new memory context is monochrome. It reaches from pixel 0 to nRight
    // and mBottom, so xn and ym serve here unshifted.
    f.bmp = CreateCompatibleBitmap(f.hdc, nRight, mBottom);
    f.old = (HBITMAP)SelectObject(f.mem, f.bmp);
    return f.mem;
}

void EndOffFrame(HWND hwnd, OffFrame& f) {
    BitBlt(f.hdc, nLeft, mTop, nRight - nLeft, mBottom - mTop, f.mem, nLeft, mTop, SRCCOPY);
    // The bitmap must leave the memory context before it is deleted.
    SelectObject(f.mem, f.old);
    DeleteObject(f.bmp);
    DeleteDC(f.mem);
    ReleaseDC(hwnd, f.hdc);
}
