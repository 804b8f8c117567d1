// hermite.h - cubic Hermite segments, each fixed by its end points P0, P1
// and the tangents T0, T1 at them, kept in that order four values a segment.
#pragma once
#include <windows.h>

extern double SegmentX[4], SegmentY[4], SegmentZ[4];   // the segment being drawn

double HermiteBasis(int i, double t);   // i = 0..3 in the order P0, P1, T0, T1
double HermiteX(double t);
double HermiteY(double t);
double HermiteZ(double t);

// Copies `count` values of x, y and z into hx, hy and hz (a program's
// P0, P1, T0, T1 of each segment in turn).
void SetHermiteData(double* hx, double* hy, double* hz, const double* x, const double* y,
                    const double* z, int count);

// The curve of `segments` Hermite segments (segment s at the indices 4s to
// 4s + 3 of the arrays), the end tangents of each as yellow arrows labelled
// "D%d", and the end points as green discs labelled "V%d".
void DrawHermiteCurve(HDC hdc, const double* hx, const double* hy, const double* hz, int segments);
