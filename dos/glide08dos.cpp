// glide08dos - a plane flies loops of shrinking radius over the field picture;
// the picture is saved once in screen blocks and put back at the start of
// every frame, drawn on the hidden video page and then shown.
#include <dos.h>
#include <math.h>

#include "CLASSMEM.h"
#include "VIEW.h"
#include "arrowkit.h"
#include "planekit.h"

const WindowLook Look = {3, 12, 15, 120, "Picture from bmp-file. Move Plain", 0};

// The plane's path: loops whose radius shrinks as t grows, drifting to the
// upper right.
static Point FieldTrajP(double t) {
    double u = t - 1.5, r = 4 / (1 + 0.075 * t);
    Point P;
    P.x = 1.7 * u - 7.5 - r * sin(1.5 * u);
    P.y = 1 + 0.25 * u - r * cos(1.5 * u);
    return P;
}

void Move_OnCreate() {
    GraphStart(VGA, VGAMED);
    SetWindow(true);
    arrowKind = ArrowFilledThick;
    ArrowModel();
    PlaneModel();
    planePath = FieldTrajP;
    planeLine = 12;
    planeFill = 14;
    planeTraceWidth = 3;   // the next frame's pseudo-window frame is drawn 3 pixels wide too
    planeSlow = 0.99115;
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
        PlaneStep();
        StopRunQuit();
        FlipPages(f);
    }
}
