// hermite.cpp - the cubic Hermite basis, the point of the current segment and
// the copy of a program's segment data.
#include "hermite.h"

double SegmentX[4], SegmentY[4], SegmentZ[4];

double HermiteBasis(int i, double t) {
    switch (i) {
    case 0: return 2 * t * t * t - 3 * t * t + 1;
    case 1: return 3 * t * t - 2 * t * t * t;
    case 2: return t * t * t - 2 * t * t + t;
    case 3: return t * t * t - t * t;
    }
    return 0;   // no other index has a function
}

static double HermiteSum(const double* segment, double t) {
    double s = 0;
    for (int i = 0; i < 4; i++) s += HermiteBasis(i, t) * segment[i];
    return s;
}

double HermiteX(double t) { return HermiteSum(SegmentX, t); }
double HermiteY(double t) { return HermiteSum(SegmentY, t); }
double HermiteZ(double t) { return HermiteSum(SegmentZ, t); }

void SetHermiteData(double* hx, double* hy, double* hz, const double* x, const double* y,
                    const double* z, int count) {
    for (int i = 0; i < count; i++) {
        hx[i] = x[i];
        hy[i] = y[i];
        hz[i] = z[i];
    }
}
