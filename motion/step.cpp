// step.cpp - the figure step and the paths: plain arithmetic, no drawing.
#include "figure.h"

#include <math.h>

void FigureStep(Point* Pt, int N, double x1, double y1, double x2, double y2,
                double fi, double kx, double ky) {
    T1.transl(-x1, -y1);          // the old anchor to the origin
    R.rotate(fi);                 // turn
    D.displa(kx, ky);             // scale
    T.transl(x2 - x1, y2 - y1);   // the step along the path
    T2.transl(x1, y1);            // back from the origin
    A = T2 * T * D * R * T1;
    for (int i = 0; i < N; i++) Pt[i] = affine(A, Pt[i]);
}

Point TrajA(double t) {
    Point P;
    P.x = t - 8;
    P.y = 4 - (t - 8) * (t - 8) / 10;
    return P;
}

double TraceStep(double te, double dt) {
    double floorStep = te / TraceSegments;
    return dt > floorStep ? dt : floorStep;
}

