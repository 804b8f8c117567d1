// glide04 - glide03's scene drawn off-screen: each tick paints the ellipse, the
// axes and the arrow into a memory bitmap and copies the viewport to the window
// in one block, so nothing is erased and nothing flickers.
#include "arrow.h"
#include "frame.h"

const MainFrame mainFrame = MoveFrame("Drumlin  Move, drawing in memory ");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);
    Land(mem);
    AdvanceA();
    Arrow(mem, PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA);
    xA1 = xA2;
    yA1 = yA2;
    EndOffFrame(hwnd, f);
}
