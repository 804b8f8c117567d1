// knot09 - a Bezier curve of any degree over control points dragged with the
// mouse, evaluated from the Bernstein form with factorials.
#include <climits>

#include "editor.h"

const MainFrame mainFrame = SplineFrame("  Interactive Control   to    Bezie Spline Curves");

Point Pt[21];
int nOrder;   // degree n of the curve: n + 1 control points

double Factorial(int k) {
    double f = 1.0;
    for (int j = 1; j <= k; j++) f *= (double)j;
    return f;
}

double Binomial(int n, int i) { return Factorial(n) / Factorial(i) / Factorial(n - i); }

double BernsteinPoly(int n, int i, double t) {
    double a = 1.0, b = 1.0;
    for (int j = 0; j < i; j++) a *= t;
    for (int j = 0; j < n - i; j++) b *= (1 - t);
    return Binomial(n, i) * a * b;
}

Point BezierCurvePoint(int n, double t) {
    Point P = {0.0, 0.0};
    for (int i = 0; i <= n; i++) {
        double w = BernsteinPoly(n, i, t);
        P.x += w * Pt[i].x;
        P.y += w * Pt[i].y;
    }
    return P;
}

// The curve: 10 n samples from t = 0 to (almost) 1, joined by green segments.
void DrawCurve(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    int N = 10 * nOrder;
    double dt = 1.0 / (N - 1);
    Point P = BezierCurvePoint(nOrder, 0.0);
    MoveToEx(hdc, xn(P.x), ym(P.y), NULL);
    for (int s = 1; s < N; s++) {
        P = BezierCurvePoint(nOrder, s * dt);
        LineTo(hdc, xn(P.x), ym(P.y));
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void MakeSpline(HWND hwnd) {
    SplineWorld(hwnd);
    nPt = nOrder + 1;
    RandomPoints();
    HDC hdc = GetDC(hwnd);
    SplineAxes(hdc, 1);
    ControlPolygon(hdc);
    DrawCurve(hdc);
    PointMarkers(hdc, false);
    ReleaseDC(hwnd, hdc);
}

void RedrawSpline(HWND hwnd) {
    Offscreen f;
    BeginOffscreen(hwnd, f);
    SplineAxes(f.mem, 2);
    ControlPolygon(f.mem);
    DrawCurve(f.mem);
    PointMarkers(f.mem, false);
    EndOffscreen(hwnd, f);
}

// The dialog "Order of Bezier Spline": the field starts at 1; OK keeps at most 20.
INT_PTR CALLBACK DlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    return NumberDialog(hDlg, message, wParam, "1", &nOrder, INT_MIN, 20);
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
        nOrder = 3;
        MakeSpline(hwnd);
        break;
    case IDM_CLEAN:
        InvalidateRect(hwnd, NULL, TRUE);
        break;
    }
}
