// surfview.h - the frame of the surface viewers: one window of class
// "SurfClass" that shows a header strip with the two view angles and, below
// it, the viewport with the axes, the program's surface and the view box.
// Every frame is drawn off-screen and copied to the window in one block: on
// WM_PAINT, after every arrow key and after every mouse movement.
//
// A viewer defines two data objects:
//
//     const MainFrame mainFrame = SurfFrame("Drumlin  ...  title");
//     const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
//
// `BuildModel` (may be NULL) makes the program's model after the view is set
// on WM_CREATE; `DrawSurface` draws the surface between axes and box.
#pragma once
#include <windows.h>

#include "frame.h"
#include "view3d.h"

struct SurfaceScene {
    void (*BuildModel)();
    void (*DrawSurface)(HDC hdc);
};

extern const SurfaceScene surfaceScene;   // each viewer's own

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window values that every surface viewer shares; only the title differs.
constexpr MainFrame SurfFrame(const char* title) {
    return MainFrame{"SurfClass", 0, true, GRAY_BRUSH, NULL,
                     MainWindowProc, title, WS_OVERLAPPEDWINDOW,
                     100, 50, 650, 500, false};
}

void Surf_OnCreate();        // world window, viewport, box, angles, then the model
void OnPaint(HWND hwnd);     // BeginPaint, PaintScene, EndPaint
void Redraw(HWND hwnd);      // a frame at once, through the window's DC

// Draws one complete frame into a memory bitmap and copies the frame's
// rectangle (header strip and viewport) to the same place in `target`.
void PaintScene(HDC target);
