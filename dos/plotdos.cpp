// plotdos - the graph of y = sin(x) for x from -2 to 10 in a framed plot box,
// with its axes, title and bounds; a key ends it.
#include <conio.h>
#include <math.h>
#include <stdio.h>

#include "dosshell.h"

double xLeft, xRight, yBottom, yTop;
int16 nLeft, nRight, mBottom, mTop;

// This program's mapping adds the pixel offset before truncating.
int16 xn(double x) { return int16(int((x - xLeft) / (xRight - xLeft) * (nRight - nLeft) + nLeft)); }
int16 ym(double y) { return int16(int((y - yBottom) / (yTop - yBottom) * (mTop - mBottom) + mBottom)); }

void CreatWindow() {
    static const WindowLook look = {3, 12, 15, 150, "Graphics to DOS", 7};
    int16 winLeft = 50, winTop = 100, winRight = 530, winBottom = 430;
    PseudoWindow(winLeft, winTop, winRight, winBottom, look);
}

int main() {
    const int16 N = 50;
    double corX[50], corY[50], dx, x, y;
    char ss[10];
    xLeft = -2;
    xRight = 10;
    yBottom = -2;
    yTop = 2;
    nLeft = 100;
    nRight = 350;
    mBottom = 250;
    mTop = 50;
    dx = (xRight - xLeft) / (N - 1);                 // the samples, before graphics mode
    for (int16 i = 0; i < N; i++) {
        x = i * dx + xLeft;
        y = sin(x);
        corX[i] = x;
        corY[i] = y;
    }
    GraphStart(DETECT, 0);
    setbkcolor(0);
    CreatWindow();
    setfillstyle(1, 1);                              // the plot box
    bar(nLeft, mBottom, nRight, mTop);
    setlinestyle(0, 0, 3);
    setcolor(14);
    rectangle(nLeft, mBottom, nRight, mTop);
    setlinestyle(0, 0, 1);                           // the axes
    setcolor(11);
    line(xn(xLeft), ym(0), xn(xRight), ym(0));
    line(xn(0), ym(yBottom), xn(0), ym(yTop));
    setcolor(15);                                    // the texts
    outtextxy((nLeft + nRight) / 2 - 30, mTop + 25, "Y = sin(X)");
    outtextxy(nLeft - 35, (mBottom + mTop) / 2, "Y");
    outtextxy((nLeft + nRight) / 2, mBottom + 25, "X");
    sprintf(ss, "%6.1lf", xLeft);
    outtextxy(nLeft - 30, mBottom + 7, ss);
    sprintf(ss, "%6.1lf", xRight);
    outtextxy(nRight - 30, mBottom + 7, ss);
    sprintf(ss, "%6.1lf", yBottom);
    outtextxy(nLeft - 55, mBottom - 7, ss);
    sprintf(ss, "%6.1lf", yTop);
    outtextxy(nLeft - 55, mTop + 3, ss);
    setcolor(12);                                    // the curve
    moveto(xn(corX[0]), ym(corY[0]));
    for (int16 i = 1; i < N; i++) lineto(xn(corX[i]), ym(corY[i]));
    getch();
    closegraph();
    return 0;
}
