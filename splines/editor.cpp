// editor.cpp - control-point editing and the off-screen frame shared by the
// spline editors.
#include "editor.h"

#include <cstdio>
#include <climits>
#include <cstdlib>
#include <vector>

// Turns mouse messages into edits of the control points and supplies the drawing steps from which
// an editor builds its picture. MainWindowProc passes the messages on: a menu command goes to the
// editor's SplineCommand, while a drag moves one entry of Pt and calls the editor's RedrawSpline.
// The world window and viewport bounds are shared globals, so SplineWorld has to set them before
// points are generated, drawn or dragged. A redraw paints between BeginOffscreen and EndOffscreen,
// which own the GDI objects of the frame.
HINSTANCE hInst;
int nPt;
int bDown;
int bCaptured;
int iCaptured;
int nType;

// With a viewport from 0 to 800 and a world from -10 to 10, pixel 600 gives 600 * 20 / 800 - 10 =
// 5. The divisor must not be zero, which Spline_OnMouseMove checks first.
double nx(int n) {
    return (double)(n - nLeft) * (xRight - xLeft) / (double)(nRight - nLeft) + xLeft;
}

// Pixel rows grow downwards, so mTop - mBottom is negative and flips the axis: at height 600 with
// a world from -6 to 6, row 150 gives -450 * 12 / -600 - 6 = 3.
double my(int m) {
    return (double)(m - mBottom) * (yTop - yBottom) / (double)(mTop - mBottom) + yBottom;
}

void Spline_OnCreate(HWND) {
    bDown = 0;
    bCaptured = 0;
    nType = 0;
}

void Spline_OnLButtonDown() { bDown = 1; }

void Spline_OnLButtonUp() {
    bDown = 0;
    bCaptured = 0;
}

void Spline_OnMouseMove(HWND hwnd, int x, int y) {
    if (bDown == 0) return;
    // A curve made while the client area was empty has no viewport to map
    // the mouse back through.
    if (nRight == nLeft || mTop == mBottom) return;
    // Capture happens on a move, not on the press, so a drag begun on empty ground picks up a
    // point it passes near. The point then stays captured until the button is released.
    if (bCaptured == 0) {
        // Every point within reach is tried: the highest index wins.
        for (int i = 0; i < nPt; i++) {
            int px = xn(Pt[i].x), py = ym(Pt[i].y);
            // The reach is the sum of both offsets: 5 and 4 pixels capture, 5 and 5 do not.
            if (abs(x - px) + abs(y - py) < 10) {
                iCaptured = i;
                bCaptured = 1;
            }
        }
    }
    if (bCaptured == 1) {
        Pt[iCaptured].x = nx(x);
        Pt[iCaptured].y = my(y);
        RedrawSpline(hwnd);
    }
}

void SplineWorld(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    xLeft = -10.0; xRight = 10.0; yBottom = -6.0; yTop = 6.0;
    nLeft = rc.left; nRight = rc.right; mBottom = rc.bottom; mTop = rc.top;
}

void RandomPoints() {
    for (int i = 0; i < nPt; i++) {
        // Scaling by 0.75 keeps the points off the window's edges: for rand() from 0 to 32767, x
        // lies within 7.5 and y within 4.5 of zero.
        Pt[i].x = (rand() * (xRight - xLeft) / 32767.0 + xLeft) * 0.75;
        Pt[i].y = (rand() * (yTop - yBottom) / 32767.0 + yBottom) * 0.75;
    }
}

void SplineAxes(HDC hdc, int width) {
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 255, 255));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    MoveToEx(hdc, xn(xLeft), ym(0), NULL);
    LineTo(hdc, xn(xRight), ym(0));
    MoveToEx(hdc, xn(0), ym(yBottom), NULL);
    LineTo(hdc, xn(0), ym(yTop));
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void ControlPolygon(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    MoveToEx(hdc, xn(Pt[0].x), ym(Pt[0].y), NULL);
    for (int i = 1; i < nPt; i++) LineTo(hdc, xn(Pt[i].x), ym(Pt[i].y));
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void PointMarkers(HDC hdc, bool labels) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HPEN oldPen = (HPEN)SelectObject(hdc, pen);
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, brush);
    if (labels) {
        SetTextColor(hdc, RGB(0, 0, 128));
        SetBkColor(hdc, RGB(192, 192, 192));
    }
    for (int i = 0; i < nPt; i++) {
        int px = xn(Pt[i].x), py = ym(Pt[i].y);
        Ellipse(hdc, px - 4, py - 4, px + 4, py + 4);
        if (labels) {
            char text[16];
            snprintf(text, sizeof text, "V%d", i);
            // The offset varies with the index, so labels of nearby points overlap less. The
            // length counts "V7" as 2 characters and "V12" as 3.
            TextOutA(hdc, px - 20 - 2 * i, py - 10 + i, text, i < 10 ? 2 : 3);
        }
    }
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void BeginOffscreen(HWND hwnd, Offscreen& f) {
    f.hdc = GetDC(hwnd);
    f.mem = CreateCompatibleDC(f.hdc);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    f.bitmap = CreateCompatibleBitmap(f.hdc, nRight, mBottom);
    f.oldBitmap = (HBITMAP)SelectObject(f.mem, f.bitmap);
    f.pen = CreatePen(PS_SOLID, 2, RGB(192, 192, 192));
    f.brush = CreateSolidBrush(RGB(192, 192, 192));
    f.oldPen = (HPEN)SelectObject(f.mem, f.pen);
    f.oldBrush = (HBRUSH)SelectObject(f.mem, f.brush);
    Rectangle(f.mem, 0, 0, nRight, mBottom);
}

void EndOffscreen(HWND hwnd, Offscreen& f) {
    BitBlt(f.hdc, 0, 0, nRight, mBottom, f.mem, 0, 0, SRCCOPY);
    // The original objects go back in first, since GDI objects should not be deleted while
    // selected into a DC.
    SelectObject(f.mem, f.oldBrush);
    SelectObject(f.mem, f.oldPen);
    SelectObject(f.mem, f.oldBitmap);
    DeleteObject(f.pen);
    DeleteObject(f.brush);
    DeleteObject(f.bitmap);
    DeleteDC(f.mem);
    ReleaseDC(hwnd, f.hdc);
}

// The window procedure of the editors; menu commands go to the editor's own
// table, WM_DESTROY ends the loop.
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        Spline_OnCreate(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND:
        SplineCommand(hwnd, LOWORD(wParam));
        return 0;
    case WM_MOUSEMOVE:
        Spline_OnMouseMove(hwnd, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        Spline_OnLButtonDown();
        return 0;
    case WM_LBUTTONUP:
        Spline_OnLButtonUp();
        return 0;
    }
    // WM_PAINT ends up here and only the background is restored, which is how the clean command
    // wipes the picture.
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

INT_PTR NumberDialog(HWND hDlg, UINT message, WPARAM wParam, const char* initial, int* value, int low, int high) {
    char buffer[10];
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(GetDlgItem(hDlg, IDC_NUMBER), initial);
        return FALSE;   // no control gets the focus
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            GetWindowTextA(GetDlgItem(hDlg, IDC_NUMBER), buffer, 10);
            int v = atoi(buffer);
            if (v > high) v = high;
            if (v < low) v = low;
            *value = v;
            EndDialog(hDlg, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            // The zero result makes callers skip MakeSpline, and *value keeps its old number.
            EndDialog(hDlg, 0);
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hDlg, 0);
        return FALSE;
    }
    return FALSE;
}

std::string FormatNumber(const char* format, double v) {
    // This first pass only measures: the result excludes the terminator, hence the extra byte
    // below. A negative result means a formatting error and gives an empty string.
    int n = snprintf(NULL, 0, format, v);
    if (n < 0) return std::string();
    std::vector<char> text((size_t)n + 1);
    snprintf(text.data(), text.size(), format, v);
    return std::string(text.data(), (size_t)n);
}
