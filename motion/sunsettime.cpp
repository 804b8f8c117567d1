// sunsettime.cpp - the sunset's figures, paths and the colours that follow
// the time: plain arithmetic, no drawing.
#include "sunset.h"

#include <math.h>

// Turns the time t into positions for the ship, sun, cloud and moon and into the colours of the
// scene. Each function works from t alone and keeps nothing between calls, so the order of calls
// does not matter.
const Point ShipModel[11] = {{0, 14}, {6, 2}, {0, 5}, {0, 3}, {3, 0}, {-4, 7},
                             {1, -1}, {5, 1}, {4, -2.5}, {2.5, -3.5}, {-3, 4}};
const Point SunModel[8] = {{0, 6}, {4.5, 4.5}, {6, 0}, {4.5, -4.5},
                           {0, -6}, {-4.5, -4.5}, {-6, 0}, {-4.5, 4.5}};
double xStar[50], yStar[50];

Point TrajB(double t) {
    Point P;
    P.x = -(t - 4.5);
    P.y = t - 4.5;
    return P;
}

// A quarter circle of radius 4.5 about (4.5, 0): from (4.5, 4.5) at t = 0 to (0, 0) near t = 15.7,
// where 0.1t reaches pi/2.
Point TrajS(double t) {
    Point P;
    P.x = 4.5 - 4.5 * sin(0.1 * t);
    P.y = 4.5 * cos(0.1 * t);
    return P;
}

Point TrajC(double t) {
    Point P;
    P.x = t - 7.5;
    P.y = 4;
    return P;
}

Point TrajM(double t) {
    Point P;
    P.x = -6.5;
    P.y = 0.1 * t - 3;
    return P;
}

// A colour component: truncated toward zero like the pixel coordinates.
static int C(double v) { return TruncPixel(v); }

// Red decays more slowly than green and blue, so the sky reddens: (200, 255, 255) at t = 0, (134,
// 93, 93) at t = 10.
COLORREF SkyColour(double t) {
    return RGB(C(200 * exp(-0.004 * t * t)), C(255 * exp(-0.01 * t * t)), C(255 * exp(-0.01 * t * t)));
}

COLORREF SeaColour(double t) {
    return RGB(0, C(100 / (0.1 * t + 1)), C(230 / (0.1 * t + 1)));
}

// Starts as pure yellow (255, 255, 0); as the exponentials die out it merges into SeaColour.
COLORREF SunLightColour(double t) {
    return RGB(C(255 * exp(-0.1 * t)), C(155 * exp(-0.15 * t) + 100 / (0.1 * t + 1)),
               C(230 * (1 - exp(-0.2 * t)) / (0.1 * t + 1)));
}

COLORREF CloudColour(double t) {
    int g = C(255 * exp(-0.1 * t));
    return RGB(g, g, g);
}

COLORREF MoonColour(double t) {
    int g = C(255 * (1 - exp(-0.2 * t)));
    return RGB(g, g, g);
}

COLORREF StarColour(double t) {
    int g = C(255 * (1 - exp(-0.001 * t * t)));
    return RGB(g, g, g);
}

