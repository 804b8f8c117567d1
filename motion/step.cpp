// step.cpp - the figure step and the paths: plain arithmetic, no drawing.
#include "figure.h"

#include <math.h>

Matrix2D R, T, D, A, T1, T2;
Matrix2D R1;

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

void FigureStepTurned(Point* Pt, int N, double x1, double y1, double x2, double y2,
                      double fi1, double fi2, double kx, double ky) {
    T1.transl(-x1, -y1);
    R1.rotate(-fi1);   // back from the old heading
    R.rotate(fi2);     // on to the new one
    D.displa(kx, ky);
    T.transl(x2 - x1, y2 - y1);
    T2.transl(x1, y1);
    A = T2 * T * D * R * R1 * T1;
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

