// dosmotion.cpp - the DOS motion programs' pseudo-window, mapping and traces.
#include "dosmotion.h"

#include <math.h>

// Maps a world window onto the inner area of a pseudo-window and draws paths through that mapping.
// SetWindow must run first, in graphics mode, to fill the shared limits. CreatWindow then makes
// the inner area the viewport to which xn and ym are relative.
int16 winLeft, winRight, winBottom, winTop;
double xLeft, xRight, yBottom, yTop;
int16 nLeft, nRight, mBottom, mTop;

void SetWindow(bool wholeScreen) {
    if (wholeScreen) {
        winLeft = 0;
        winRight = getmaxx();
        winBottom = getmaxy();
        winTop = 0;
    } else {
        winLeft = getmaxx() * 0.1;
        winRight = getmaxx() * 0.9;
        winBottom = getmaxy() * 0.85;
        winTop = getmaxy() * 0.1;
    }
    xLeft = -10;
    xRight = 10;
    yBottom = -6.52;
    yTop = 6.52;
    nLeft = 0;
    // The 10 is PseudoWindow's 5-pixel inset on both sides: 640 pixels across give 575 - 63 - 10 =
    // 502.
    nRight = winRight - winLeft - 10;
    mTop = 0;
    mBottom = winBottom - winTop - 24;
}

void CreatWindow() { PseudoWindow(winLeft, winTop, winRight, winBottom, Look); }

int16 Trunc16(double v) {
    if (!isfinite(v)) return int16(-32768);
    // Reducing first keeps the int conversion in range; 70000 becomes 4464.
    double t = fmod(trunc(v), 65536.0);   // exact: the low 16 bits, sign kept
    return int16(int(t));
}

int16 xn(double x) {
    return Trunc16((x - xLeft) / (xRight - xLeft) * (double)(nRight - nLeft)) + nLeft;
}

int16 ym(double y) {
    return Trunc16((y - yBottom) / (yTop - yBottom) * (double)(mTop - mBottom)) + mBottom;
}

void Trace(Point (*traj)(double), double te, double dt, int16 width, int16 colour) {
    double t = 0, x = traj(t).x, y = traj(t).y;
    setlinestyle(0, 0, width);
    setcolor(colour);
    moveto(xn(x), ym(y));
    do {
        // With te above 0, dt must be positive or the loop never ends. The path may overshoot: te
        // 0.25 with dt 0.1 stops near 0.3.
        t = t + dt;
        x = traj(t).x;
        y = traj(t).y;
        lineto(xn(x), ym(y));
    } while (t < te);
}
