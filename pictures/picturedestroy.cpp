// picturedestroy.cpp - the end of the programs that show one picture, hBmp
// (glide07 to glide09): the timer goes, the picture is freed, the loop ends.
#include "frame.h"
#include "picture.h"

void Move_OnDestroy(HWND hwnd) {
    KillTimer(hwnd, 1);
    DeleteObject(hBmp);
    PostQuitMessage(0);
}
