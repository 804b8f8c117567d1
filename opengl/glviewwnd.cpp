// glviewwnd.cpp - the window procedure of the OpenGL scene viewers lumen03 and
// lumen04: the view controls of the surface viewers, with a mouse movement
// drawing only while a drag turns the view.
#include "glframe.h"
#include "view3d.h"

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
        if (TurnByKey(wParam)) Redraw(hwnd);
        return 0;
    }
    if (ViewerMouse(hwnd, message, lParam)) return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
