// header.cpp - the angle header and the silver viewport of the off-screen
// frames.  The buffer holds the whole
// text however large the angle; the frames cut only what they draw.
#include <stdio.h>

#include "mapping.h"
#include "view3d.h"

void FormatFi(char* buffer, double angle) {
    snprintf(buffer, HEADER_BUFFER, "fi = %4.0lf", angle);
}

void FormatTeta(char* buffer, double angle) {
    snprintf(buffer, HEADER_BUFFER, "teta = %4.0lf", angle);
}

void AngleTexts(HDC hdc, int fiDx, int tetaDx) {
    char text[HEADER_BUFFER];
    FormatFi(text, fi);
    TextOutA(hdc, (nLeft + nRight) / 2 + fiDx, mTop - 25, text, 9);
    FormatTeta(text, teta);
    TextOutA(hdc, (nLeft + nRight) / 2 + tetaDx, mTop - 25, text, 11);
}

void HeaderStrip(HDC hdc, int fiDx, int tetaDx) {
    HRGN header = CreateRectRgn(nLeft, mTop - 30, nRight, mTop - 2);
    HBRUSH fill = CreateSolidBrush(RGB(166, 202, 240));
    HBRUSH frame = CreateSolidBrush(RGB(255, 255, 192));
    FillRgn(hdc, header, fill);
    FrameRgn(hdc, header, frame, 2, 2);
    SetBkColor(hdc, RGB(166, 202, 240));
    SetTextColor(hdc, RGB(0, 0, 128));
    AngleTexts(hdc, fiDx, tetaDx);
    DeleteObject(header);
    DeleteObject(fill);
    DeleteObject(frame);
}

HRGN SilverViewport(HDC hdc) {
    HRGN viewport = CreateRectRgn(nLeft, mTop, nRight, mBottom);
    HBRUSH fill = CreateSolidBrush(RGB(192, 192, 192));
    FillRgn(hdc, viewport, fill);
    SelectClipRgn(hdc, viewport);
    DeleteObject(fill);
    return viewport;
}
