// projection.cpp - the view angles, the parallel projection and the box corners.
#include <math.h>

#include "mapping.h"
#include "view3d.h"

double fi, teta;
double sinfi, cosfi, sinteta, costeta;
double Xa, Ya, Za;
Point3D Box[8];

void SetView(double f, double t) {
    sinfi = sin(f * 3.14159 / 180);
    cosfi = cos(f * 3.14159 / 180);
    sinteta = sin(t * 3.14159 / 180);
    costeta = cos(t * 3.14159 / 180);
}

// The screen's right-hand direction is (-sin fi, cos fi, 0) and its upward
// direction (-cos teta cos fi, -cos teta sin fi, sin teta); the direction
// towards the viewer is dropped.
double ViewX(double x, double y) {
    return -sinfi * x + cosfi * y;
}

double ViewY(double x, double y, double z) {
    return -costeta * cosfi * x - costeta * sinfi * y + sinteta * z;
}

int PixelX(Point3D P) { return xn(ViewX(P.x, P.y)); }
int PixelY(Point3D P) { return ym(ViewY(P.x, P.y, P.z)); }

void BoxCorners() {
    // bottom face counter-clockwise from above, from the +x +y quadrant ...
    Box[0] = {Xa, Ya, -Za};
    Box[1] = {-Xa, Ya, -Za};
    Box[2] = {-Xa, -Ya, -Za};
    Box[3] = {Xa, -Ya, -Za};
    // ... and the top face straight above it
    Box[4] = {Xa, Ya, Za};
    Box[5] = {-Xa, Ya, Za};
    Box[6] = {-Xa, -Ya, Za};
    Box[7] = {Xa, -Ya, Za};
}

void StartView(double w, int left, int right, int top, int bottom, double a) {
    xLeft = -w;
    xRight = w;
    yBottom = -w;
    yTop = w;
    nLeft = left;
    nRight = right;
    mTop = top;
    mBottom = bottom;
    Xa = a;
    Ya = a;
    Za = a;
    BoxCorners();
    fi = 30.0;
    teta = 60.0;
}
