// basis01 - a B-spline of any degree over a uniform or an open nodal vector,
// with the control points dragged with the mouse and a panel of the curve's
// normalised basis functions in the top right corner.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor.h"
#include "nodal.h"

const MainFrame mainFrame = SplineFrame("  B-spline Curves  (Nodal Vector, Normalized Basic Functions)");

Point Pt[31];
double Knot[41];
int nKnot;
int nDegree;
double t0;           // first knot of the uniform vector
double tMin, tMax;   // the drawn parameter range
double tEnd;         // the last knot
double tSample[201], NSample[201];   // the panel curve being drawn

void UniformKnots() {
    for (int j = 0; j < nKnot; j++) Knot[j] = j + t0;
}

// k + 1 zeros, then 1, 2, ..., nPt - k - 1, then k + 1 times nPt - k.
void OpenKnots() {
    int k = nDegree;
    for (int j = 0; j < k; j++) Knot[j] = 0.0;
    for (int m = 0; m <= nKnot - 2 * k - 1; m++) Knot[k + m] = m;
    for (int j = nKnot - k; j < nKnot; j++) Knot[j] = nKnot - 2 * k - 1;
}

// The panel of the basis functions N(j, t), j = 0 to nPt - 1, over the whole
// knot range, with its own world window and viewport.
void DrawBasis(HWND hwnd, HDC hdc) {
    double sxLeft = xLeft, sxRight = xRight, syBottom = yBottom, syTop = yTop;
    int snLeft = nLeft, snRight = nRight, smBottom = mBottom, smTop = mTop;
    RECT rc;
    GetClientRect(hwnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    nLeft = rc.right - w / 3; nRight = rc.right - 5;
    mBottom = rc.top + h / 3 + 20; mTop = rc.top + 25;
    xLeft = t0 - 1.0; xRight = tEnd + 1.0; yBottom = -0.3; yTop = 1.3;

    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    HPEN frame = CreatePen(PS_SOLID, 3, RGB(100, 100, 255));
    HBRUSH oldBrush = (HBRUSH)SelectObject(hdc, brush);
    HPEN oldPen = (HPEN)SelectObject(hdc, frame);
    Rectangle(hdc, nLeft, mTop, nRight, mBottom);

    HPEN grid = CreatePen(PS_SOLID, 1, RGB(150, 150, 150));
    SelectObject(hdc, grid);
    MoveToEx(hdc, xn(xLeft), ym(0.0), NULL); LineTo(hdc, xn(xRight), ym(0.0));
    MoveToEx(hdc, xn(xLeft), ym(1.0), NULL); LineTo(hdc, xn(xRight), ym(1.0));
    for (double t = t0; t <= tEnd; t += 1.0) {
        MoveToEx(hdc, xn(t), ym(yBottom), NULL);
        LineTo(hdc, xn(t), ym(yTop));
    }
    HPEN axes = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    SelectObject(hdc, axes);
    MoveToEx(hdc, xn(xLeft), ym(0), NULL); LineTo(hdc, xn(xRight), ym(0));
    MoveToEx(hdc, xn(0), ym(yBottom), NULL); LineTo(hdc, xn(0), ym(yTop));

    LOGFONTA lf = {};
    lf.lfHeight = (mTop - mBottom) / 14;
    strcpy(lf.lfFaceName, "Ariel");
    HFONT font = CreateFontIndirectA(&lf);
    HFONT oldFont = (HFONT)SelectObject(hdc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(hdc, &tm);
    int H = tm.tmHeight, W = tm.tmAveCharWidth;
    SetBkColor(hdc, RGB(192, 192, 192));
    TextOutA(hdc, xn((xLeft + xRight) / 2), ym(1.0) + 3, "N(t)", 4);
    TextOutA(hdc, xn(xRight) - 2 * W, ym(0) - H, "t", 1);
    std::string left = FormatNumber("%4.1f", xLeft), right = FormatNumber("%4.1f", xRight);
    TextOutA(hdc, xn(xLeft) + 2, ym(0) + 2, left.c_str(), 4);
    TextOutA(hdc, xn(xRight) - 4 * W, ym(0) + 2, right.c_str(), 4);
    TextOutA(hdc, xn(0) + 2, ym(1.0) - H, "1.0", 3);

    // Every sample's basis values at once; then one curve per function.
    static double values[201][31];
    double dt = (tEnd - t0) / 200;
    for (int s = 0; s <= 200; s++) {
        tSample[s] = s * dt + t0;
        BSplineBasisAll(nDegree, nPt, tSample[s], values[s]);
    }
    for (int j = 0; j < nPt; j++) {
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 100 + (155 * j) / nPt, 0));
        SelectObject(hdc, pen);
        for (int s = 0; s <= 200; s++) NSample[s] = values[s][j];
        MoveToEx(hdc, xn(tSample[0]), ym(NSample[0]), NULL);
        for (int s = 1; s <= 200; s++) LineTo(hdc, xn(tSample[s]), ym(NSample[s]));
        SelectObject(hdc, axes);
        DeleteObject(pen);
    }

    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(font);
    DeleteObject(axes);
    DeleteObject(grid);
    DeleteObject(frame);
    DeleteObject(brush);
    xLeft = sxLeft; xRight = sxRight; yBottom = syBottom; yTop = syTop;
    nLeft = snLeft; nRight = snRight; mBottom = smBottom; mTop = smTop;
}

void DrawTexts(HDC hdc) {
    SetTextColor(hdc, RGB(0, 0, 128));
    SetBkColor(hdc, RGB(192, 192, 192));
    TextOutA(hdc, nLeft + 10, 5, "Nodal Vector", 12);
    std::string text = NodalVectorText(nKnot);
    TextOutA(hdc, nLeft + 5, 20, text.c_str(), 3 * nKnot + 3);
    TextOutA(hdc, nRight - 190, 5, "Normalized Basic Functions", 26);
    TextOutA(hdc, nLeft + 10, mBottom - 35, "Parameter t", 11);
    std::string from = FormatNumber("%6.3f", tMin), to = FormatNumber("%6.3f", tMax);
    TextOutA(hdc, nLeft + 5, mBottom - 20, from.c_str(), 6);
    TextOutA(hdc, nLeft + 45, mBottom - 20, "  <  t  <  ", 11);
    TextOutA(hdc, nLeft + 95, mBottom - 20, to.c_str(), 6);
}

// The curve from tMin to tMax, 25 x nPt samples.
void DrawCurve(HDC hdc) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HPEN old = (HPEN)SelectObject(hdc, pen);
    int N = 25 * nPt;
    double dt = (tMax - tMin) / (N - 1);
    for (int s = 0; s < N; s++) {
        Point P = BSplinePoint(nPt, nDegree, s * dt + tMin);
        if (s == 0) MoveToEx(hdc, xn(P.x), ym(P.y), NULL);
        else LineTo(hdc, xn(P.x), ym(P.y));
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void RedrawSpline(HWND hwnd) {
    Offscreen f;
    BeginOffscreen(hwnd, f);
    DrawBasis(hwnd, f.mem);
    SplineAxes(f.mem, 2);
    DrawTexts(f.mem);
    ControlPolygon(f.mem);
    DrawCurve(f.mem);
    PointMarkers(f.mem, true);
    EndOffscreen(hwnd, f);
}

void MakeSpline(HWND hwnd) {
    SplineWorld(hwnd);
    RandomPoints();
    nKnot = nPt + nDegree + 1;
    if (nType == 0) UniformKnots();
    else OpenKnots();
    tEnd = Knot[nKnot - 1];
    RedrawSpline(hwnd);
}

// The dialog's values brought into what the picture can hold: at most 31
// points, a degree of at least 0 with at most 41 knots, finite parameters, a
// first knot within a million of 0 (so the knots stay integers), a knot range
// tEnd - t0 of at most MaxKnotRange units either way (so the panel's unit grid
// stays short: every uniform vector, 40 units at most, fits in it; the open
// vector's end does not follow t0, so t0 is brought near it), and a basis
// panel whose world window has a width.
const double MaxKnotRange = 64.0;
double Finite(double v) {
    if (v != v) return 0.0;
    if (v > DBL_MAX) return DBL_MAX;
    if (v < -DBL_MAX) return -DBL_MAX;
    return v;
}

void BoundBasisData() {
    if (nPt < 0) nPt = 0;
    if (nPt > 31) nPt = 31;
    if (nDegree < 0) nDegree = 0;
    if (nPt + nDegree + 1 > 41) nDegree = 40 - nPt;
    t0 = Finite(t0);
    if (t0 > 1e6) t0 = 1e6;
    if (t0 < -1e6) t0 = -1e6;
    tMin = Finite(tMin);
    tMax = Finite(tMax);
    if (nType == 1) {   // the open vector ends at nPt - nDegree whatever t0 is
        double end = nPt - nDegree;
        if (end - t0 > MaxKnotRange) t0 = end - MaxKnotRange;
        if (t0 - end > MaxKnotRange) t0 = end + MaxKnotRange;
        if ((end + 1.0) - (t0 - 1.0) == 0.0) t0 -= 1e-6;   // the nearest that leaves a width
    }
}

void SetField(HWND hDlg, int id, const char* format, double v) {
    std::string text = FormatNumber(format, v);
    SetWindowTextA(GetDlgItem(hDlg, id), text.c_str());
}

double ReadField(HWND hDlg, int id) {
    char buffer[10];
    GetWindowTextA(GetDlgItem(hDlg, id), buffer, 10);
    return atof(buffer);
}

// The dialog "B-spline Data".
INT_PTR CALLBACK DlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    char buffer[10];
    switch (message) {
    case WM_INITDIALOG:
        SetWindowTextA(GetDlgItem(hDlg, IDC_NUMBER), "4");
        SetWindowTextA(GetDlgItem(hDlg, IDC_DEGREE), "3");
        SetField(hDlg, IDC_T0, "%3.1f", nType == 1 ? 0.0 : -3.0);
        SetField(hDlg, IDC_TMIN, "%3.1f", 0.0);
        SetField(hDlg, IDC_TMAX, "%5.3f", 0.999);
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            GetWindowTextA(GetDlgItem(hDlg, IDC_NUMBER), buffer, 10);
            nPt = atoi(buffer);
            GetWindowTextA(GetDlgItem(hDlg, IDC_DEGREE), buffer, 10);
            nDegree = atoi(buffer);
            t0 = ReadField(hDlg, IDC_T0);
            tMin = ReadField(hDlg, IDC_TMIN);
            tMax = ReadField(hDlg, IDC_TMAX);
            BoundBasisData();
            EndDialog(hDlg, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, 0);
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hDlg, 0);
        return FALSE;
    }
    return FALSE;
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
        nType = 0; nPt = 4; nDegree = 3; t0 = -3.0; tMin = 0.0; tMax = 1.0;
        MakeSpline(hwnd);
        break;
    case IDM_OPEN_CUBIC:
        nType = 1; nPt = 4; nDegree = 3; t0 = 0.0; tMin = 0.0; tMax = 0.999;
        MakeSpline(hwnd);
        break;
    case IDM_UNIFORM_GENERAL:
    case IDM_OPEN_GENERAL:
        nType = id == IDM_OPEN_GENERAL ? 1 : 0;
        if (DialogBoxParamA(hInst, MAKEINTRESOURCEA(IDD_SPLINEDATA), hwnd, DlgProc, 0)) MakeSpline(hwnd);
        break;
    }
}
