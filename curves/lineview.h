// lineview.h - the frame of the space-curve viewers: one window of class
// "LineClass" with a small framed header of the two view angles, an outlined
// viewport with the axes, the program's picture and the grey view box.  The
// picture is drawn straight into the window on WM_PAINT.  The arrow keys
// repaint the window; a left-button drag turns only a blue NOT-XOR box until
// the button is released, and then the window is repainted at the new view.
//
// A viewer defines two data objects:
//
//     const MainFrame mainFrame = LineFrame("Drumlin  ...  title");
//     const LineScene lineScene = {SetData, DrawPicture, 3};
//
// `SetData` (may be NULL) sets the program's curve data at the end of
// WM_CREATE; `DrawPicture` draws the picture between the axes and the box.
#pragma once
#include <windows.h>

#include "frame.h"
#include "view3d.h"

struct LineScene {
    void (*SetData)();
    void (*DrawPicture)(HDC hdc);
    double axisBack;   // the x and y axes start at -Xa / axisBack and -Ya / axisBack
};

extern const LineScene lineScene;   // each viewer's own

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window values that every curve viewer shares; only the title differs.
constexpr MainFrame LineFrame(const char* title) {
    return MainFrame{"LineClass", CS_HREDRAW | CS_VREDRAW, false, LTGRAY_BRUSH, NULL,
                     MainWindowProc, title, WS_OVERLAPPEDWINDOW,
                     100, 50, 650, 500, true};
}

void Line_OnCreate();          // world window, viewport, box, angles, then the data
void Line_OnPaint(HWND hwnd);  // the whole picture at the current angles

// The 14 edges of Box at the view angles f and t (which also set the sines and
// cosines), in the pen that hdc holds.
void DrawBox(HDC hdc, double f, double t);

// The drag: the NOT-XOR box at the drag's angles follows the mouse.
void MouseStart(HWND hwnd, int x, int y);
void MouseDrag(HWND hwnd, int x, int y);

// A solid pen for the picture: made and selected into hdc, and deleted by the
// frame when the paint ends.  Returns the pen it replaced.
HPEN LinePen(HDC hdc, int width, COLORREF colour);
