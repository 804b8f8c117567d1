// glide08dos - a plane flies loops of shrinking radius over the field picture;
// the picture is saved once in screen blocks and put back at the start of
// every frame, drawn on the hidden video page and then shown.
//
// The plane's path TrajP, the plane Plain and its trace TracP are this
// program's own.
#include <dos.h>
#include <math.h>

#include "CLASSMEM.h"
#include "VIEW.h"
#include "arrowkit.h"
#include "planekit.h"

const WindowLook Look = {3, 12, 15, 120, "Picture from bmp-file. Move Plain", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

// The plane's path: loops whose radius shrinks as t grows, drifting to the
// upper right.
Point TrajP(double t) {
    double u = t - 1.5, r = 4 / (1 + 0.075 * t);
    Point P;
    P.x = 1.7 * u - 7.5 - r * sin(1.5 * u);
    P.y = 1 + 0.25 * u - r * cos(1.5 * u);
    return P;
}

// The plane: yellow, outlined in light red.
void Plain(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi1, double fi2, double kx,
           double ky) {
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    FillPlane(Pt, 12, 14);
}

// The path from its start to te, white, 3 pixels wide; it leaves the line
// width at 3, so the next frame's pseudo-window frame is drawn 3 pixels wide
// too.  Its step is kept no finer than te / 4096 while dt shrinks.
void TracP(double te, double dt) { Trace(TrajP, te, TraceStep(te, dt), 3, 15); }

void Move_OnCreate() {
    GraphStart(VGA, VGAMED);
    SetWindow(true);
    arrowKind = ArrowFilledThick;
    ArrowModel();
    PlaneModel();
    kxP = kyP = 0.994;
    dtP0 = 0.11;
}

int main() {
    int16 f;
    Move_OnCreate();
    setbkcolor(1);
    CreatWindow();
    ViewBMP("field_16.bmp");
    ScreenMemory ScMem(300, 200, 0, 0, 630, 326);   // the picture, before any figure
    PlaneStart();
    delay(500);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        ScMem.ViewScreen();
        PlaneStep(0.99115);
        StopRunQuit();
        FlipPages(f);
    }
}
