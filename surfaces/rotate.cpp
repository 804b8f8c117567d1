// rotate.cpp - turning the view: 10 degrees per arrow key, 1 degree per
// pixel of a left-button drag.  The mouse is not captured, so a release
// outside the window is never seen and the drag goes on when the pointer
// comes back.
#include "view3d.h"

int Drag, Moved;
int xStart, yStart;
double fiStart, tetaStart;

void MouseStart(int x, int y) {
    Drag = 1;
    Moved = 0;
    fiStart = fi;
    tetaStart = teta;
    xStart = x;
    yStart = y;
}

// Every step measures from the previous one, so a whole drag turns the view
// by the pointer's whole travel: right lowers fi, down lowers teta.
void MouseDrag(int x, int y) {
    if (Drag == 0) return;
    Moved = 1;
    fi += (xStart - x);
    teta += (yStart - y);
    xStart = x;
    yStart = y;
    fiStart = fi;
    tetaStart = teta;
}

void MouseEnd() {
    if (Drag && Moved) Moved = 0;
    Drag = 0;
}

int TurnByKey(WPARAM key) {
    switch (key) {
    case VK_LEFT:  fi += 10;   return 1;
    case VK_RIGHT: fi -= 10;   return 1;
    case VK_UP:    teta += 10; return 1;
    case VK_DOWN:  teta -= 10; return 1;
    }
    return 0;
}
