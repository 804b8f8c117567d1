// glide06 - sunset over the sea, drawn off-screen: the sky darkens, the sun
// sinks and widens, the moon rises with the stars and its light on the water,
// a cloud drifts across and fades, and a ship sails toward the horizon with its
// wake.  Sun, moon and ship slow down: their steps shrink every tick.
#include <stdlib.h>

#include "frame.h"
#include "sunset.h"

const MainFrame mainFrame = MoveFrame("Drumlin  Move, drawing in memory    Sea   and   Ship");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

Point PtS0[8], PtS[8], PtB0[11], PtB[11];
double fi, kx, ky;
double tB, dtB, dtB0, xB0, yB0, xB1, yB1, xB2, yB2;   // ship
double tS, dtS, dtS0, xS0, yS0, xS1, yS1, xS2, yS2;   // sun
double tC, dtC, dtC0, xC0, yC0, xC, yC;               // cloud
double tM, dtM, dtM0, xM0, yM0, xM, yM;               // moon

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -6; yTop = 6;
    nLeft = 50; nRight = 650; mTop = 50; mBottom = 400;
    for (int i = 0; i < 8; i++) PtS0[i] = SunModel[i];
    for (int i = 0; i < 11; i++) PtB0[i] = ShipModel[i];
    for (int k = 0; k < 50; k++) {   // the same sky at every start: rand() is never seeded
        xStar[k] = rand() / 32767.0 * (xRight - xLeft) + xLeft;
        yStar[k] = rand() / 32767.0 * yTop;
    }
    fi = 0;
    kx = 0.993;
    ky = 0.993;
    dtB0 = 0.04;
    dtS0 = 0.23;
    dtC0 = 0.035;
    dtM0 = 0.2;
    timerDelay = 70;
    timerStopped = 1;
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ViewFrame(hdc, RGB(0, 255, 255));
    Sky(hdc, 0);
    Prompt(hdc);

    tB = 0; dtB = dtB0;   // every body back to its start
    tS = 0; dtS = dtS0;
    tC = 0; dtC = dtC0;
    tM = 0; dtM = dtM0;
    xB0 = TrajB(0).x; yB0 = TrajB(0).y;
    xS0 = TrajS(0).x; yS0 = TrajS(0).y;
    xC0 = TrajC(0).x; yC0 = TrajC(0).y;
    xM0 = TrajM(0).x; yM0 = TrajM(0).y;
    for (int i = 0; i < 8; i++) PtS[i] = PtS0[i];
    for (int i = 0; i < 11; i++) PtB[i] = PtB0[i];

    Moon(hdc, xM0, yM0, 0);   // below the horizon: the sea covers it
    Sea(hdc, 0);
    Sun(hdc, PtS, 8, 0, 0, xS0, yS0, 0, 0.2, 0.2);
    LineSun(hdc, xS0, 0);
    Cloud(hdc, xC0, yC0, 0);
    Boat(hdc, PtB, 11, 0, 0, xB0, yB0, 0, 0.3, 0.3);
    xB1 = xB0; yB1 = yB0;
    xS1 = xS0; yS1 = yS0;
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);

    tS = tS + dtS;   // the sun sinks and widens
    dtS = dtS * 0.9905;
    xS2 = TrajS(tS).x; yS2 = TrajS(tS).y;
    Sky(mem, tS);
    Sun(mem, PtS, 8, xS1, yS1, xS2, yS2, fi, 1.01, 1.001);
    xS1 = xS2; yS1 = yS2;

    tM = tM + dtM;   // the moon rises
    dtM = dtM * 0.997;
    xM = TrajM(tM).x; yM = TrajM(tM).y;
    if (yM > -1) Star(mem, tM);
    Moon(mem, xM, yM, tM);

    Sea(mem, tS);   // covers what of sun and moon is below the horizon
    double xLight = yS2 < 0 ? 0 : xS2;
    if (yS2 > -1) LineSun(mem, xLight, tS);
    if (yM > -1) LineMoon(mem, xM, tM);

    tC = tC + dtC;   // the cloud drifts
    xC = TrajC(tC).x; yC = TrajC(tC).y;
    Cloud(mem, xC, yC, tC);

    tB = tB + dtB;   // the ship sails away
    dtB = dtB * 0.9913;
    xB2 = TrajB(tB).x; yB2 = TrajB(tB).y;
    TracB(mem, tB, dtB);
    Boat(mem, PtB, 11, xB1, yB1, xB2, yB2, fi, kx, ky);
    xB1 = xB2; yB1 = yB2;

    EndOffFrame(hwnd, f);
}
