// bases.h - the cubic bases of the spline surfaces and curves: the Bernstein
// polynomials of the Bezier patches and lines, and the uniform cubic
// B-spline segment.  Both are defined for the indices 0 to 3.
#pragma once

double Bernstein(int i, double t);    // (1-t)^3, 3t(1-t)^2, 3t^2(1-t), t^3
double CubicBasis(int i, double t);   // uniform cubic B-spline segment, t in [0, 1]
