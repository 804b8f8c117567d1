// bezier.cpp - Bezier segments, their derivatives and the tips of their
// tangent and curvature vectors.
#include "bezier.h"

#include <math.h>

#include "bases.h"

const Point3D* CurrentSegment;

double BernsteinD1(int i, double t) {
    switch (i) {
    case 0: return -3 + 6 * t - 3 * t * t;
    case 1: return 3 - 12 * t + 9 * t * t;
    case 2: return 6 * t - 9 * t * t;
    case 3: return 3 * t * t;
    }
    return 0;
}

double BernsteinD2(int i, double t) {
    switch (i) {
    case 0: return 6 - 6 * t;
    case 1: return 18 * t - 12;
    case 2: return 6 - 18 * t;
    case 3: return 6 * t;
    }
    return 0;
}

// The sum over the four control points of the current segment, weighted by
// the basis B at t.
static Point3D Weighted(double (*B)(int, double), double t) {
    Point3D P = {0, 0, 0};
    for (int i = 0; i < 4; i++) {
        double w = B(i, t);
        P.x += w * CurrentSegment[i].x;
        P.y += w * CurrentSegment[i].y;
        P.z += w * CurrentSegment[i].z;
    }
    return P;
}

Point3D BezierPoint(double t) { return Weighted(Bernstein, t); }
Point3D BezierD1(double t) { return Weighted(BernsteinD1, t); }
Point3D BezierD2(double t) { return Weighted(BernsteinD2, t); }

Point3D TangentTip(double t, double tLen) {
    Point3D P = BezierPoint(t);
    Point3D D1 = BezierD1(t);
    double I = D1.x * D1.x + D1.y * D1.y + D1.z * D1.z;
    double J = sqrt(I);
    Point3D T = {P.x + tLen * D1.x / J, P.y + tLen * D1.y / J, P.z + tLen * D1.z / J};
    return T;
}

// The curvature vector (I D2 - S D1) / J^4, with I = |D1|^2, J = |D1| and
// S = D1 . D2, points to the centre of curvature; its length is the curvature.
Point3D CurvatureTip(double t, double kLen) {
    Point3D P = BezierPoint(t);
    Point3D D1 = BezierD1(t);
    double I = D1.x * D1.x + D1.y * D1.y + D1.z * D1.z;
    double J = sqrt(I);
    Point3D D2 = BezierD2(t);
    double S = D1.x * D2.x + D1.y * D2.y + D1.z * D2.z;
    Point3D K = {P.x + (I * D2.x - S * D1.x) * kLen / J / J / J / J,
                 P.y + (I * D2.y - S * D1.y) * kLen / J / J / J / J,
                 P.z + (I * D2.z - S * D1.z) * kLen / J / J / J / J};
    return K;
}
