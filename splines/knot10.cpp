// knot10 - a chain of uniform cubic B-spline pieces over control points
// dragged with the mouse, the pieces alternately green and blue.
#include <climits>

#include "bases.h"
#include "editor.h"

const MainFrame mainFrame = SplineFrame("  Interactive Control   to    B-spline Curves");

Point Pt[25];
Point PtSeg[4];   // the four control points of the piece being drawn
int nCurves;      // number of pieces: nCurves + 3 control points

Point BSplineSegmentPoint(double t) {
    Point P = {0.0, 0.0};
    for (int k = 0; k < 4; k++) {
        double w = CubicBasis(k, t);
        P.x += w * PtSeg[k].x;
        P.y += w * PtSeg[k].y;
    }
    return P;
}

// The pieces: 10 x nCurves samples each over t in [0, 1].
void DrawPieces(HDC hdc) {
    int N = 10 * nCurves;
    double dt = 1.0 / (N - 1);
    for (int j = 0; j < nCurves; j++) {
        HPEN pen = CreatePen(PS_SOLID, 2, j % 2 == 0 ? RGB(0, 255, 0) : RGB(0, 0, 255));
        HPEN old = (HPEN)SelectObject(hdc, pen);
        for (int k = 0; k < 4; k++) PtSeg[k] = Pt[j + k];
        Point P = BSplineSegmentPoint(0.0);
        MoveToEx(hdc, xn(P.x), ym(P.y), NULL);
        for (int s = 1; s < N; s++) {
            P = BSplineSegmentPoint(s * dt);
            LineTo(hdc, xn(P.x), ym(P.y));
        }
        SelectObject(hdc, old);
        DeleteObject(pen);
    }
}

void MakeSpline(HWND hwnd) {
    SplineWorld(hwnd);
    nPt = nCurves + 3;
    RandomPoints();
    HDC hdc = GetDC(hwnd);
    SplineAxes(hdc, 1);
    ControlPolygon(hdc);
    DrawPieces(hdc);
    PointMarkers(hdc, true);
    ReleaseDC(hwnd, hdc);
}

void RedrawSpline(HWND hwnd) {
    Offscreen f;
    BeginOffscreen(hwnd, f);
    SplineAxes(f.mem, 2);
    ControlPolygon(f.mem);
    DrawPieces(f.mem);
    PointMarkers(f.mem, true);
    EndOffscreen(hwnd, f);
}

// The dialog "Number of B-spline Curves": the field starts at 1; OK keeps at most 20.
INT_PTR CALLBACK DlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    return NumberDialog(hDlg, message, wParam, "1", &nCurves, INT_MIN, 20);
}

void SplineCommand(HWND hwnd, int id) {
    switch (id) {
    case IDM_EXIT:
        PostQuitMessage(0);
        break;
    case IDM_GENERAL:
        if (DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_SPLINEDATA), hwnd, DlgProc, 0)) MakeSpline(hwnd);
        break;
    case IDM_CUBIC:
        nCurves = 1;
        MakeSpline(hwnd);
        break;
    case IDM_CLEAN:
        InvalidateRect(hwnd, NULL, TRUE);
        break;
    }
}
