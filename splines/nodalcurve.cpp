// nodalcurve.cpp - the point of a B-spline curve over the program's Knot
// array and control points.
#include "nodal.h"

Point BSplinePoint(int n, int k, double t) {
    Point P = {0.0, 0.0};
    double N[kMaxKnots];
    if (n > 0 && n + k < kMaxKnots) BSplineBasisAll(k, n, t, N);
    for (int i = 0; i < n; i++) {
        double w = (n + k < kMaxKnots) ? N[i] : BSplineBasis(k, i, t);
        P.x += w * Pt[i].x;
        P.y += w * Pt[i].y;
    }
    return P;
}

