// glframe.h - what the windowed OpenGL programs share beside the scene blocks:
// the pixel format request, the menu-driven window frame and the scene viewers'
// frame.
#pragma once
#include <windows.h>

// A pixel format request of zeros with nSize 40, nVersion 1, the given flags,
// RGBA colour of 24 bits and the given depth bits.
void PixelFormatRequest(PIXELFORMATDESCRIPTOR* pfd, DWORD flags, BYTE depthBits);

// A rendering context for `target`, made current: the pixel format of the
// request (flags, depthBits) is chosen on `chooser` and set on `target`.
HGLRC StartRendering(HDC chooser, HDC target, DWORD flags, BYTE depthBits);
// No context current any more, and `hrc` deleted.
void EndRendering(HGLRC hrc);

// ---- menu-driven programs (window class "OpenGL", menu "GLMENU") ----
#include "glmenu_ids.h"

// What one menu program draws on "&Графика".  `Before` (may be NULL) draws
// with GDI before any OpenGL call, `Picture` is the OpenGL picture, `finish`
// asks for glFinish after it, and `After` (may be NULL) draws with GDI once the
// rendering context is gone.
struct GLPicture {
    BYTE depthBits;
    void (*Before)(HDC hdc);
    void (*Picture)(HWND hwnd);
    bool finish;
    void (*After)(HDC hdc);
};
extern const GLPicture glPicture;   // each menu program's own

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void DrawGLPicture(HWND hwnd);

// The aspect of the client area for the perspective: width / height, or 1
// while the client area has no height.
double ClientAspect(HWND hwnd);

// ---- scene viewers (window class "SurfClass") ----
void Surf_OnCreate();          // world window, viewport, box, view angles
void OnPaint(HWND hwnd);       // BeginPaint, the frame, EndPaint
void Redraw(HWND hwnd);        // GetDC, the frame, ReleaseDC
// The mouse of the scene viewers: WM_LBUTTONDOWN starts a drag, WM_MOUSEMOVE
// turns the view and draws the frame only while the drag runs, WM_LBUTTONUP
// ends it.  Returns false (nothing done) for any other message.
bool ViewerMouse(HWND hwnd, UINT message, LPARAM lParam);
void ViewerFrame(HDC hdc);     // each viewer's frame (PaintScene or DrawGLScene)
// The lit scene: navy view at the angles fi, teta, spotlight, floor, axes and
// cylinder.  `viewport` (may be NULL) runs right after the depth test is on.
void GLViewerScene(void (*viewport)());
// A double-buffered frame of the scene in the window.
void DrawGLScene(HDC hdc);
