// glide09dos - the view from a wagon: the field picture, saved in 10x10
// blocks, passes the window one block column a frame, with the wagon's
// interior around it and a curtain swaying before the window's left half.
#include <dos.h>
#include <math.h>

#include "CLASSMEM.h"
#include "VIEW.h"
#include "arrowkit.h"

const WindowLook Look = {3, 12, 15, 120, "Picture from bmp-file. Move Wagon", 0};

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

double xW1, yW1, xW2, yW2;   // the wagon window's edges
Point PtC0[6], PtC[6];       // the curtain
double tP, dtP, dtP0;        // the curtain's clock

// A closed rectangle path d pixels outside the window.
static void WindowEdge(int16 d) {
    moveto(xn(xW1) - d, ym(yW1) - d);
    lineto(xn(xW2) + d, ym(yW1) - d);
    lineto(xn(xW2) + d, ym(yW2) + d);
    lineto(xn(xW1) - d, ym(yW2) + d);
    lineto(xn(xW1) - d, ym(yW1) - d);
}

void WindowWagon() {
    int16 Poly[8];
    setlinestyle(0, 0, 3);
    setcolor(14);
    WindowEdge(2);
    WindowEdge(5);
    setcolor(8);                                     // the window's middle bar
    int16 row = (ym(yW1) + ym(yW2)) / 2;
    moveto(xn(xW1) - 15, row);
    lineto(xn(xW2) + 15, row);
    setfillstyle(1, 12);                             // the wall slats
    for (int16 i = 0; i < 5; i++) bar(nLeft + 40 + 25 * i, mTop + 15, nLeft + 60 + 25 * i, mBottom - 50);
    for (int16 i = 0; i < 5; i++) bar(nLeft + 460 + 25 * i, mTop + 15, nLeft + 480 + 25 * i, mBottom - 50);
    Poly[0] = nLeft + 200; Poly[1] = mBottom - 50;   // the table
    Poly[2] = nLeft + 430; Poly[3] = mBottom - 50;
    Poly[4] = nLeft + 480; Poly[5] = mBottom - 20;
    Poly[6] = nLeft + 150; Poly[7] = mBottom - 20;
    setlinestyle(0, 0, 3);
    setcolor(12);
    setfillstyle(1, 14);
    fillpoly(4, Poly);
}

void Curtain(Point* Pt, int16 N, double t) {
    int16 Poly[12];
    Pt[2].x = PtC0[2].x + 0.5 * sin(3 * t);
    Pt[3].y = PtC0[3].y + 0.7 * cos(2.5 * t);
    Pt[4].x = PtC0[4].x - 0.3 * sin(t);
    Pt[4].y = PtC0[4].y + 0.3 * sin(t);
    for (int16 k = 0; k < N; k++) {
        Poly[2 * k] = xn(Pt[k].x);
        Poly[2 * k + 1] = ym(Pt[k].y);
    }
    setlinestyle(0, 0, 1);
    setcolor(14);
    setfillstyle(1, 15);
    fillpoly(N, Poly);
    moveto(xn(Pt[0].x), ym(Pt[0].y));
    lineto(xn(Pt[3].x), ym(Pt[3].y));
}

void Move_OnCreate() {
    static const Point curtain[6] = {{-1, 0}, {0, 0}, {-0.5, -2.5}, {-2, -1.5}, {-3.5, -3}, {-3, 0}};
    GraphStart(VGA, VGAMED);
    SetWindow(true);
    arrowKind = ArrowFilledThick;
    ArrowModel();
    for (int16 i = 0; i < 6; i++) PtC0[i] = curtain[i];
    xW1 = -3.5;
    yW1 = 4;
    xW2 = 3.5;
    yW2 = -4;
    dtP0 = 0.11;
}

int main() {
    int16 xn1, yn1, xn2, yn2, hx, hy, ix, f;
    double dx, dy;
    Move_OnCreate();
    setbkcolor(1);
    CreatWindow();
    ViewBMP("field_16.bmp");
    ScreenMemory ScMem(10, 10, 0, 0, 640, 350);
    xn1 = xn(xW1);                                   // the window snapped to whole blocks
    yn1 = ym(yW1);
    xn2 = xn(xW2);
    yn2 = ym(yW2);
    dx = (xW2 - xW1) / (xn2 - xn1);
    dy = (yW2 - yW1) / (yn2 - yn1);
    hx = (xn2 - xn1) / 10;
    hy = (yn2 - yn1) / 10;
    xW2 = xW1 + hx * (dx * 10);
    yW2 = yW1 + hy * (dy * 10);
    tP = 0;
    dtP = dtP0;
    ix = 0;
    for (int16 i = 0; i < 6; i++) PtC[i] = PtC0[i];
    delay(500);
    setactivepage(1);
    f = 1;
    for (;;) {
        ClearPage();
        CreatWindow();
        ScMem.ViewScreenLock(ix, 10, hx, hy, xn1, yn1);
        ix = ix + 1;
        if (ix + hx > ScMem.xBlk - 1) ix = 0;
        WindowWagon();
        Curtain(PtC, 6, tP);
        tP = tP + dtP;
        StopRunQuit();
        delay(2);
        FlipPages(f);
    }
}
