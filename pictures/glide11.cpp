// glide11 - a turning ship played from fifty BMP files read at run time, one
// file a tick, four ticks a second, with two flapping birds flying across it
// from the right towards the upper left, growing as they come.  The window is
// 640x480; every picture goes through a 640x480 memory bitmap copied to the
// client area's origin; no frame is drawn.  The frames are BMP\Ship10.bmp to
// BMP\Ship59.bmp under the working directory (reader: bmpframe.cpp).
#include "bmpframe.h"
#include "figure.h"
#include "frame.h"
#include "picture.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

static MainFrame Glide11Frame() {
    MainFrame f = PictureFrame("Drumlin   Pictures from bmp-files.                    Ship  and  Birds");
    f.width = 640;
    f.height = 480;
    return f;
}
const MainFrame mainFrame = Glide11Frame();

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, R1, T, D, A, T1, T2;

char PictName[50][20];
double tBird, xBird, yBird;
Point PtBird[25];

Point TrajBird1(double t) {
    Point P;
    P.x = 11 - 0.5 * t;
    P.y = 0.2 * t - 2;
    return P;
}

Point TrajBird2(double t) { return TrajBird1(t - 4); }   // 2 units behind, 0.8 lower

void Bird(HDC hdc, double x, double y, double t) {
    double c = cos(t), c3 = cos(3 * t);
    const Point model[25] = {
        {2.5, 2 * c}, {3, 2 * c}, {2, c + 1}, {1, c + 1},            // near wing
        {-0.5, 0}, {1.5, 0},                                         // wing root
        {0, c + 1}, {-1, c + 1}, {-2.5, 2 * c}, {-2, 2 * c},         // far wing
        {3, 0}, {-1.5, 0}, {-1.2, 0.4}, {-2, 0.7},                   // body ...
        {-4.5, 0.3 * c3 + 0.5}, {-2.5, 0.25}, {-4.2, -0.2 - 0.3 * c3}, // ... the beak
        {-2.2, 0}, {-0.9, -0.9}, {2, -0.1},
        {4, -0.2}, {3.5, 0}, {4, 0.1},                               // tail
        {-1.9, 0.9}, {-1.6, 0.6}};                                   // the eye's box
    for (int i = 0; i < 25; i++) PtBird[i] = model[i];
    double k = 0.02 * t + 0.1;
    T1.transl(x, y);
    R1.rotate(-0.25);
    D.displa(k, k);
    A = T1 * R1 * D;   // scaled, tilted beak up, moved to (x, y)
    for (int i = 0; i <= 22; i++) PtBird[i] = affine(A, PtBird[i]);
    A = T1 * D;        // the eye is not tilted
    for (int i = 23; i <= 24; i++) PtBird[i] = affine(A, PtBird[i]);

    static const int parts[5][13] = {{6, 7, 8, 9}, {4, 5, 6, 7},
                                     {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
                                     {2, 3, 4, 5}, {0, 1, 2, 3}};
    static const int count[5] = {4, 4, 13, 4, 4};
    static const COLORREF fill[6] = {RGB(100, 120, 100), RGB(125, 145, 125), RGB(150, 170, 150),
                                     RGB(175, 195, 175), RGB(200, 220, 200), RGB(255, 0, 128)};
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(112, 112, 112));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HBRUSH brush[6];
    HGDIOBJ oldBrush = NULL;
    for (int p = 0; p < 6; p++) {
        brush[p] = CreateSolidBrush(fill[p]);
        HGDIOBJ prev = SelectObject(hdc, brush[p]);
        if (p == 0) oldBrush = prev;
        if (p < 5) {
            POINT pix[13];
            for (int i = 0; i < count[p]; i++) {
                pix[i].x = xn(PtBird[parts[p][i]].x);
                pix[i].y = ym(PtBird[parts[p][i]].y);
            }
            Polygon(hdc, pix, count[p]);
        } else {
            Ellipse(hdc, xn(PtBird[23].x), ym(PtBird[23].y), xn(PtBird[24].x), ym(PtBird[24].y));
        }
    }
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    for (int p = 0; p < 6; p++) DeleteObject(brush[p]);
}

// A frame file into the memory bitmap; black when no frame could be read yet.
static void PutFrame(HDC mem, HBITMAP bmp, const char* name) {
    unsigned char* p = ReadBMP(name);
    if (p) {
        SetDIBits(mem, bmp, 0, InfoBMP(p)->bmiHeader.biHeight, BitsBMP(p), InfoBMP(p), DIB_RGB_COLORS);
    } else {
        RECT all = {0, 0, nRight, mBottom};
        FillRect(mem, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
}

void Move_OnCreate() {
    xLeft = -10; xRight = 10; yBottom = -7.5; yTop = 7.5;
    nLeft = 0; nRight = 640; mTop = 0; mBottom = 480;
    timerDelay = 250;
    timerStopped = 1;
    for (int i = 0; i < 50; i++) {
        char number[3];
        char name[30];
        itoa(i + 10, number, 10);
        strcpy(name, "BMP\\Ship");
        strcat(name, number);
        strcat(name, ".bmp");
        strcpy(PictName[i], name);
    }
    AllocFrameBuffer(PictName[0]);
    dirPict = 1;
}

void Move_OnPaint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, 640, 480);
    HGDIOBJ old = SelectObject(mem, bmp);
    PutFrame(mem, bmp, PictName[48]);
    Prompt(mem);
    tBird = 0;
    Bird(mem, 0, 0, 55);   // one large bird at the centre
    BitBlt(hdc, 0, 0, nRight, mBottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
}

void Move_OnTimer(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, 640, 480);
    HGDIOBJ old = SelectObject(mem, bmp);
    PutFrame(mem, bmp, PictName[nPict]);
    SequenceStep();
    tBird = tBird + 0.5;
    xBird = TrajBird1(tBird).x;
    yBird = TrajBird1(tBird).y;
    Bird(mem, xBird, yBird, tBird);
    xBird = TrajBird2(tBird).x;
    yBird = TrajBird2(tBird).y;
    Bird(mem, xBird, yBird, tBird);
    if (xBird < -10) tBird = 0;   // the second bird has passed the left edge
    BitBlt(hdc, 0, 0, nRight, mBottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(hwnd, hdc);
}
