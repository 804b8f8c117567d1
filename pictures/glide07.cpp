// glide07 - glide01's yellow arrow flies over a picture of a sailing ship.
// Every tick adds an arrow outline on the picture (glide01's tick, nothing is
// erased); every paint copies the picture afresh and starts the arrow again.
// The tick: ../motion/trailtick.cpp; the arrow: ../motion/arrowline.cpp; the
// end: picturedestroy.cpp.
#include "arrow.h"
#include "frame.h"
#include "picture.h"

const MainFrame mainFrame = PictureFrame("Drumlin    Picture of Ship from bmp-file.   Move arrow");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

HBITMAP hBmp;   // the ship, from the resource "Bitmap"

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 60; nRight = 700; mTop = 15; mBottom = 495;
    for (int i = 0; i < 7; i++) PtA0[i] = ArrowModel[i];
    fiA = 3.14 / 70;   // about 2.57 degrees a tick
    kxA = 0.995;
    kyA = 0.995;
    dtA0 = 0.1;
    timerDelay = 50;
    timerStopped = 1;
    hBmp = LoadBitmapA(hInst, "Bitmap");
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PictureOpening(hdc, hBmp);
    RestartA();
    Arrow(hdc, PtA, 7, 0, 0, xA0, yA0, 0, 0.75, 0.75);   // from the origin to the start
    xA1 = xA0;
    yA1 = yA0;
    EndPaint(hwnd, &ps);
}
