// planekit.h - the DOS plane kit: the plane that turns its nose into its
// flight along a path of loops, with the white trace of that path.
//
// The path `TrajP`, the plane `Plain` and its trace `TracP` are each
// program's own (glide05dos flies glide05's loops, glide08dos the field's);
// the kit's start and step call them by these names.
#pragma once
#include "dosmotion.h"

// Each program's own.
Point TrajP(double t);   // the path the plane flies
// The plane turns from heading fi1 to fi2 about its old anchor, scales and
// moves to the new anchor, and is drawn.
void Plain(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi1, double fi2, double kx,
           double ky);
void TracP(double te, double dt);   // the path from 0 to te

// The plane's state.
extern Point PtP[7], PtP0[7];
extern double tP, dtP, dtP0, kxP, kyP, fiP1, fiP2;
extern double xP0, yP0, xP1, yP1, xP2, yP2;

// The seven points of Pt as one polygon, outlined 1 pixel in `line` and
// filled in `fill`.
void FillPlane(Point* Pt, int16 line, int16 fill);

void PlaneModel();   // PtP0: the plane, nose along +x
// The plane's start: at TrajP(0), the model scaled by 0.3, nose to the right
// (xP1, yP1, fiP1 set).
void PlaneStart();
// One frame's step: tP advances by dtP, which then shrinks by `slow`; the
// plane turns to the heading of the step and moves there; then its trace.
void PlaneStep(double slow);
