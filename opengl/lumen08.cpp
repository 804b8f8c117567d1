// lumen08 - the pyramid on the chequered floor under the spotlight.
#include "glframe.h"
#include "scene.h"

static void Picture(HWND hwnd) {
    SceneView(1.0f, 1.0f, 1.0f, 50.0, ClientAspect(hwnd), 1.0, 40.0, 27.0f, -19.0f);
    SpotLight(5.5f, 1.0f, 60.0f);
    Pyramid();
    Floor();
}

const GLPicture glPicture = {32, NULL, Picture, false, NULL};
