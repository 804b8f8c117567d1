// stepturned.cpp - the step of a figure that turns to its heading: apart from
// the plain step, since only the programs whose figures fly nose first
// construct the matrix R1 it needs.
#include "figure.h"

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
