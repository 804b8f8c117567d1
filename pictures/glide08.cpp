// glide08 - a grey plane flies loops of shrinking radius over a picture of a
// field, turning its nose to its direction of flight, shrinking and slowing
// down, with a thin white trace of its path.  Every tick draws the picture,
// the plane and the trace off-screen and copies them to the window.
//
// The plane's path TrajP and its trace TracP are this program's own.
#include "figure.h"
#include "frame.h"
#include "picture.h"

#include <math.h>

const MainFrame mainFrame = PictureFrame("Drumlin   Picture Field from bmp-file.  Move plain");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

HBITMAP hBmp;   // the field, from the resource "Bitmap"

Point PtP0[7], PtP[7];
double tP, dtP, dtP0, kxP, kyP;
double xP0, yP0, xP1, yP1, fiP1, xP2, yP2, fiP2;

// Loops whose radius shrinks as t grows while their centre drifts right and up.
Point TrajP(double t) {
    double u = t - 1.5;
    double r = 4 / (0.075 * t + 1);
    Point P;
    P.x = 1.7 * u - 7.5 - r * sin(1.5 * u);
    P.y = 0.25 * u + 1 - r * cos(1.5 * u);
    return P;
}

// The plane: light grey with a darker outline.
void Plain(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi1, double fi2, double kx, double ky) {
    FigureStepTurned(Pt, N, x1, y1, x2, y2, fi1, fi2, kx, ky);
    FillFigure(hdc, Pt, N, RGB(208, 208, 192), RGB(112, 112, 112));
}

// The path from its start to te, white, 1 pixel; the step never finer than
// te / TraceSegments, so a tick's work stays bounded while dt shrinks.
void TracP(HDC hdc, double te, double dt) {
    Trace(hdc, TrajP, te, TraceStep(te, dt), 1, RGB(255, 255, 255));
}

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -7.5; yTop = 7.5;
    nLeft = 60; nRight = 700; mTop = 15; mBottom = 495;
    const Point model[7] = {{6, 0}, {4, 2}, {-3, 0}, {-4, 2}, {-6, 2}, {-6, -1}, {4, -2}};
    for (int i = 0; i < 7; i++) PtP0[i] = model[i];
    kxP = 0.994;
    kyP = 0.994;
    dtP0 = 0.11;
    timerDelay = 50;
    timerStopped = 1;
    hBmp = LoadBitmapA(hInst, "Bitmap");
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    PictureOpening(hdc, hBmp);
    tP = 0;
    dtP = dtP0;
    xP0 = TrajP(0).x;
    yP0 = TrajP(0).y;
    for (int i = 0; i < 7; i++) PtP[i] = PtP0[i];
    Plain(hdc, PtP, 7, 0, 0, xP0, yP0, 0, 0, 0.3, 0.3);   // at the start, nose to the right
    fiP1 = 0;
    xP1 = xP0;
    yP1 = yP0;
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    OffFrame f;
    HDC mem = BeginOffFrame(hwnd, f);
    CopyPicture(mem, hBmp);
    tP = tP + dtP;
    dtP = dtP * 0.99115;
    xP2 = TrajP(tP).x;
    yP2 = TrajP(tP).y;
    fiP2 = atan2(yP2 - yP1, xP2 - xP1);   // the heading of this step
    Plain(mem, PtP, 7, xP1, yP1, xP2, yP2, fiP1, fiP2, kxP, kyP);
    TracP(mem, tP, dtP);
    xP1 = xP2;
    yP1 = yP2;
    fiP1 = fiP2;
    EndOffFrame(hwnd, f);
}
