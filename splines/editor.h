// editor.h - what the four spline editors share: the editing state and its
// mouse handlers, the inverse mapping, the random control polygon, the
// off-screen frame and the picture elements (axes, control polygon, markers
// and labels), and the window procedure that calls them.
#pragma once
#include <windows.h>

#include <string>

#include "frame.h"
#include "geometry.h"
#include "mapping.h"
#include "resource.h"

// The program's instance, kept by WinMain right after the class is
// registered, for the dialog box.
extern HINSTANCE hInst;

extern Point Pt[];     // the control points; each editor has its own capacity
extern int nPt;        // control points in use
extern int bDown;      // 1 while the left button is down
extern int bCaptured;  // 1 while a control point follows the mouse
extern int iCaptured;  // the index of that point
extern int nType;      // knot12 and basis01: 0 uniform, 1 open nodal vector

// The inverse of xn and ym: the world coordinates of a pixel.
double nx(int n);
double my(int m);

void Spline_OnCreate(HWND hwnd);
void Spline_OnLButtonDown();
void Spline_OnLButtonUp();
void Spline_OnMouseMove(HWND hwnd, int x, int y);

// Each editor's own.
void MakeSpline(HWND hwnd);
void RedrawSpline(HWND hwnd);
void SplineCommand(HWND hwnd, int id);   // the editor's menu command table

// Common steps of MakeSpline: the world window and the viewport of the client
// area, then nPt random control points.
void SplineWorld(HWND hwnd);
void RandomPoints();

// The picture elements.
void SplineAxes(HDC hdc, int width);          // 1 in the direct drawing, 2 off-screen
void ControlPolygon(HDC hdc);
void PointMarkers(HDC hdc, bool labels);      // markers, with their "V%d" labels

// The off-screen frame of RedrawSpline: a memory bitmap of nRight x mBottom
// pixels cleared to light grey, copied to the window's top-left corner at the end.
struct Offscreen {
    HDC hdc, mem;
    HBITMAP bitmap, oldBitmap;
    HPEN pen, oldPen;
    HBRUSH brush, oldBrush;
};
void BeginOffscreen(HWND hwnd, Offscreen& f);
void EndOffscreen(HWND hwnd, Offscreen& f);

// The single-field dialog of knot09, knot10 and knot12: the field starts
// with `initial`; on OK its number (atoi of at most 9 characters) is brought
// to at most `high`, then to at least `low`, and stored in *value.
INT_PTR NumberDialog(HWND hDlg, UINT message, WPARAM wParam, const char* initial, int* value, int low, int high);

// printf-style text of one number, as long as the number needs.
std::string FormatNumber(const char* format, double v);

// The frame values of the editors: only the title differs.  WinMain keeps
// the instance handle in hInst.
inline MainFrame SplineFrame(const char* title) {
    return MainFrame{"Spline", 0, true, LTGRAY_BRUSH, MAKEINTRESOURCEA(IDR_SPLINEMENU),
                     MainWindowProc, title, WS_OVERLAPPEDWINDOW,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, false, &hInst};
}
