// arrowmove.cpp - set-up and paint of the arrow flying over the ellipse
// (glide01 to glide04): world -10..10 x -6..6 on the pixels 50..550 x 50..350.
#include "arrow.h"
#include "frame.h"

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 50; nRight = 550; mTop = 50; mBottom = 350;
    for (int i = 0; i < 7; i++) PtA0[i] = ArrowModel[i];
    fiA = 3.14 / 70;   // one turn in about 140 ticks
    kxA = 0.995;
    kyA = 0.995;
    dtA0 = 0.1;
    timerDelay = 50;
    timerStopped = 1;   // the program starts still
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ArrowScene(hdc);
    EndPaint(hwnd, &ps);
}
