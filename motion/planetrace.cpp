// planetrace.cpp - glide05's plane trace: its path from the start, white, 1 px,
// with a step never finer than TraceStep allows, since the plane's step shrinks
// every tick.
#include "figure.h"

void TracP(HDC hdc, double te, double dt) {
    Trace(hdc, TrajP, te, TraceStep(te, dt), 1, RGB(255, 255, 255));
}
