// lineframe.cpp - set-up, painting and the drag box of the curve viewers.
#include "lineview.h"
#include "mapping.h"

void Line_OnCreate() {
    StartView(3.0, 175, 475, 75, 375, 2.0);
    if (lineScene.SetData) lineScene.SetData();
}

// The pens of one paint, deleted when it ends.
static HPEN paintPens[16];
static int paintPenCount;

HPEN LinePen(HDC hdc, int width, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HPEN old = (HPEN)SelectObject(hdc, pen);
    if (paintPenCount < 16) {
        paintPens[paintPenCount++] = pen;
    } else {
        // no picture makes so many; the oldest pen is no longer selected
        DeleteObject(paintPens[0]);
        for (int i = 1; i < 16; i++) paintPens[i - 1] = paintPens[i];
        paintPens[15] = pen;
    }
    return old;
}

void DrawBox(HDC hdc, double f, double t) {
    SetView(f, t);
    DrawBoxEdges(hdc);
}

void Line_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SetView(fi, teta);
    paintPenCount = 0;

    // the header: a magenta frame over the window's background, the two
    // angles on silver cells, each cut to its label and four places
    HRGN header = CreateRectRgn(nLeft + 60, mTop - 30, nLeft + 250, mTop - 2);
    SelectClipRgn(hdc, header);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FrameRgn(hdc, header, magenta, 2, 2);
    SetBkColor(hdc, RGB(192, 192, 192));
    SetTextColor(hdc, RGB(0, 0, 128));
    AngleTexts(hdc, -80, 20);
    DeleteObject(header);

    // the viewport, outlined in the DC's own black pen; everything after
    // this is clipped to it
    HRGN viewport = CreateRectRgn(nLeft, mTop, nRight, mBottom);
    SelectClipRgn(hdc, viewport);
    MoveToEx(hdc, nLeft, mTop, NULL);
    LineTo(hdc, nRight - 1, mTop);
    LineTo(hdc, nRight - 1, mBottom - 1);
    LineTo(hdc, nLeft, mBottom - 1);
    LineTo(hdc, nLeft, mTop);

    // the cyan axes, their labels grey on silver
    HPEN oldPen = LinePen(hdc, 1, RGB(0, 255, 255));
    double back = lineScene.axisBack;
    MoveTo3D(hdc, Point3D{-Xa / back, 0, 0});
    LineTo3D(hdc, Point3D{1.5 * Xa, 0, 0});
    SetTextColor(hdc, RGB(120, 120, 120));
    Point3D xEnd = {1.5 * Xa, 0, 0};
    TextOutA(hdc, PixelX(xEnd), PixelY(xEnd), "X", 1);
    DrawAxis(hdc, Point3D{0, -Ya / back, 0}, Point3D{0, 1.5 * Ya, 0}, "Y");
    DrawAxis(hdc, Point3D{0, 0, -Za / 3}, Point3D{0, 0, 1.5 * Za}, "Z");

    lineScene.DrawPicture(hdc);

    LinePen(hdc, 1, RGB(160, 160, 160));
    DrawBox(hdc, fi, teta);

    SelectObject(hdc, oldPen);
    for (int i = 0; i < paintPenCount; i++) DeleteObject(paintPens[i]);
    paintPenCount = 0;
    DeleteObject(magenta);
    DeleteObject(viewport);
    EndPaint(hwnd, &ps);
}

// The drag box: the window's DC clipped to the viewport, a blue pen, the
// NOT-XOR mix, so that drawing the same box twice leaves the pixels as they
// were.
static HRGN dragClip;
static HPEN dragPen, dragOldPen;

static HDC OpenDragBox(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    dragClip = CreateRectRgn(nLeft, mTop, nRight, mBottom);
    SelectClipRgn(hdc, dragClip);
    dragPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    dragOldPen = (HPEN)SelectObject(hdc, dragPen);
    SetROP2(hdc, R2_NOTXORPEN);
    return hdc;
}

static void CloseDragBox(HWND hwnd, HDC hdc) {
    SelectObject(hdc, dragOldPen);
    DeleteObject(dragPen);
    DeleteObject(dragClip);
    ReleaseDC(hwnd, hdc);
}

void MouseStart(HWND hwnd, int x, int y) {
    MouseStart(x, y);
    HDC hdc = OpenDragBox(hwnd);
    DrawBox(hdc, fiStart, tetaStart);   // over the grey box of the last paint
    CloseDragBox(hwnd, hdc);
}

void MouseDrag(HWND hwnd, int x, int y) {
    if (!Drag) return;
    Moved = 1;
    HDC hdc = OpenDragBox(hwnd);
    DrawBox(hdc, fiStart, tetaStart);   // the box at the previous step goes ...
    MouseDrag(x, y);                    // ... the view turns by the pointer's travel ...
    DrawBox(hdc, fiStart, tetaStart);   // ... and the box comes at the new angles
    CloseDragBox(hwnd, hdc);
}
