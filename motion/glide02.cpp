// glide02 - the arrow of glide01, but each tick first draws the old arrow once
// more in the background colour, black, and then the new one in yellow.
#include "arrow.h"
#include "frame.h"

const MainFrame mainFrame =
    MoveFrame("Drumlin  Move, remove old figure by background color drawing");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnTimer(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    Arrow(hdc, PtA, 7, xA1, yA1, xA1, yA1, 0, 1, 1, 0);   // the old arrow, black, same pixels
    AdvanceA();
    Arrow(hdc, PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA, 1);
    xA1 = xA2;
    yA1 = yA2;
    ReleaseDC(hwnd, hdc);
}
