// patch.h - the bicubic patch over a 4 x 4 control net and what the spline
// surface viewers draw with it: control points on a sphere, the rosette test
// curve, the boundary curves, the control net and the coloured patches of a
// composite surface.
//
// `SurfacePoint` is compiled once per basis: a Bezier viewer links the
// library surface_bezier (Bernstein), a B-spline viewer surface_bspline
// (CubicBasis).  Each program has exactly one of them.
#pragma once
#include <windows.h>

#include "view3d.h"

extern Point3D PatchPts[4][4];    // the net that SurfacePoint evaluates; [u][v]
extern double uCurve[100];        // the test curve in the parameter square
extern double vCurve[100];

// The point of the patch over PatchPts at (u, v) in [0, 1] x [0, 1].
Point3D SurfacePoint(double u, double v);

// The point at azimuth fiDeg and polar angle tetaDeg (from the +z axis, in
// degrees) on the sphere of radius r about the origin.
Point3D SphereGridPoint(double r, double fiDeg, double tetaDeg);

// Fills uCurve and vCurve: an eight-petal rosette about (0.5, 0.5).
void MakeTestCurve();

// With the pen selected in hdc: the patch's four boundary curves (9 segments
// each), and the test curve on it (99 segments).
void DrawBoundaryCurves(HDC hdc);
void DrawTestCurve(HDC hdc);

// With the pen selected in hdc: the net of grid points (rows of `columns`
// points each) from row r0 to r1 and column c0 to c1, first down every
// column, then across every row.
void DrawNet(HDC hdc, const Point3D* grid, int columns, int r0, int r1, int c0, int c1);

// The same net in a white pen of its own.
void DrawControlNet(HDC hdc, const Point3D* grid, int columns, int r0, int r1, int c0, int c1);

// 2 A - B, component by component: the point beyond A as seen from B.  A
// uniform cubic B-spline whose end control point is made so starts at A.
Point3D Extrapolate(Point3D A, Point3D B);

// The pen colour of the composite surfaces' patch in column window ip and row
// window jp; each channel keeps the low 8 bits, so negative values wrap.
COLORREF PatchColour(int ip, int jp);

// The patches of a composite surface: two row windows and `windows` column
// windows of 4 x 4 points, the window of patch (jp, ip) starting at row
// step * jp and column step * ip of the grid; each patch in its own colour.
void DrawPatchWindows(HDC hdc, const Point3D* grid, int columns, int windows, int step);

// patch02 and patch04: one patch over PatchPts in yellow, its test curve in
// blue, the white control net over it.
void DrawElementarySurface(HDC hdc);

// patch02 and patch04: PatchPts on the sphere of radius r, azimuths fi0 to
// fi1 along the first index and polar angles teta0 to teta1 along the second,
// each in 4 equal steps; then the test curve.
void MakeElementaryPatch(double fi0, double fi1, double teta0, double teta1, double r);
