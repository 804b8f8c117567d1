// sunset.cpp - the pieces of the sunset scene.
#include "sunset.h"

#include <math.h>

// One of the ship's polygons, its points mapped just before it is drawn.
static void Part(HDC hdc, const Point* Pt, const int* index, int n) {
    POINT pix[4];
    for (int i = 0; i < n; i++) {
        pix[i].x = xn(Pt[index[i]].x);
        pix[i].y = ym(Pt[index[i]].y);
    }
    Polygon(hdc, pix, n);
}

// Moves the points once, then paints in a fixed order, later parts over earlier ones: deck, stern,
// bow, sail, and last the mast from point 0 to point 3.
void Boat(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
          double fi, double kx, double ky) {
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    static const int deck[] = {5, 6, 7};
    // Adjoining parts name the same points (stern and bow share 6 and 9), so no gap opens between
    // them as the ship scales.
    static const int stern[] = {5, 6, 9, 10};
    static const int bow[] = {6, 7, 8, 9};
    static const int sail[] = {0, 1, 2};

    HBRUSH brush1 = CreateSolidBrush(RGB(200, 200, 200));
    HPEN pen1 = CreatePen(PS_SOLID, 2, RGB(170, 170, 170));
    HGDIOBJ oldBrush = SelectObject(hdc, brush1);
    HGDIOBJ oldPen = SelectObject(hdc, pen1);
    Part(hdc, Pt, deck, 3);

    HBRUSH brush2 = CreateSolidBrush(RGB(100, 80, 80));
    HPEN pen2 = CreatePen(PS_SOLID, 2, RGB(100, 100, 100));
    SelectObject(hdc, brush2);
    SelectObject(hdc, pen2);
    Part(hdc, Pt, stern, 4);

    HBRUSH brush3 = CreateSolidBrush(RGB(100, 130, 100));
    HPEN pen3 = CreatePen(PS_SOLID, 2, RGB(120, 120, 120));
    SelectObject(hdc, brush3);
    SelectObject(hdc, pen3);
    Part(hdc, Pt, bow, 4);

    HBRUSH brush4 = CreateSolidBrush(RGB(230, 230, 230));   // the sail
    HPEN pen4 = CreatePen(PS_SOLID, 2, RGB(200, 200, 0));
    SelectObject(hdc, brush4);
    SelectObject(hdc, pen4);
    Part(hdc, Pt, sail, 3);

    HPEN pen5 = CreatePen(PS_SOLID, 3, RGB(255, 100, 100));   // the mast
    SelectObject(hdc, pen5);
    MoveToEx(hdc, xn(Pt[0].x), ym(Pt[0].y), NULL);
    LineTo(hdc, xn(Pt[3].x), ym(Pt[3].y));

    // With the caller's pen and brush back, none of the nine objects is selected any more and all
    // can be deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen1); DeleteObject(pen2); DeleteObject(pen3); DeleteObject(pen4); DeleteObject(pen5);
    DeleteObject(brush1); DeleteObject(brush2); DeleteObject(brush3); DeleteObject(brush4);
}

// Scales the points in place, so the factors compound: kx = 1.01 per tick widens the sun about
// 1.10 times in ten ticks.
void Sun(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
         double fi, double kx, double ky) {
    FigureStep(Pt, N, x1, y1, x2, y2, fi, kx, ky);
    POINT pix[8];
    for (int i = 0; i < N; i++) {
        pix[i].x = xn(Pt[i].x);
        pix[i].y = ym(Pt[i].y);
    }
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    for (int i = 0; i < 4; i++) {   // four lines through the centre: eight rays
        MoveToEx(hdc, pix[i].x, pix[i].y, NULL);
        LineTo(hdc, pix[i + 4].x, pix[i + 4].y);
    }
    // Points 7 and 3 are opposite corners of the bounding box. Ellipse keeps its axes level, so a
    // nonzero fi would reshape the disc, not rotate it.
    Ellipse(hdc, pix[7].x, pix[7].y, pix[3].x, pix[3].y);   // the disc over the rays' middle
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void TracB(HDC hdc, double te, double dt) {
    Trace(hdc, TrajB, te, TraceStep(te, dt), 2, RGB(255, 255, 200));
}

// A filled shape of one colour: brush and pen of that colour, pen `width` px.
struct Paint {
    HDC hdc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldPen, oldBrush;
    // Selects both for the object's lifetime, so a shape function only has to draw; the destructor
    // undoes it on return.
    Paint(HDC h, COLORREF c, int width)
        : hdc(h), pen(CreatePen(PS_SOLID, width, c)), brush(CreateSolidBrush(c)) {
        oldBrush = SelectObject(hdc, brush);
        oldPen = SelectObject(hdc, pen);
    }
    ~Paint() {
        SelectObject(hdc, oldPen);
        SelectObject(hdc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
};

// Fills the whole viewport, so it has to come before the other shapes of a frame.
void Sky(HDC hdc, double t) {
    Paint p(hdc, SkyColour(t), 1);
    Rectangle(hdc, nLeft, mBottom, nRight, mTop);
}

void Sea(HDC hdc, double t) {
    // The middle row is world y = 0 only while yBottom = -yTop: for rows 50 and 400 it is 225, the
    // same as ym(0).
    int h = (mTop + mBottom) / 2;
    Paint p(hdc, SeaColour(t), 1);
    Rectangle(hdc, nLeft, mBottom, nRight, h);
    HPEN horizon = CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    SelectObject(hdc, horizon);
    MoveToEx(hdc, nLeft, h, NULL);
    LineTo(hdc, nRight, h);
    // Frees the horizon pen for deletion; p still holds the caller's pen and restores it on
    // return.
    SelectObject(hdc, p.pen);
    DeleteObject(horizon);
}

void LineSun(HDC hdc, double x, double t) {
    // A trapezoid centred on x just under the horizon but on world 0 at the bottom; at t = 0 it is
    // 0.4 wide above and 1.4 below.
    POINT pix[4] = {{xn(x + 0.2 * (1 + t)), ym(-0.1)},
                    {xn(x - 0.2 * (1 + t)), ym(-0.1)},
                    {xn(-0.7 * (1 + t)), ym(yBottom + 0.1)},
                    {xn(0.7 * (1 + t)), ym(yBottom + 0.1)}};
    Paint p(hdc, SunLightColour(t), 2);
    Polygon(hdc, pix, 4);
}

void LineMoon(HDC hdc, double x, double t) {
    // Both half-widths are zero at t = 20 and then grow towards 1 and 4; at t = 30 they are about
    // 0.63 and 2.53.
    double d1 = 1 - exp(-0.1 * (t - 20));
    double d2 = 4 * (1 - exp(-0.1 * (t - 20)));
    POINT pix[4] = {{xn(x + d1), ym(-0.1)},
                    {xn(x - d1), ym(-0.1)},
                    {xn(-d2), ym(yBottom + 0.1)},
                    {xn(d2), ym(yBottom + 0.1)}};
    Paint p(hdc, RGB(255, 255, 255), 2);
    Polygon(hdc, pix, 4);
}

void Cloud(HDC hdc, double x0, double y0, double t) {
    Paint p(hdc, CloudColour(t), 2);
    // Pen and brush share one colour, so the two overlapping ellipses merge without a visible
    // seam.
    Ellipse(hdc, xn(x0 - 2), ym(y0 + 1), xn(x0 + 2), ym(y0 - 1));
    Ellipse(hdc, xn((x0 + 1) - 1), ym(y0 + 0.5 + 1), xn((x0 + 1) + 1), ym(y0 + 0.5 - 1));
}

void Moon(HDC hdc, double x0, double y0, double t) {
    Paint p(hdc, MoonColour(t), 2);
    Ellipse(hdc, xn(x0 - 1), ym(y0 + 0.8), xn(x0 + 1), ym(y0 - 0.8));
}

void Star(HDC hdc, double t) {
    COLORREF c = StarColour(t);
    for (int k = 0; k < 50; k++) {   // a plus sign with arms of 2 pixels
        // Only the centre is mapped from world units; the arms are pixel offsets, so stars keep
        // their size at any scale.
        int px = xn(xStar[k]);
        int py = ym(yStar[k]);
        SetPixel(hdc, px, py, c);
        SetPixel(hdc, px - 1, py, c);
        SetPixel(hdc, px - 2, py, c);
        SetPixel(hdc, px + 1, py, c);
        SetPixel(hdc, px + 2, py, c);
        SetPixel(hdc, px, py - 1, c);
        SetPixel(hdc, px, py - 2, c);
        SetPixel(hdc, px, py + 1, c);
        SetPixel(hdc, px, py + 2, c);
    }
}
