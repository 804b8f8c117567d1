// glide03dos - the arrow flies over the land in exclusive-or mode: drawing
// the old arrow a second time gives back exactly what lay under it.
#include <dos.h>

#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 100, "Move, remove old figure by XOR mode", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnCreate() { ArrowLandOnCreate(ArrowOutline); }

int main() {
    Move_OnCreate();
    Land();
    setwritemode(1);                                  // lines from now on by exclusive or
    ArrowStart();
    delay(2000);
    for (;;) {
        Arrow(PtA, 7, xA1, yA1, xA1, yA1, 0, 1, 1);   // the old arrow again: it vanishes
        ArrowStep();
        StopRunQuit();
        delay(70);
    }
}
