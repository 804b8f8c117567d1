// movedestroy.cpp - the end of a motion program: the timer goes, the loop ends.
#include "frame.h"

void Move_OnDestroy(HWND hwnd) {
    KillTimer(hwnd, 1);   // harmless when the timer does not run
    PostQuitMessage(0);
}
