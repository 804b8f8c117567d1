// movewnd.cpp - the window procedure of the motion programs and the timer
// toggle that every one of them shares.
#include "frame.h"

int timerDelay;
int timerStopped;

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:  Move_OnCreate();      return 0;
    case WM_PAINT:   Move_OnPaint(hwnd);   return 0;
    case WM_TIMER:   Move_OnTimer(hwnd);   return 0;
    case WM_KEYDOWN: Move_OnKeyDown(hwnd); return 0;
    case WM_DESTROY: Move_OnDestroy(hwnd); return 0;
    }
    // background, closing, system keys (Alt, F10), sizing: the default procedure
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Any key: a running motion stops, a still one starts.
void Move_OnKeyDown(HWND hwnd) {
    if (timerStopped == 0) {
        KillTimer(hwnd, 1);
        timerStopped = 1;
    } else {
        SetTimer(hwnd, 1, timerDelay, NULL);
        timerStopped = 0;
    }
}
