// glide05dos - the arrow with its yellow trace and, over the land, a plane on
// looping paths that turns its nose into its flight; two video pages.
#include <dos.h>
#include <math.h>

#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 120, "Move, drawing in video display page", 0};

Point TrajP(double t);   // the plane's loops, shared with the Windows motion kit

Point PtP[7], PtP0[7];
double tP, dtP, dtP0, kxP, kyP, fiP1, fiP2;
double xP0, yP0, xP1, yP1, xP2, yP2;

// The plane turns from heading fi1 to fi2 about its old anchor, scales and
// moves to the new anchor; light blue, outlined in blue.
void Plain(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi1, double fi2, double kx,
           double ky) {
    int16 Poly[14];
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    for (int16 k = 0; k < 7; k++) {
        Poly[2 * k] = xn(Pt[k].x);
        Poly[2 * k + 1] = ym(Pt[k].y);
    }
    setlinestyle(0, 0, 1);
    setcolor(1);
    setfillstyle(1, 9);
    fillpoly(7, Poly);
}

// The plane's path from 0 to te in white; its step shrinks every frame, so it
// is kept no finer than te / 4096.
void TracP(double te, double dt) {
    double t = 0, x = TrajP(t).x, y = TrajP(t).y;
    dt = TraceStep(te, dt);
    setlinestyle(0, 0, 1);
    setcolor(15);
    moveto(xn(x), ym(y));
    do {
        t = t + dt;
        x = TrajP(t).x;
        y = TrajP(t).y;
        lineto(xn(x), ym(y));
    } while (t < te);
}

void Move_OnCreate() {
    static const Point plane[7] = {{6, 0}, {4, 2}, {-3, 0}, {-4, 2}, {-6, 2}, {-6, -1}, {4, -2}};
    GraphStart(VGA, VGAMED);
    SetWindow(false);
    arrowKind = ArrowFilled;
    landRx = 70;
    landRy = 110;
    ArrowModel();
    for (int16 i = 0; i < 7; i++) PtP0[i] = plane[i];
    fiA = 3.14 / 70;
    kxA = kyA = kxP = kyP = 0.997;
    dtA0 = 0.04;
    dtP0 = 0.11;
}

int main() {
    int16 f;
    Move_OnCreate();
    CreatWindow();
    Land();
    ArrowStart();
    tP = 0;
    dtP = dtP0;
    xP0 = TrajP(0).x;
    yP0 = TrajP(0).y;
    for (int16 i = 0; i < 7; i++) PtP[i] = PtP0[i];
    Plain(PtP, 7, 0, 0, xP0, yP0, 0, 0, 0.3, 0.3);
    fiP1 = 0;
    xP1 = xP0;
    yP1 = yP0;
    delay(2000);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        ArrowStep();
        TracA(tA, dtA);
        Land();
        tP = tP + dtP;
        dtP = dtP * 0.99;
        xP2 = TrajP(tP).x;
        yP2 = TrajP(tP).y;
        fiP2 = atan2l(yP2 - yP1, xP2 - xP1);
        Plain(PtP, 7, xP1, yP1, xP2, yP2, fiP1, fiP2, kxP, kyP);
        TracP(tP, dtP);
        xP1 = xP2;
        yP1 = yP2;
        fiP1 = fiP2;
        StopRunQuit();
        delay(30);
        FlipPages(f);
    }
}
