// glide01 - the arrow flies along its parabola, turning and shrinking, and every
// old arrow stays on the screen: a trail of ever smaller yellow outlines.
// Set-up and paint: arrowmove.cpp; the tick: trailtick.cpp.
#include "frame.h"
#include "geometry.h"

const MainFrame mainFrame = MoveFrame("Drumlin  Move, dont remove old figure ");

// The scratch matrices of the figure steps, constructed in this order at start-up.
Matrix2D R, T, D, A, T1, T2;
