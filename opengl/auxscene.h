// auxscene.h - the surface of revolution over the chequered floor that the
// console programs lumen05 and lumen11 show, turned by the mouse and the keys.
#pragma once
#include <GL/glaux.h>

extern GLfloat xAngle;   // extra turn about x, degrees, added to 27
extern GLfloat yAngle;   // extra turn about y, degrees, added to -19
extern int Drag;         // 1 while the left button is held: wireframe
extern int xStart, yStart;   // mouse position at the previous mouse event

void CALLBACK MouseDown(AUX_EVENTREC* event);
void CALLBACK MouseUp(AUX_EVENTREC* event);
void CALLBACK MouseMove(AUX_EVENTREC* event);

// The colour band (1 to 100) of a ring whose highest point is yMax: the
// largest c with yMax >= c * 0.03; below the lowest band the ring keeps the
// band `previous` of the ring before it.
int RingBand(GLfloat yMax, int previous);

// The window of the surface: 600 x 450 at (100, 50), double-buffered RGB
// (mode 258) with the given title (the program ends if it cannot open), the
// left button's down, move and up events going to MouseDown, MouseMove and
// MouseUp, and the four arrow keys to the given callbacks.
void OpenSceneWindow(const char* title, AUXKEYPROC down, AUXKEYPROC left, AUXKEYPROC right,
                     AUXKEYPROC up);

// One frame: the view, the spotlight, the surface, the floor and the axes,
// then the buffers are swapped.
void CALLBACK Display();
