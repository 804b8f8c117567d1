// glide05dos - the arrow with its yellow trace and, over the land, a plane on
// looping paths that turns its nose into its flight; two video pages.
//
// The plane's path TrajP is glide05's (motion/planepath.cpp); its Plain and
// TracP are this program's own.
#include <dos.h>

#include "arrowkit.h"
#include "planekit.h"

const WindowLook Look = {3, 12, 15, 120, "Move, drawing in video display page", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

// The plane: light blue, outlined in blue.
void Plain(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi1, double fi2, double kx,
           double ky) {
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    FillPlane(Pt, 1, 9);
}

// The path from its start to te, white, 1 pixel; its step is kept no finer
// than te / 4096 while dt shrinks.
void TracP(double te, double dt) { Trace(TrajP, te, TraceStep(te, dt), 1, 15); }

void Move_OnCreate() {
    ArrowOverLand(VGA, VGAMED, ArrowFilled, 70, 110);
    ArrowModel();
    PlaneModel();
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
    PlaneStart();
    delay(2000);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        ArrowStep();
        TracA(tA, dtA);
        Land();
        PlaneStep(0.99);
        StopRunQuit();
        delay(30);
        FlipPages(f);
    }
}
