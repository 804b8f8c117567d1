// arrowscene.cpp - the paint of the arrow programs: the scene and the restart.
#include "arrow.h"

void ArrowScene(HDC hdc) {
    ViewFrame(hdc, RGB(0, 0, 0));
    Land(hdc);
    Prompt(hdc);
    RestartA();
    Arrow(hdc, PtA, 7, 0, 0, xA0, yA0, 0, 0.75, 0.75);   // from the origin to the start
    xA1 = xA0;
    yA1 = yA0;
}
