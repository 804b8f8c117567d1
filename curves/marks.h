// marks.h - the marks of the curve pictures: a filled disc on a node or a
// control point, and a labelled arrow for a vector.  Both leave the DC's pen
// and brush as they found them.
#pragma once
#include <windows.h>

// A disc of radius r about (x, y), filled and bordered in one colour.
void FillCircle(HDC hdc, int x, int y, int r, COLORREF colour);

// An arrow from (x1, y1) to the tip (x2, y2) in a 2-pixel pen of penColour,
// with a two-barbed head 10 pixels long, and the label (whole; none when
// empty) in textColour 20 pixels beyond the tip.  A vector whose tip is its
// start has no direction: no shaft, no head, and the label 5 pixels left of
// and above that pixel.  The text colour stays set to textColour.
void DrawVector(HDC hdc, int x1, int y1, int x2, int y2,
                COLORREF textColour, COLORREF penColour, const char* label);
