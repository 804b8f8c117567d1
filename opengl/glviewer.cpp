// glviewer.cpp - the frame of the OpenGL scene viewers: the view set on
// WM_CREATE, painting and redrawing through the program's frame, the drag by
// the mouse, and the lit scene that every frame renders in a rendering
// context of its own.
#include <windows.h>
#include <GL/gl.h>

#include "glframe.h"
#include "scene.h"
#include "view3d.h"

void Surf_OnCreate() {
    StartView(4.5, 100, 550, 40, 440, 3.0);
}

void OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ViewerFrame(hdc);
    EndPaint(hwnd, &ps);
}

void Redraw(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    ViewerFrame(hdc);
    ReleaseDC(hwnd, hdc);
}

bool ViewerMouse(HWND hwnd, UINT message, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        if (Drag) {
            MouseDrag(LOWORD(lParam), HIWORD(lParam));
            Redraw(hwnd);
        }
        return true;
    case WM_LBUTTONDOWN:
        MouseStart(LOWORD(lParam), HIWORD(lParam));
        return true;
    case WM_LBUTTONUP:
        MouseEnd();
        return true;
    }
    return false;
}

// The scene seen at the view angles: teta from the vertical becomes the turn
// about x, fi the turn about the vertical y axis of the scene.
void GLViewerScene(void (*viewport)()) {
    SceneView(0.0f, 0.0f, 0.5f, 65.0, 1.0, 3.0, 40.0, (GLfloat)(90.0 - teta), (GLfloat)(-fi), viewport);
    SpotLight(6.0f, 4.0f, 50.0f);
    Floor();
    GLAxes();
    Cylinder(2.0, 16, -1.0f);
}

void DrawGLScene(HDC hdc) {
    HGLRC hrc = StartRendering(hdc, hdc, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32);
    GLViewerScene(NULL);
    SwapBuffers(hdc);
    EndRendering(hrc);
}
