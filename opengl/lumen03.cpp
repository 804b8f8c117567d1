// lumen03 - the lit cylinder on the chequered floor, rendered by OpenGL into a
// memory bitmap together with a GDI header of the view angles and a GDI inset
// of the axes, then copied to the window in one block.
#include <windows.h>
#include <GL/gl.h>

#include "frame.h"
#include "glframe.h"
#include "mapping.h"
#include "view3d.h"

const MainFrame mainFrame = {
    "SurfClass", 0, true, GRAY_BRUSH, NULL, MainWindowProc,
    "Drumlin         OpenGL & API-functions     rotation  by  mouse  and  keyboard (arrows) ",
    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 100, 50, 650, 500, false};

// The scene's viewport: nLeft..nRight, mTop..mBottom of the bitmap, counted by
// OpenGL from the bitmap's bottom edge.
static void SceneViewport() { glViewport(100, 0, 450, 400); }

void DrawGLScene(HDC hdcWindow, HDC hdcMemory) {
    HGLRC hrc = StartRendering(hdcWindow, hdcMemory,
                               PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
    GLViewerScene(SceneViewport);
    glFinish();
    EndRendering(hrc);
}

void PaintScene(HDC hdc) {
    SetView(fi, teta);
    HDC hdcMem = CreateCompatibleDC(hdc);
    HBITMAP hbm = CreateCompatibleBitmap(hdc, nRight, mBottom);
    HBITMAP hbmOld = (HBITMAP)SelectObject(hdcMem, hbm);

    DrawGLScene(hdc, hdcMem);

    // the axes inset in the top right corner of the scene
    nLeft = 395;
    nRight = 545;
    mBottom = 190;
    mTop = 40;

    // the header strip over the inset
    HeaderStrip(hdcMem, -70, 2);

    HRGN hrgnInset = SilverViewport(hdcMem);
    DrawAxes(hdcMem);

    // back to the scene's viewport
    nLeft = 100;
    nRight = 550;
    mBottom = 440;
    mTop = 40;

    BitBlt(hdc, nLeft, mTop - 30, nRight - nLeft, mBottom - (mTop - 30), hdcMem, nLeft, mTop - 30, SRCCOPY);

    DeleteObject(hrgnInset);
    SelectObject(hdcMem, hbmOld);
    DeleteObject(hbm);
    DeleteDC(hdcMem);
}

void ViewerFrame(HDC hdc) { PaintScene(hdc); }
