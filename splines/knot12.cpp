// knot12 - a cubic B-spline over a uniform or an open nodal vector, with 4 to
// 20 control points dragged with the mouse and the vector shown above.
#include "editor.h"
#include "nodal.h"

const MainFrame mainFrame = SplineFrame("  B-spline Curves  (Nodal Vector)");

Point Pt[21];
double Knot[25];
int nKnot;

// Knot[j] = j - 3: the uniform vector.
void UniformKnots() {
    for (int j = 0; j < nKnot; j++) Knot[j] = j - 3;
}

// Four equal knots at each end: the curve starts at the first control point
// and ends at the last.
void OpenKnots() {
    Knot[0] = Knot[1] = Knot[2] = 0.0;
    Knot[nPt + 1] = Knot[nPt + 2] = Knot[nPt + 3] = nPt - 3;
}

void DrawTexts(HDC hdc) {
    SetTextColor(hdc, RGB(0, 0, 128));
    SetBkColor(hdc, RGB(192, 192, 192));
    TextOutA(hdc, nLeft + 30, 5, "Nodal Vector", 12);
    std::string text = NodalVectorText(nKnot);
    TextOutA(hdc, nLeft + 30, 20, text.c_str(), 3 * nKnot + 3);
}

// The curve over t from 0 to just below nPt - 3, 20 x nPt samples.
void DrawCurve(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    int N = 20 * nPt;
    double dt = (double)(nPt - 3) / (N - 1);
    for (int s = 0; s < N; s++) {
        double t = s * dt;
        if (s == N - 1) t -= 0.00001;
        Point P = BSplinePoint(nPt, 3, t);
        if (s == 0) MoveToEx(hdc, xn(P.x), ym(P.y), NULL);
        else LineTo(hdc, xn(P.x), ym(P.y));
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void Picture(HDC hdc, int axisWidth) {
    SplineAxes(hdc, axisWidth);
    DrawTexts(hdc);
    ControlPolygon(hdc);
    DrawCurve(hdc);
    PointMarkers(hdc, true);
}

void MakeSpline(HWND hwnd) {
    SplineWorld(hwnd);
    RandomPoints();
    nKnot = nPt + 4;
    UniformKnots();
    if (nType == 1) OpenKnots();
    HDC hdc = GetDC(hwnd);
    Picture(hdc, 1);
    ReleaseDC(hwnd, hdc);
}

void RedrawSpline(HWND hwnd) {
    Offscreen f;
    BeginOffscreen(hwnd, f);
    Picture(f.mem, 2);
    EndOffscreen(hwnd, f);
}

// The dialog "Number of Control Points": the field starts at 4; OK keeps the
// number between 4 and 20.
INT_PTR CALLBACK DlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    return NumberDialog(hDlg, message, wParam, "4", &nPt, 4, 20);
}

void SplineCommand(HWND hwnd, int id) {
    switch (id) {
    case IDM_EXIT:
        PostQuitMessage(0);
        break;
    case IDM_CLEAN:
        InvalidateRect(hwnd, NULL, TRUE);
        break;
    case IDM_UNIFORM_CUBIC:
    case IDM_OPEN_CUBIC:
        nType = id == IDM_OPEN_CUBIC ? 1 : 0;
        nPt = 4;
        MakeSpline(hwnd);
        break;
    case IDM_UNIFORM_GENERAL:
    case IDM_OPEN_GENERAL:
        nType = id == IDM_OPEN_GENERAL ? 1 : 0;
        if (DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_SPLINEDATA), hwnd, DlgProc, 0)) MakeSpline(hwnd);
        break;
    }
}
