// lumen01 - the 2D triangle of OpenGL between two GDI rectangles: the first
// lies under the OpenGL picture, the second, drawn after the rendering
// context is gone, on top of it.
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "glframe.h"
#include "scene.h"

static void RectangleUnder(HDC hdc) { Rectangle(hdc, 100, 200, 500, 250); }

static void Picture(HWND) {
    gluOrtho2D(-400.0, 400.0, -300.0, 300.0);
    Triangle2D();   // no clear: drawn over what the window shows
}

static void RectangleOver(HDC hdc) { Rectangle(hdc, 50, 220, 450, 270); }

const GLPicture glPicture = {0, RectangleUnder, Picture, true, RectangleOver};
