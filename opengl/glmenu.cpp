// glmenu.cpp - the frame of the menu-driven OpenGL programs: the window of
// class "OpenGL" with the menu "GLMENU", its window procedure, and the drawing
// of the program's picture in a rendering context made for that drawing.
#include <windows.h>
#include <GL/gl.h>

#include "frame.h"
#include "glframe.h"
#include "view3d.h"

const MainFrame mainFrame = {
    "OpenGL", CS_HREDRAW | CS_VREDRAW, false, LTGRAY_BRUSH, "GLMENU",
    MainWindowProc, "Drumlin  Graphics by OpenGL",
    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, true};

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // the whole wParam: a notification code in the high word matches nothing
        switch (wParam) {
        case IDM_CLEAR:
            InvalidateRect(hwnd, NULL, TRUE);
            break;
        case IDM_FINISH:
            DestroyWindow(hwnd);
            break;
        case IDM_GRAPHICS:
            DrawGLPicture(hwnd);
            break;
        }
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void DrawGLPicture(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    if (glPicture.Before) glPicture.Before(hdc);
    HGLRC hrc = StartRendering(hdc, hdc, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, glPicture.depthBits);
    glPicture.Picture(hwnd);
    if (glPicture.finish) glFinish();
    EndRendering(hrc);
    if (glPicture.After) glPicture.After(hdc);
    ReleaseDC(hwnd, hdc);
}

double ClientAspect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    // a window shrunk to no height would divide by zero
    if (rc.bottom == 0) return 1.0;
    return (double)rc.right / (double)rc.bottom;
}
