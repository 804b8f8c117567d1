// arrowkit.h - the DOS arrow kit: the arrow flying along its parabola over
// the land, drawn with the graphics library.
//
// The drawing variant of `Arrow` and the radii of `Land` are data that each
// program sets in its Move_OnCreate.
#pragma once
#include "dosmotion.h"

enum ArrowKind {
    ArrowOutline,       // closed yellow outline, 1 pixel
    ArrowFlagged,       // the same, yellow (flag 1) or black (any other flag)
    ArrowFilled,        // light red, outlined light blue, 1 pixel
    ArrowFilledThick    // the same with a 3-pixel outline
};
extern ArrowKind arrowKind;
extern int16 landRx, landRy;   // the land's radii in pixels

// The arrow's state.
extern Point PtA[7], PtA0[7];
extern double tA, dtA, dtA0, fiA, kxA, kyA;
extern double xA0, yA0, xA1, yA1, xA2, yA2;

// Moves the figure from anchor (x1, y1) to (x2, y2), turning it by fi and
// scaling it by kx, ky about the old anchor, and draws it.
void Arrow(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky);
void Arrow(Point* Pt, int16 N, double x1, double y1, double x2, double y2, double fi, double kx, double ky,
           int16 flag);
void TracA(double te, double dt);   // the path from 0 to te, step dt, yellow, 3 pixels
void Land();                        // the green ellipse and the cyan axes

void ArrowModel();   // PtA0: an arrow pointing up, tip at (0, 2)

// The set-up of the arrow over the land: graphics in the driver and mode
// given, the pseudo-window's place (not drawn yet), the arrow's drawing
// variant and the land's radii; the arrow's model is set apart (ArrowModel).
void ArrowOverLand(int16 driver, int16 mode, ArrowKind kind, int16 rx, int16 ry);
// The Move_OnCreate of glide01dos to glide03dos: the arrow of the kind given
// over the land of radii 100 x 150 in the library's own mode, the
// pseudo-window drawn, then the arrow's model, a turn of 3.14 / 70 and a
// scale of 0.995 a step, and a path step of 0.1.
void ArrowLandOnCreate(ArrowKind kind);
// The arrow's start: at TrajA(0), the model scaled by 0.75 (xA1, yA1 set).
void ArrowStart();
// One frame's step: tA advances by dtA (held once x would reach xRight - 1),
// the arrow moves there, turning by fiA and scaling by kxA, kyA.
void ArrowStep();
