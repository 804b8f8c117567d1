// arrow.h - the arrow that flies along TrajA: its model, its state and the
// steps that glide01 to glide05 (and the programs flying the same arrow over a
// picture) share.
#pragma once
#include "figure.h"

extern const Point ArrowModel[7];   // pointing up, tip at (0, 2), about the origin

extern Point PtA0[7], PtA[7];
extern double tA, dtA, dtA0, fiA, kxA, kyA;
extern double xA0, yA0, xA1, yA1, xA2, yA2;

// The start of the motion: tA = 0, dtA = dtA0, the start point TrajA(0), and the
// working points fresh from the model.
void RestartA();

// One tick along the path: tA grows by dtA; at x = xRight - 1 the arrow stops
// (tA steps back) and from then on only turns and shrinks.
void AdvanceA();

// The still picture the arrow programs paint: the black viewport in its white
// border, the ellipse and axes, the prompt, and the arrow back at its start at
// three quarters of its model size (the motion restarts).
void ArrowScene(HDC hdc);
