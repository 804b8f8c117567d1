// glide04dos - the filled arrow flies over the land; every frame is drawn on
// the hidden video page and shown when complete.
#include <dos.h>

#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 100, "Move, drawing in video display page", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnCreate() {
    ArrowOverLand(VGA, VGAMED, ArrowFilled, 70, 110);
    ArrowModel();
    fiA = 3.14 / 70;
    kxA = kyA = 0.995;
    dtA0 = 0.1;
}

int main() {
    int16 f;
    Move_OnCreate();
    CreatWindow();
    Land();
    ArrowStart();
    delay(2000);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        Land();
        ArrowStep();
        StopRunQuit();
        delay(30);
        FlipPages(f);
    }
}
