// dosmotion.h - the shell of the DOS motion programs: the pseudo-window's
// rectangle, the world window and its pixel viewport, the 16-bit mapping, and
// the figure step and arrow path shared with the Windows motion kit
// (motion/step.cpp, on motion/geometry's Point and Matrix2D).
#pragma once
#include "dosshell.h"
#include "geometry.h"

// The pseudo-window in screen pixels, edges inclusive.
extern int16 winLeft, winRight, winBottom, winTop;
// The world window and the pixel viewport it fills: nLeft = mTop = 0 at the
// inner area's top-left pixel, nRight and mBottom its last column and row.
extern double xLeft, xRight, yBottom, yTop;
extern int16 nLeft, nRight, mBottom, mTop;

// The program's pseudo-window (each program defines its own).
extern const WindowLook Look;

// Sets the pseudo-window from the screen size (the frame at 10%, 90%, 10% and
// 85% of the largest x and y, or the whole screen), the world window
// -10..10 by -6.52..6.52 and the viewport that fills the inner area.
void SetWindow(bool wholeScreen);

void CreatWindow();   // the program's pseudo-window from winLeft..winBottom

// A double truncated toward zero and taken modulo 65536 into 16 bits, as the
// 16-bit conversion keeps the low 16 bits; infinities and NaN give -32768.
int16 Trunc16(double v);

int16 xn(double x);   // pixel column of world x, relative to the viewport
int16 ym(double y);   // pixel row of world y (world y grows upwards)

// Shared with the Windows motion kit: the scratch matrices of the figure
// step (each program's own, defined in the order it constructs them; R1 only
// in the programs that turn a figure to its heading), the step itself (turn
// and scale about the old anchor, move to the new one, in place), the arrow's
// parabola and the floor of a shrinking trace step.
extern Matrix2D R, T, D, A, T1, T2;
extern Matrix2D R1;
void FigureStep(Point* Pt, int N, double x1, double y1, double x2, double y2,
                double fi, double kx, double ky);
void FigureStepTurned(Point* Pt, int N, double x1, double y1, double x2, double y2,
                      double fi1, double fi2, double kx, double ky);
Point TrajA(double t);                 // (t - 8, 4 - (t - 8)^2 / 10)
double TraceStep(double te, double dt); // max(dt, te / 4096)

// A path drawn from parameter 0 in the colour and line width given: one
// segment per step dt while t < te (at least one segment).  The line style
// stays set.
void Trace(Point (*traj)(double), double te, double dt, int16 width, int16 colour);
