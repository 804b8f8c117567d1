// lumen10 - the lit cylinder on the chequered floor turning on a 2 ms timer:
// the arrow keys choose the direction, Space stops the turning; a drag turns
// the view as well.
#include "frame.h"
#include "glframe.h"
#include "view3d.h"

const MainFrame mainFrame = {
    "SurfClass", 0, true, GRAY_BRUSH, NULL, MainWindowProc,
    "Drumlin        OpenGL Windows Application      Rotation  by  mouse  and  arrows,  Stop - SPACE ",
    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 100, 50, 650, 500, false};

// 0 stopped, 1 fi grows, 2 fi falls, 3 teta grows, 4 teta falls
int RotateMode = 0;

void ViewerFrame(HDC hdc) { DrawGLScene(hdc); }

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SetTimer(hwnd, 1, 2, NULL);
        Surf_OnCreate();
        RotateMode = 1;
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, 1);
        OnDestroy();
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_SPACE: RotateMode = 0; break;
        case VK_LEFT: RotateMode = 1; break;
        case VK_RIGHT: RotateMode = 2; break;
        case VK_UP: RotateMode = 3; break;
        case VK_DOWN: RotateMode = 4; break;
        }
        return 0;
    case WM_TIMER:
        switch (RotateMode) {
        case 1: fi += 0.5; break;
        case 2: fi -= 0.5; break;
        case 3: teta += 0.5; break;
        case 4: teta -= 0.5; break;
        }
        Redraw(hwnd);
        return 0;
    }
    if (ViewerMouse(hwnd, message, lParam)) return 0;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
