// linewnd.cpp - the window procedure of the curve viewers.
#include "lineview.h"

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Line_OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_PAINT:
        Line_OnPaint(hwnd);
        return 0;
    case WM_KEYDOWN:
        // an arrow key turns the view; the next paint shows it
        if (TurnByKey(wParam)) InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        MouseDrag(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        MouseStart(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONUP:
        // the drag ends (if one ran) and everything is drawn at the new view
        MouseEnd();
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
