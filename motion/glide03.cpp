// glide03 - the filled arrow drawn in XOR mode: drawing the old arrow once more
// restores the pixels under it, then the new one is drawn.
#include "arrow.h"
#include "frame.h"

const MainFrame mainFrame = MoveFrame("Drumlin  Move, remove old figure by XOR mode ");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnTimer(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    SetROP2(hdc, R2_XORPEN);
    Arrow(hdc, PtA, 7, xA1, yA1, xA1, yA1, 0, 1, 1);   // the old arrow again: gone
    AdvanceA();
    Arrow(hdc, PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA);
    xA1 = xA2;
    yA1 = yA2;
    ReleaseDC(hwnd, hdc);
}
