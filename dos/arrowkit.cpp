// arrowkit.cpp - the DOS arrow kit.
#include "arrowkit.h"

// Keeps one seven-point arrow in world coordinates and moves it along TrajA, drawing it through xn
// and ym. The state is global: ArrowLandOnCreate prepares graphics, model and step sizes, then
// ArrowStart places a copy of the model. Each ArrowStep carries on from the anchor and shape the
// previous call left.
ArrowKind arrowKind = ArrowOutline;
int16 landRx = 100, landRy = 150;

Point PtA[7], PtA0[7];
double tA, dtA, dtA0, fiA, kxA, kyA;
double xA0, yA0, xA1, yA1, xA2, yA2;

static void Outline(Point* Pt, int16 N, int16 color) {
    setlinestyle(0, 0, 1);
    setcolor(color);
    moveto(xn(Pt[0].x), ym(Pt[0].y));
    // The index wraps at i = N, so the last line returns to point 0 and closes the outline.
    for (int16 i = 1; i <= N; i++) lineto(xn(Pt[i % N].x), ym(Pt[i % N].y));
}

// FigureStep rewrites Pt in place before the drawing, so turns and scales add up from call to
// call. Pt needs at least seven points whatever N is; the filled kinds ignore flag.
void Arrow(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky,
           int16 flag) {
    if (arrowKind == ArrowOutline || arrowKind == ArrowFlagged) {
        FigureStep(Pt, 7, x1, y1, x2, y2, fi, kx, ky);
        Outline(Pt, N, flag == 1 ? 14 : 0);
        return;
    }
    int16 Poly[14];
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    for (int16 k = 0; k < 7; k++) {
        Poly[2 * k] = xn(Pt[k].x);
        Poly[2 * k + 1] = ym(Pt[k].y);
    }
    setlinestyle(0, 0, arrowKind == ArrowFilledThick ? 3 : 1);
    setcolor(9);
    setfillstyle(1, 12);
    fillpoly(7, Poly);
}

void Arrow(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky) {
    Arrow(Pt, N, x1, y1, x2, y2, fi, kx, ky, 1);
}

void TracA(double te, double dt) { Trace(TrajA, te, dt, 3, 14); }

void Land() {
    setfillstyle(1, 2);
    setlinestyle(0, 0, 1);
    setcolor(15);
    fillellipse(xn(0), ym(0), landRx, landRy);
    setlinestyle(0, 0, 1);
    setcolor(3);
    moveto(xn(xLeft), ym(0));
    lineto(xn(xRight), ym(0));      // the x axis
    moveto(xn(0), ym(yBottom));
    lineto(xn(0), ym(yTop));        // the y axis
}

void ArrowModel() {
    static const Point model[7] = {{1, 0}, {2, 0}, {0, 2}, {-2, 0}, {-1, 0}, {-1, -2}, {1, -2}};
    for (int16 i = 0; i < 7; i++) PtA0[i] = model[i];
}

void ArrowOverLand(int16 driver, int16 mode, ArrowKind kind, int16 rx, int16 ry) {
    // SetWindow asks for the screen size, which needs graphics mode, so this comes first.
    GraphStart(driver, mode);
    SetWindow(false);
    arrowKind = kind;
    landRx = rx;
    landRy = ry;
}

void ArrowLandOnCreate(ArrowKind kind) {
    ArrowOverLand(DETECT, 0, kind, 100, 150);
    CreatWindow();   // the pseudo-window first, then the arrow's model and steps
    ArrowModel();
    fiA = 3.14 / 70;
    kxA = kyA = 0.995;
    dtA0 = 0.1;
}

void ArrowStart() {
    tA = 0;
    dtA = dtA0;
    xA0 = TrajA(tA).x;
    yA0 = TrajA(tA).y;
    for (int16 i = 0; i < 7; i++) PtA[i] = PtA0[i];
    Arrow(PtA, 7, 0, 0, xA0, yA0, 0, 0.75, 0.75);
    xA1 = xA0;
    yA1 = yA0;
}

void ArrowStep() {
    tA = tA + dtA;
    xA2 = TrajA(tA).x;
    // As x = t - 8 and xRight is 10, the hold begins at t = 17: x stays 9 and tA drops back a
    // step, so later frames stay there, still turning and scaling.
    if (!(xA2 < xRight - 1)) {      // also when it cannot be compared
        xA2 = xRight - 1;
        tA = tA - dtA;
    }
    yA2 = TrajA(tA).y;
    Arrow(PtA, 7, xA1, yA1, xA2, yA2, fiA, kxA, kyA);
    xA1 = xA2;
    yA1 = yA2;
}
