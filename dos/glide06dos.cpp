// glide06dos - sunset at sea, coloured by the palette: every routine draws in
// a fixed colour index and sets the colour register behind it from its time,
// so the sky darkens, the sea deepens and the stars come out without anything
// being drawn in new colours.  The boat sails toward the horizon, the sun sets
// widening, the moon rises; two video pages.
#include <dos.h>
#include <math.h>
#include <stdlib.h>

#include "dosmotion.h"

const WindowLook Look = {1, 11, 4, 105, "Move, drawing in video display page  Sea and Ship", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;

Point PtS[8], PtS0[8];
Point PtB[11], PtB0[11];
double tB, dtB0, dtB;
double tS, dtS0, dtS;
double tC, dtC0, dtC;
double tM, dtM0, dtM;
double fi, kx, ky;
double xB0, yB0, xS0, yS0, xC0, yC0, xM0, yM0;
double xB2, yB2, xB1, yB1;
double xS2, yS2, xS1, yS1;
double xC, yC, xM, yM;
double xStar[50], yStar[50];

Point TrajB(double t) { Point P; P.x = -(t - 4.5); P.y = t - 4.5; return P; }
Point TrajS(double t) { Point P; P.x = 4.5 - 4.5 * sin(0.1 * t); P.y = 4.5 * cos(0.1 * t); return P; }
Point TrajC(double t) { Point P; P.x = t - 7.5; P.y = 4; return P; }
Point TrajM(double t) { Point P; P.x = -6.5; P.y = 0.1 * t - 3; return P; }

// The colour register behind palette entry `entry` gets red, green and blue
// (6 bits each, truncated toward zero).
static void Entry(int16 entry, double red, double green, double blue) {
    palettetype pal;
    getpalette(&pal);
    setrgbpalette(pal.colors[entry], Trunc16(red), Trunc16(green), Trunc16(blue));
}

// The filled ellipse inscribed in the pixel box (l, t)-(r, b), halves
// truncated toward zero.
static void BoxEllipse(int16 l, int16 t, int16 r, int16 b) {
    fillellipse((l + r) / 2, (t + b) / 2, abs(r - l) / 2, abs(b - t) / 2);
}

void Sun(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky) {
    int16 ptx[8], pty[8];
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    for (int16 i = 0; i < N; i++) {
        ptx[i] = xn(Pt[i].x);
        pty[i] = ym(Pt[i].y);
    }
    setlinestyle(0, 0, 3);
    setcolor(14);
    setfillstyle(1, 14);
    for (int16 i = 0; i < 4; i++) {              // four lines through the centre: eight rays
        moveto(ptx[i], pty[i]);
        lineto(ptx[i + 4], pty[i + 4]);
    }
    BoxEllipse(ptx[7], pty[7], ptx[3], pty[3]);  // the disc in the box of points 7 and 3
}

static void Face(Point* Pt, const int16* index, int16 n, int16 outline, int16 fill) {
    int16 Poly[8];
    for (int16 k = 0; k < n; k++) {
        Poly[2 * k] = xn(Pt[index[k]].x);
        Poly[2 * k + 1] = ym(Pt[index[k]].y);
    }
    setcolor(outline);
    setfillstyle(1, fill);
    fillpoly(n, Poly);
}

void Boat(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky) {
    static const int16 side[3] = {5, 6, 7}, stern[4] = {5, 6, 9, 10}, hull[4] = {6, 7, 8, 9}, sail[3] = {0, 1, 2};
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    setlinestyle(0, 0, 1);
    Entry(6, 50, 50, 50);
    Entry(7, 43, 43, 43);
    Face(Pt, side, 3, 7, 6);
    Entry(8, 25, 20, 20);
    Entry(9, 25, 25, 25);
    Face(Pt, stern, 4, 9, 8);
    Entry(10, 25, 33, 25);
    Face(Pt, hull, 4, 9, 10);
    Entry(11, 58, 58, 58);
    Face(Pt, sail, 3, 14, 11);
    Entry(12, 63, 25, 25);
    setcolor(12);                                // the mast
    moveto(xn(Pt[0].x), ym(Pt[0].y));
    lineto(xn(Pt[3].x), ym(Pt[3].y));
}

// The boat's track from 0 to te; its step shrinks every frame, so it is kept
// no finer than te / 4096.
void TracB(double te, double dt) { Trace(TrajB, te, TraceStep(te, dt), 1, 11); }

void Sky(double t) {
    Entry(2, 50 * exp(-0.004 * t * t), 63 * exp(-0.01 * t * t), 63 * exp(-0.01 * t * t));
    setlinestyle(0, 0, 1);
    setcolor(2);
    setfillstyle(1, 2);
    bar(nLeft, mBottom, nRight, mTop);
}

void Sea(double t) {
    int16 h = (mTop + mBottom) / 2;
    Entry(1, 0, 25 / (1 + 0.1 * t), 58 / (1 + 0.1 * t));
    setlinestyle(0, 0, 1);
    setcolor(1);
    setfillstyle(1, 1);
    bar(nLeft, mBottom, nRight, h);
    setcolor(9);                                 // the horizon
    moveto(nLeft, h);
    lineto(nRight, h);
}

void Moon(double x0, double y0) {
    setlinestyle(0, 0, 3);
    setcolor(15);
    setfillstyle(1, 15);
    BoxEllipse(xn(x0 - 1), ym(y0 + 0.8), xn(x0 + 1), ym(y0 - 0.8));
}

void Cloud(double x0, double y0, double t) {
    double g = 63 * exp(-0.1 * t);
    Entry(3, g, g, g);
    setlinestyle(0, 0, 3);
    setcolor(3);
    setfillstyle(1, 3);
    BoxEllipse(xn(x0 - 2), ym(y0 + 1), xn(x0 + 2), ym(y0 - 1));
    BoxEllipse(xn(x0), ym(y0 + 1.5), xn(x0 + 2), ym(y0 - 0.5));
}

void Star(double t) {
    double g = 63 * (1 - exp(-0.001 * t * t));
    Entry(4, g, g, g);
    setlinestyle(0, 0, 3);
    setcolor(4);
    setfillstyle(1, 4);
    for (int16 k = 0; k < 50; k++) {             // a five-pixel plus
        int16 x = xn(xStar[k]), y = ym(yStar[k]);
        putpixel(x, y, 4);
        putpixel(x - 1, y, 4);
        putpixel(x + 1, y, 4);
        putpixel(x, y - 1, 4);
        putpixel(x, y + 1, 4);
    }
}

void LineSun(double x, double t) {
    int16 Poly[8] = {xn(0.2 * (1 + t) + x),  ym(-0.1),          xn(x - 0.2 * (1 + t)), ym(-0.1),
                     xn(-0.7 * (1 + t)),     ym(yBottom + 0.1), xn(0.7 * (1 + t)),     ym(yBottom + 0.1)};
    Entry(5, 63 * exp(-0.1 * t), 38 * exp(-0.15 * t) + 25 / (1 + 0.1 * t), 58 * (1 - exp(-0.2 * t)) / (1 + 0.1 * t));
    setlinestyle(0, 0, 3);
    setcolor(5);
    setfillstyle(1, 5);
    fillpoly(4, Poly);
}

void LineMoon(double x, double t) {
    double d1 = 1 - exp(-0.1 * (t - 20)), d2 = 4 * (1 - exp(-0.1 * (t - 20)));
    int16 Poly[8] = {xn(x + d1), ym(-0.1),          xn(x - d1), ym(-0.1),
                     xn(-d2),    ym(yBottom + 0.1), xn(d2),     ym(yBottom + 0.1)};
    setlinestyle(0, 0, 3);
    setcolor(15);
    setfillstyle(1, 15);
    fillpoly(4, Poly);
}

void Move_OnCreate() {
    static const Point sun[8] = {{0, 6}, {4.5, 4.5}, {6, 0}, {4.5, -4.5}, {0, -6}, {-4.5, -4.5}, {-6, 0}, {-4.5, 4.5}};
    static const Point boat[11] = {{0, 14}, {6, 2}, {0, 5}, {0, 3}, {3, 0}, {-4, 7},
                                   {1, -1}, {5, 1}, {4, -2.5}, {2.5, -3.5}, {-3, 4}};
    GraphStart(VGA, VGAMED);
    SetWindow(false);
    for (int16 i = 0; i < 8; i++) PtS0[i] = sun[i];
    for (int16 i = 0; i < 11; i++) PtB0[i] = boat[i];
    for (int16 k = 0; k < 50; k++) {             // the same sky at every start
        xStar[k] = rand() * 1.0 / 32767 * (xRight - xLeft) + xLeft;
        yStar[k] = rand() * 1.0 / 32767 * yTop;
    }
    fi = 0;
    kx = ky = 0.993;
    dtB0 = 0.04;
    dtS0 = 0.23;
    dtC0 = 0.035;
    dtM0 = 0.2;
}

int main() {
    int16 f;
    double xx;
    Move_OnCreate();
    CreatWindow();
    Sky(0);
    tB = tS = tC = tM = 0;
    dtB = dtB0;
    dtS = dtS0;
    dtC = dtC0;
    dtM = dtM0;
    xB0 = TrajB(0).x; yB0 = TrajB(0).y;
    xS0 = TrajS(0).x; yS0 = TrajS(0).y;
    xC0 = TrajC(0).x; yC0 = TrajC(0).y;
    xM0 = TrajM(0).x; yM0 = TrajM(0).y;
    for (int16 i = 0; i < 8; i++) PtS[i] = PtS0[i];
    for (int16 i = 0; i < 11; i++) PtB[i] = PtB0[i];
    Moon(xM0, yM0);
    Sea(0);
    Sun(PtS, 8, 0, 0, xS0, yS0, 0, 0.2, 0.2);
    LineSun(xS0, 0);
    Cloud(xC0, yC0, 0);
    Boat(PtB, 11, 0, 0, xB0, yB0, 0, 0.3, 0.3);
    xB1 = xB0; yB1 = yB0;
    xS1 = xS0; yS1 = yS0;
    delay(1000);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        tS = tS + dtS;
        dtS = dtS * 0.9905;
        xS2 = TrajS(tS).x; yS2 = TrajS(tS).y;
        Sky(tS);
        Sun(PtS, 8, xS1, yS1, xS2, yS2, fi, 1.01, 1.001);   // the sun widens as it sets
        xS1 = xS2; yS1 = yS2;
        tM = tM + dtM;
        dtM = dtM * 0.997;
        xM = TrajM(tM).x; yM = TrajM(tM).y;
        if (yM > -1) Star(tM);
        Moon(xM, yM);
        Sea(tM);                                             // hides what lies below the horizon
        xx = yS2 < 0 ? 0 : xS2;
        if (yS2 > -1) LineSun(xx, tS);
        if (yM > -1) LineMoon(xM, tM);
        tC = tC + dtC;
        xC = TrajC(tC).x; yC = TrajC(tC).y;
        Cloud(xC, yC, tC);
        tB = tB + dtB;
        dtB = dtB * 0.9913;
        xB2 = TrajB(tB).x; yB2 = TrajB(tB).y;
        TracB(tB, dtB);
        Boat(PtB, 11, xB1, yB1, xB2, yB2, fi, kx, ky);
        xB1 = xB2; yB1 = yB2;
        StopRunQuit();
        delay(20);
        FlipPages(f);
    }
}
