// planekit.h - the DOS plane kit: the plane that turns its nose into its
// flight along a path of loops, with the white trace of that path.
//
// The plane's colours, the trace's width, the path and the slowing of the
// step are data that each program sets in its Move_OnCreate.
#pragma once
#include "dosmotion.h"

Point TrajP(double t);   // glide05dos's loops, shared with the Windows motion kit

extern Point (*planePath)(double t);   // the path the plane flies
extern int16 planeLine, planeFill;     // outline and fill colour
extern int16 planeTraceWidth;          // the trace's line width, 1 or 3 pixels
extern double planeSlow;               // the factor dtP shrinks by every frame

// The plane's state.
extern Point PtP[7], PtP0[7];
extern double tP, dtP, dtP0, kxP, kyP, fiP1, fiP2;
extern double xP0, yP0, xP1, yP1, xP2, yP2;

// The plane turns from heading fi1 to fi2 about its old anchor, scales and
// moves to the new anchor; filled, outlined 1 pixel.
void Plain(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi1, double fi2, double kx,
           double ky);
// The plane's path from 0 to te in white; its step shrinks every frame, so it
// is kept no finer than te / 4096.  It leaves the line style it drew with.
void TracP(double te, double dt);

void PlaneModel();   // PtP0: the plane, nose along +x
// The plane's start: at the path's point of t = 0, the model scaled by 0.3,
// nose to the right (xP1, yP1, fiP1 set).
void PlaneStart();
// One frame's step: tP advances by dtP, which shrinks by planeSlow; the plane
// turns to the heading of the step and moves there; then its trace.
void PlaneStep();
