// glide10 - the view through a periscope.  Behind everything a sailing ship
// turns (fifty pictures played forwards and backwards, four a second); the
// sight rises from below to the centre of the view; then two red figures run
// in from the lower left and the lower right towards its centre, shrinking
// and trailing yellow traces.  When the one from the right comes within a
// taxicab distance of 1 of the centre, a red X marks the hit, the figures
// vanish and the picture stays on BITMAP40.  The run happens once per start:
// no paint resets it.
#include "figure.h"
#include "frame.h"
#include "picture.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

const MainFrame mainFrame = PictureFrame("Drumlin   Pictures from bmp-files.  Ship  and  Submarine");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

HBITMAP hPict[50];   // BITMAP10 .. BITMAP59; hPict[i] is picture number i + 10

Point PtF0[9], PtR[9], PtL[9];
double tF, dtF, dtF0, kxF, kyF;
double xR1, yR1, fiR1, xR2, yR2, fiR2;
double xL1, yL1, fiL1, xL2, yL2, fiL2;
double tScope, dtScope;
int Hit;

Point TrajR(double t) {   // from (15, -4) straight towards the origin
    double e = exp(-0.06 * t);
    Point P;
    P.x = 15 * e;
    P.y = -4 * e;
    return P;
}

Point TrajL(double t) {   // its mirror image
    double e = exp(-0.06 * t);
    Point P;
    P.x = -15 * e;
    P.y = -4 * e;
    return P;
}

// A finned figure of nine points, red, turned to its heading.
void Plain(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi1, double fi2, double kx, double ky) {
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    FillFigure(hdc, Pt, N, RGB(255, 0, 0), RGB(112, 112, 112));
}

void TracR(HDC hdc, double te, double dt) { Trace(hdc, TrajR, te, dt, 2, RGB(255, 255, 0)); }
void TracL(HDC hdc, double te, double dt) { Trace(hdc, TrajL, te, dt, 2, RGB(255, 255, 0)); }

// The sight, moved down by off pixels: a circle with a cross-hair on a tube.
void Periscope(HDC hdc, int off) {
    HBRUSH brush = CreateSolidBrush(RGB(128, 128, 158));
    HPEN pen = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    int r = (int)((mBottom - mTop) * 0.3);
    int cx = (nRight + nLeft) / 2;
    int cy = (mBottom + mTop) / 2 + off;
    Arc(hdc, cx - r, cy - r, cx + r, cy + r, cx - r, cy, cx - r, cy);   // the whole circle
    Rectangle(hdc, cx - r / 10, cy + r, cx + r / 10, mBottom);          // the tube
    HPEN hair = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    SelectObject(hdc, hair);
    MoveToEx(hdc, cx - r, ym(0) + off, NULL);
    LineTo(hdc, cx + r, ym(0) + off);
    MoveToEx(hdc, xn(0), cy + r, NULL);
    LineTo(hdc, xn(0), cy - r);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(hair);
    DeleteObject(brush);
}

// A red X about the world origin, arms reaching to +-3.
void HitMark(HDC hdc) {
    static const Point X[12] = {{1, 0}, {3, 2}, {2, 3}, {0, 1}, {-2, 3}, {-3, 2},
                                {-1, 0}, {-3, -2}, {-2, -3}, {0, -1}, {2, -3}, {3, -2}};
    FillFigure(hdc, X, 12, RGB(255, 0, 0), RGB(112, 112, 112));
}

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -7.5; yTop = 7.5;
    nLeft = 60; nRight = 700; mTop = 15; mBottom = 495;
    const Point model[9] = {{6, 0}, {4, 2}, {-3, 1}, {-4, 2}, {-6, 2}, {-6, -2}, {-4, -2}, {-3, -1}, {4, -2}};
    for (int i = 0; i < 9; i++) {
        PtF0[i] = model[i];
        PtF0[i].x = PtF0[i].x * 0.3;
        PtF0[i].y = PtF0[i].y * 0.3;
    }
    kxF = 0.98;
    kyF = 0.98;
    dtF0 = 1.0;
    tScope = -20;
    dtScope = 0.5;
    tF = 0;
    dtF = dtF0;
    for (int i = 0; i < 9; i++) {
        PtR[i] = PtF0[i];
        PtL[i] = PtR[i];
    }
    fiR1 = 0; xR1 = 0; yR1 = 0;
    fiL1 = 0; xL1 = 0; yL1 = 0;
    timerDelay = 250;
    timerStopped = 1;
    for (int i = 0; i < 50; i++) {
        char number[3];
        char name[20];
        itoa(i + 10, number, 10);
        strcpy(name, "Bitmap");
        strcat(name, number);
        hPict[i] = LoadBitmapA(hInst, name);
    }
    dirPict = 1;
    nPict = 1;
    Hit = 0;
}

// BITMAP10 in the frame with the prompt; nothing is reset.
void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PictureOpening(hdc, hPict[0]);
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);
    HBITMAP shown = Hit == 1 ? hPict[30] : hPict[nPict];
    SequenceStep();
    CopyPicture(mem, shown);
    if (tScope > 6) {   // the sight is up
        if (Hit) {
            HitMark(mem);
        } else {
            tF = tF + dtF;
            xR2 = TrajR(tF).x; yR2 = TrajR(tF).y;
            xL2 = TrajL(tF).x; yL2 = TrajL(tF).y;
            if (fabs(xR2) + fabs(yR2) < 1) Hit = 1;   // still drawn on this tick
            fiR2 = atan2(yR2 - yR1, xR2 - xR1);
            fiL2 = atan2(yL2 - yL1, xL2 - xL1);
            TracR(mem, tF, dtF);
            Plain(mem, PtR, 9, xR1, yR1, xR2, yR2, fiR1, fiR2, kxF, kyF);
            xR1 = xR2; yR1 = yR2; fiR1 = fiR2;
            TracL(mem, tF, dtF);
            Plain(mem, PtL, 9, xL1, yL1, xL2, yL2, fiL1, fiL2, kxF, kyF);
            xL1 = xL2; yL1 = yL2; fiL1 = fiL2;
        }
        Periscope(mem, 0);
    } else {   // the sight is rising
        Periscope(mem, ym(tScope));
        tScope = tScope + dtScope;
    }
    EndOffFrame(hwnd, f);
}

void Move_OnDestroy(HWND hwnd) {
    KillTimer(hwnd, 1);
    for (int i = 0; i < 50; i++) DeleteObject(hPict[i]);
    PostQuitMessage(0);
}
