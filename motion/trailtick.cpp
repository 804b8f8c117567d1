// trailtick.cpp - a tick of the arrow that leaves every old arrow standing: the
// arrow moves one step, turns and shrinks, and is drawn straight into the window.
#include "arrow.h"
#include "frame.h"

void Move_OnTimer(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    AdvanceA();
    Arrow(hdc, PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA);
    xA1 = xA2;
    yA1 = yA2;
    ReleaseDC(hwnd, hdc);
}
