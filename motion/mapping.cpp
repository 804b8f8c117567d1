/*
 * Maps world coordinates linearly onto the pixel viewport held in these globals, limiting extreme
 * results before they become integers.
 */
#include "mapping.h"

double xLeft, xRight, yBottom, yTop;
int nLeft, nRight, mTop, mBottom;

int TruncPixel(double v) {
    const double limit = 1073741824.0;   // 2^30: room left for the rasteriser's own sums
    if (v != v) return -1073741824;      // NaN
    if (v >= limit) return 1073741824;
    if (v <= -limit) return -1073741824;
    return (int)v;
}

int xn(double x) {
    return TruncPixel((x - xLeft) / (xRight - xLeft) * (double)(nRight - nLeft)) + nLeft;
}

int ym(double y) {
    // mTop - mBottom is negative, so yTop lands on mTop and rows decrease upwards.
    return TruncPixel((y - yBottom) / (yTop - yBottom) * (double)(mTop - mBottom)) + mBottom;
}
