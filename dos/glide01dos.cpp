// glide01dos - the arrow flies along its parabola over the land; its old
// pictures stay on the screen, so it paints a trail of arrows.
#include <dos.h>

#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 150, "Move, dont remove old figure", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnCreate() { ArrowLandOnCreate(ArrowOutline); }

int main() {
    Move_OnCreate();
    Land();
    ArrowStart();
    delay(2000);
    for (;;) {
        StopRunQuit();
        ArrowStep();
        delay(70);
    }
}
