// lumen09 - the green cylinder lying on the chequered floor under the
// spotlight, on navy.  The floor, drawn after the cylinder, keeps the last
// normal that the cylinder gave.
#include "glframe.h"
#include "scene.h"

static void Picture(HWND hwnd) {
    SceneView(0.0f, 0.0f, 0.5f, 50.0, ClientAspect(hwnd), 1.0, 40.0, 27.0f, -19.0f);
    SpotLight(5.5f, 4.0f, 50.0f);
    Cylinder(1.0, 32, 0.0f);
    Floor();
}

const GLPicture glPicture = {32, NULL, Picture, false, NULL};
