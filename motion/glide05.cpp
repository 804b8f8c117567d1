// glide05 - off-screen motion of two figures: the arrow with its yellow trace
// passes under the ellipse and the axes; a plane loops over them along a
// trochoid, turning to its direction of flight and slowing down, with its
// white trace.
#include <math.h>

#include "arrow.h"
#include "frame.h"

const MainFrame mainFrame = MoveFrame("Drumlin  Move, drawing in memory ");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

static const Point PlainModel[7] = {{6, 0}, {4, 2}, {-3, 0}, {-4, 2}, {-6, 2}, {-6, -1}, {4, -2}};

Point PtP0[7], PtP[7];
double tP, dtP, dtP0, kxP, kyP;
double xP0, yP0, xP1, yP1, xP2, yP2;
double fiP1, fiP2;

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 50; nRight = 550; mTop = 50; mBottom = 350;
    for (int i = 0; i < 7; i++) PtA0[i] = ArrowModel[i];
    for (int i = 0; i < 7; i++) PtP0[i] = PlainModel[i];
    fiA = 3.14 / 70;
    kxA = 0.997; kyA = 0.997;
    kxP = 0.997; kyP = 0.997;
    dtA0 = 0.04;
    dtP0 = 0.11;
    timerDelay = 50;
    timerStopped = 1;
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ArrowScene(hdc);
    // the plane back at its start, three tenths of its size, nose to +x
    tP = 0;
    dtP = dtP0;
    xP0 = TrajP(tP).x;
    yP0 = TrajP(tP).y;
    for (int i = 0; i < 7; i++) PtP[i] = PtP0[i];
    Plain(hdc, PtP, 7, 0, 0, xP0, yP0, 0, 0, 0.3, 0.3);
    fiP1 = 0;
    xP1 = xP0;
    yP1 = yP0;
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);

    AdvanceA();
    Arrow(mem, PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA);
    TracA(mem, tA, dtA);
    xA1 = xA2;
    yA1 = yA2;
    Land(mem);   // over the arrow and its trace

    tP = tP + dtP;
    dtP = dtP * 0.99;   // the plane slows down
    xP2 = TrajP(tP).x;
    yP2 = TrajP(tP).y;
    fiP2 = atan2(yP2 - yP1, xP2 - xP1);   // heading of the last step
    Plain(mem, PtP, 7, xP1, yP1, xP2, yP2, fiP1, fiP2, kxP, kyP);
    TracP(mem, tP, dtP);
    xP1 = xP2;
    yP1 = yP2;
    fiP1 = fiP2;

    EndOffFrame(hwnd, f);
}
