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

    // the header strip with the two angles, each cut to its label and four places
    HeaderStrip(mem, -80, 20);

    // the silver viewport; everything after this is clipped to it
    HRGN viewport = SilverViewport(mem);

    SetView(fi, teta);
    DrawAxes(mem);                    // the axes under the surface ...
    surfaceScene.DrawSurface(mem);
    DrawBox(mem);                     // ... and the box over it

    BitBlt(target, nLeft, mTop - 30, nRight - nLeft, mBottom - (mTop - 30),
           mem, nLeft, mTop - 30, SRCCOPY);

    DeleteObject(viewport);
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}
