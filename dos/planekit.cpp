// planekit.cpp - the DOS plane kit.
#include "planekit.h"

#include <math.h>

// PtP is carried from frame to frame; xP1, yP1 and fiP1 are the anchor and heading it stands at,
// so all must change together.
Point PtP[7], PtP0[7];
double tP, dtP, dtP0, kxP, kyP, fiP1, fiP2;
double xP0, yP0, xP1, yP1, xP2, yP2;

void FillPlane(Point* Pt, int16 line, int16 fill) {
    int16 Poly[14];
    for (int16 k = 0; k < 7; k++) {
        Poly[2 * k] = xn(Pt[k].x);
        Poly[2 * k + 1] = ym(Pt[k].y);
    }
    setlinestyle(0, 0, 1);
    setcolor(line);
    setfillstyle(1, fill);
    fillpoly(7, Poly);
}

void PlaneModel() {
    static const Point plane[7] = {{6, 0}, {4, 2}, {-3, 0}, {-4, 2}, {-6, 2}, {-6, -1}, {4, -2}};
    for (int16 i = 0; i < 7; i++) PtP0[i] = plane[i];
}

void PlaneStart() {
    tP = 0;
    dtP = dtP0;
    xP0 = TrajP(0).x;
    yP0 = TrajP(0).y;
    for (int16 i = 0; i < 7; i++) PtP[i] = PtP0[i];
    Plain(PtP, 7, 0, 0, xP0, yP0, 0, 0, 0.3, 0.3);
    fiP1 = 0;
    xP1 = xP0;
    yP1 = yP0;
}

void PlaneStep(double slow) {
    tP = tP + dtP;
    // The steps shrink geometrically, so tP closes in on dtP0 / (1 - slow): from 0.11 with 0.99 it
    // nears 11.
    dtP = dtP * slow;
    xP2 = TrajP(tP).x;
    yP2 = TrajP(tP).y;
    // The heading runs from the old anchor to the new, so xP1 and yP1 are overwritten only
    // afterwards.
    fiP2 = atan2l(yP2 - yP1, xP2 - xP1);
    Plain(PtP, 7, xP1, yP1, xP2, yP2, fiP1, fiP2, kxP, kyP);
    TracP(tP, dtP);
    xP1 = xP2;
    yP1 = yP2;
    fiP1 = fiP2;
}
