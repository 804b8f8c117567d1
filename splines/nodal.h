// nodal.h - B-spline curves over an explicit knot (nodal) vector: the
// normalised basis of the Cox-de Boor recursion and the curve point.
#pragma once
#include "geometry.h"

const int kMaxKnots = 64;   // the most knots the evaluation handles

extern double Knot[];   // the knots; each program has its own capacity

// The normalised basis function of degree k that starts at Knot[i]; reads
// Knot[i] to Knot[i + k + 1].
double BSplineBasis(int k, int i, double t);

// All n basis functions of degree k at t, N[i] = BSplineBasis(k, i, t) for
// i = 0 to n - 1, with the sub-values the functions have in common worked
// out once; reads Knot[0] to Knot[n + k].  n + k must stay below kMaxKnots.
void BSplineBasisAll(int k, int n, double t, double* N);

// The point of the curve of degree k over Pt[0] to Pt[n - 1] at t.
extern Point Pt[];
Point BSplinePoint(int n, int k, double t);

// The nodal vector as the editors show it: "[", then "%3d" of every knot
// truncated toward zero, then " ]".  Reads Knot[0] to Knot[nKnot - 1].
#include <string>
std::string NodalVectorText(int nKnot);
