// glide02dos - the arrow flies over the land; before each step its old
// picture is drawn again in black, which leaves a black track over the land.
#include <dos.h>

#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 100, "Move, remove old figure by background color drawing", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnCreate() { ArrowLandOnCreate(ArrowFlagged); }

int main() {
    Move_OnCreate();
    Land();
    ArrowStart();
    delay(2000);
    for (;;) {
        Arrow(PtA, 7, xA1, yA1, xA1, yA1, 0, 1, 1, 0);   // the old arrow, unmoved, in black
        ArrowStep();
        StopRunQuit();
        delay(70);
    }
}
