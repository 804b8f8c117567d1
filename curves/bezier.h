// bezier.h - cubic Bezier segments in space with their first and second
// derivatives, and the tangent and curvature vectors drawn from them.
#pragma once
#include <windows.h>

#include "view3d.h"

// The four control points of the segment being evaluated.
extern const Point3D* CurrentSegment;

double BernsteinD1(int i, double t);   // d/dt of Bernstein(i, t)
double BernsteinD2(int i, double t);   // d2/dt2 of Bernstein(i, t)

Point3D BezierPoint(double t);
Point3D BezierD1(double t);
Point3D BezierD2(double t);

// The tips of the tangent and curvature vectors at parameter t: the curve
// point plus the unit tangent times tLen, and plus the curvature vector
// times kLen.  The first derivative must not vanish.
Point3D TangentTip(double t, double tLen);
Point3D CurvatureTip(double t, double kLen);

// At parameter t of the current segment: the unit tangent scaled to tLen
// world units, and the curvature vector scaled by kLen (in red), each as a
// labelled arrow from the curve point.  The first derivative must not vanish.
void DrawTK(HDC hdc, double t, double tLen, double kLen, COLORREF textColour,
            COLORREF penColour, const char* tLabel, const char* kLabel);

// The control polygon in white, then the green discs on the control points
// labelled "V%d" to their left.
void DrawControlPolygon(HDC hdc, const Point3D* points, int count);
void DrawControlMarks(HDC hdc, const Point3D* points, int count);

// The current segment as a 20-segment polyline.
void DrawBezierSegment(HDC hdc);
