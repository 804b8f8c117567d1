// lumen07 - the pyramid on the chequered floor, unlit, on white.
#include "glframe.h"
#include "scene.h"

static void Picture(HWND hwnd) {
    SceneView(1.0f, 1.0f, 1.0f, 50.0, ClientAspect(hwnd), 1.0, 40.0, 27.0f, -19.0f);
    Pyramid();
    Floor();
}

const GLPicture glPicture = {32, NULL, Picture, false, NULL};
