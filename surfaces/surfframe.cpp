// surfframe.cpp - set-up, painting and the off-screen frame of the surface
// viewers.
#include "surfview.h"

#include "mapping.h"

void Surf_OnCreate() {
    StartView(4.5, 175, 475, 75, 375, 3.0);
    if (surfaceScene.BuildModel) surfaceScene.BuildModel();
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PaintScene(hdc);
    EndPaint(hwnd, &ps);
}

void Redraw(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    PaintScene(hdc);
    ReleaseDC(hwnd, hdc);
}

void PaintScene(HDC target) {
    // the frame is drawn in a bitmap as large as its rectangle's far corner
    HDC mem = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, nRight, mBottom);
    HBITMAP oldBitmap = (HBITMAP)SelectObject(mem, bitmap);

    // the header strip, light blue in a pale yellow frame
    HRGN header = CreateRectRgn(nLeft, mTop - 30, nRight, mTop - 2);
    HBRUSH headerFill = CreateSolidBrush(RGB(166, 202, 240));
    HBRUSH headerFrame = CreateSolidBrush(RGB(255, 255, 192));
    FillRgn(mem, header, headerFill);
    FrameRgn(mem, header, headerFrame, 2, 2);

    // the two angles, each cut to its label and four places
    SetBkColor(mem, RGB(166, 202, 240));
    SetTextColor(mem, RGB(0, 0, 128));
    char text[HEADER_BUFFER];
    FormatFi(text, fi);
    TextOutA(mem, (nLeft + nRight) / 2 - 80, mTop - 25, text, 9);
    FormatTeta(text, teta);
    TextOutA(mem, (nLeft + nRight) / 2 + 20, mTop - 25, text, 11);
    DeleteObject(header);

    // the silver viewport; everything after this is clipped to it
    HRGN viewport = CreateRectRgn(nLeft, mTop, nRight, mBottom);
    HBRUSH viewportFill = CreateSolidBrush(RGB(192, 192, 192));
    FillRgn(mem, viewport, viewportFill);
    SelectClipRgn(mem, viewport);

    SetView(fi, teta);
    DrawAxes(mem);                    // the axes under the surface ...
    surfaceScene.DrawSurface(mem);
    DrawBox(mem);                     // ... and the box over it

    BitBlt(target, nLeft, mTop - 30, nRight - nLeft, mBottom - (mTop - 30),
           mem, nLeft, mTop - 30, SRCCOPY);

    DeleteObject(headerFill);
    DeleteObject(headerFrame);
    DeleteObject(viewportFill);
    DeleteObject(viewport);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}
