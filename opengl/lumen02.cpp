// lumen02 - the 2D triangle of lumen01 on navy, in the window of the OpenGL
// auxiliary library.
#include <GL/glaux.h>
#include <GL/glu.h>

#include "scene.h"

void CALLBACK Display() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-400.0, 400.0, -300.0, 300.0);
    glClearColor(0.0f, 0.0f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Triangle2D();
    glFinish();
}

int main() {
    auxInitPosition(100, 50, 600, 450);
    auxInitDisplayMode(0);
    if (!auxInitWindow("Console   Application   ")) auxQuit();
    auxMainLoop(Display);
    return 0;
}
