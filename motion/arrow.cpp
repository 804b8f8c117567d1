// arrow.cpp - the arrow's state and its advance along TrajA.
#include "arrow.h"

const Point ArrowModel[7] = {{1, 0}, {2, 0}, {0, 2}, {-2, 0}, {-1, 0}, {-1, -2}, {1, -2}};

Point PtA0[7], PtA[7];
double tA, dtA, dtA0, fiA, kxA, kyA;
double xA0, yA0, xA1, yA1, xA2, yA2;

void RestartA() {
    tA = 0;
    dtA = dtA0;
    xA0 = TrajA(tA).x;
    yA0 = TrajA(tA).y;
    for (int i = 0; i < 7; i++) PtA[i] = PtA0[i];
}

void AdvanceA() {
    tA = tA + dtA;
    xA2 = TrajA(tA).x;
    // This comes before yA2, so that y is taken at the stepped-back tA: with xRight = 10, x holds
    // at 9 and y stays level from tick to tick.
    if (!(xRight - 1 > xA2)) {
        xA2 = xRight - 1;
        tA = tA - dtA;
    }
    yA2 = TrajA(tA).y;
}
