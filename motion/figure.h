// figure.h - the figure motion kit: figures kept as point arrays in world
// units, moved one step at a time by a composite Matrix2D, their paths and
// traces, and the pieces of scenery the motion programs share.
//
// A figure is held twice: the model points (suffix 0, `PtA0`) set once, and the
// working points (`PtA`) copied from the model at every restart and moved in
// place by every step.  A step turns and scales the working points about the
// old anchor (x1, y1) and moves that anchor to (x2, y2):
//     P' = (x2, y2) + D R (P - (x1, y1)),  A = T2*T*D*R*T1.
//
// `Arrow` comes in three drawing variants, one source each; a program links the
// one it shows:
//     arrowline.cpp  closed yellow outline            Arrow(hdc, Pt, N, x1, y1, x2, y2, fi, kx, ky)
//     arrowflag.cpp  outline, yellow or black by flag  Arrow(..., ky, flag); the form
//                    without flag draws yellow (flag 1)
//     arrowfill.cpp  red, with a blue border 2 px      Arrow(hdc, Pt, N, x1, y1, x2, y2, fi, kx, ky)
#pragma once
#include <windows.h>

#include "geometry.h"
#include "mapping.h"

// Scratch matrices of every figure step, each program's own, defined in the
// order it constructs them; R1 (the turn back by the old heading) only in the
// programs whose figures turn to their direction of flight (`Plain`), which
// FigureStepTurned needs.
extern Matrix2D R, T, D, A, T1, T2;
extern Matrix2D R1;

// One step of a figure: every working point turned by fi and scaled by kx, ky
// about (x1, y1), then moved by (x2 - x1, y2 - y1).
void FigureStep(Point* Pt, int N, double x1, double y1, double x2, double y2,
                double fi, double kx, double ky);

// The same for a figure that turns to its heading: turned back by the old
// heading fi1, then on to the new one fi2 (A = T2*T*D*R*R1*T1).
void FigureStepTurned(Point* Pt, int N, double x1, double y1, double x2, double y2,
                      double fi1, double fi2, double kx, double ky);

Point TrajA(double t);   // the arrow's parabola: (t - 8, 4 - (t - 8)^2/10)
Point TrajP(double t);   // the plane's loops: u = t - 2.5, (2u - 5 - 4 sin u, 1 - 4 cos u)

void Arrow(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi, double kx, double ky);
void Arrow(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi, double kx, double ky, int flag);

// The plane: turned back by its old heading fi1 and on to the new one fi2, so
// its nose (model +x) points along its path; at most 7 points.
void Plain(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
           double fi1, double fi2, double kx, double ky);

// A path drawn from parameter 0: one segment per step dt while t < te (at
// least one segment), with the given solid pen.
void Trace(HDC hdc, Point (*traj)(double), double te, double dt, int width, COLORREF colour);

// The step of a trace whose dt shrinks every tick: never finer than te/
// TraceSegments, so a trace costs at most about TraceSegments segments.  While
// te/dt <= TraceSegments it is dt itself.
const int TraceSegments = 4096;
double TraceStep(double te, double dt);

void TracA(HDC hdc, double te, double dt);   // the arrow's path, yellow 2 px, step dt
void TracP(HDC hdc, double te, double dt);   // the plane's path, white 1 px, step TraceStep(te, dt)

void Land(HDC hdc);   // the green ellipse and the cyan axes

// The scenery every motion program opens its paint with.
void ViewFrame(HDC hdc, COLORREF field);   // the viewport, filled, with a 3 px white border
void Prompt(HDC hdc);                      // " P r e s s   a n y   k e y " at (225, 100)

// The off-screen frame of one tick: a memory context holding a bitmap
// `nRight` x `mBottom`, so viewport pixels address it directly; Begin returns
// the memory context to draw into, End copies the viewport rectangle to the
// window and frees everything.
struct OffFrame {
    HDC hdc, mem;
    HBITMAP bmp, old;
};
HDC BeginOffFrame(HWND hwnd, OffFrame& f);
void EndOffFrame(HWND hwnd, OffFrame& f);
