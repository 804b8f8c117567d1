// glide05dos - the arrow with its yellow trace and, over the land, a plane on
// looping paths that turns its nose into its flight; two video pages.
#include <dos.h>

#include "arrowkit.h"
#include "planekit.h"

const WindowLook Look = {3, 12, 15, 120, "Move, drawing in video display page", 0};

void Move_OnCreate() {
    ArrowOverLand(VGA, VGAMED, ArrowFilled, 70, 110);
    PlaneModel();
    planePath = TrajP;
    planeLine = 1;
    planeFill = 9;
    planeTraceWidth = 1;
    planeSlow = 0.99;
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
        PlaneStep();
        StopRunQuit();
        delay(30);
        FlipPages(f);
    }
}
