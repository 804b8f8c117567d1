// planepath.cpp - glide05's plane path, a trochoid: it loops, since the radius
// 4 exceeds the advance of 2 per radian.  Plain arithmetic, shared with the DOS
// version of the program; a program with a path of its own defines its own
// TrajP instead of linking this one.
#include "figure.h"

#include <math.h>

Point TrajP(double t) {
    double u = t - 2.5;
    Point P;
    P.x = 2 * u - 5 - 4 * sin(u);
    P.y = 1 - 4 * cos(u);
    return P;
}
