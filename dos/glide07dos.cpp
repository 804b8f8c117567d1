// glide07dos - the ship picture from a BMP file fills the pseudo-window and
// the arrow flies over it without erasing, leaving a trail of arrows.
#include <dos.h>

#include "VIEW.h"
#include "arrowkit.h"

const WindowLook Look = {3, 12, 14, 150, "Picture from bmp-file", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

void Move_OnCreate() {
    GraphStart(DETECT, 0);
    SetWindow(true);
    CreatWindow();
    arrowKind = ArrowOutline;
    ArrowModel();
    fiA = 3.14 / 70;
    kxA = kyA = 0.995;
    dtA0 = 0.1;
}

int main() {
    Move_OnCreate();
    ViewBMP("ship_16.bmp");
    ArrowStart();
    delay(500);
    for (;;) {
        StopRunQuit();
        ArrowStep();
        delay(70);
    }
}
