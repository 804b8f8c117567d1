// surfwnd.cpp - the window procedure of the surface viewers.
#include "surfview.h"

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Surf_OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_KEYDOWN:
        // an arrow key turns the view and the new frame is drawn at once
        if (TurnByKey(wParam)) Redraw(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        // every movement draws a frame, also when no drag turns the view
        MouseDrag(LOWORD(lParam), HIWORD(lParam));
        Redraw(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        MouseStart(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseEnd();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
