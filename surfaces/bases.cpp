// bases.cpp - the cubic Bernstein polynomials and the uniform cubic B-spline
// basis of one segment.  Their four weights sum to 1 for every t.
#include "bases.h"

double Bernstein(int i, double t) {
    switch (i) {
    case 0: return (1 - t) * (1 - t) * (1 - t);
    case 1: return 3 * t * (1 - t) * (1 - t);
    case 2: return 3 * t * t * (1 - t);
    case 3: return t * t * t;
    }
    return 0;   // no other index has a polynomial
}

double CubicBasis(int i, double t) {
    double t2 = t * t;
    double t3 = t2 * t;
    switch (i) {
    case 0: return (1 - 3 * t + 3 * t2 - t3) / 6;
    case 1: return (4 - 6 * t2 + 3 * t3) / 6;
    case 2: return (1 + 3 * t + 3 * t2 - 3 * t3) / 6;
    case 3: return t3 / 6;
    }
    return 0;   // no other index has a weight
}
