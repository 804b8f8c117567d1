// mapping.h - world coordinates to pixel coordinates of the window.
#pragma once

// The world window and the pixel viewport it is shown in; each program sets
// them once in its set-up.
extern double xLeft, xRight, yBottom, yTop;
extern int nLeft, nRight, mTop, mBottom;

int xn(double x);   // pixel column of world x
int ym(double y);   // pixel row of world y (world y grows upwards)

// Truncates toward zero like a cast to int, but a value beyond the range the
// drawing can use (or NaN) gives the nearest limit, +-2^30, instead of an
// undefined conversion.
int TruncPixel(double v);
