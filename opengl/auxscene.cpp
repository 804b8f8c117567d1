// auxscene.cpp - the surface of revolution y = A cos^2(2.5 r) / (0.5 r^2 + 1)
// over the chequered floor, its window, and the mouse callbacks that turn it.
#include "auxscene.h"

#include <math.h>

#include "scene.h"

// Draws a lit surface that the mouse turns. The mouse callbacks add drag distances to xAngle and
// yAngle, which Display adds to its fixed view angles on the next frame. Drag also reaches
// Surface, which computes its points anew on each call and picks filled strips or lines by it.
GLfloat xAngle = 0.0f;
GLfloat yAngle = 0.0f;
int Drag = 0;
int xStart = 0, yStart = 0;

void OpenSceneWindow(const char* title, AUXKEYPROC down, AUXKEYPROC left, AUXKEYPROC right,
                     AUXKEYPROC up) {
    auxInitPosition(100, 50, 600, 450);
    auxInitDisplayMode(258);
    if (auxInitWindow(title) == 0) auxQuit();
    auxMouseFunc(1, 16, MouseDown);
    auxMouseFunc(1, 64, MouseMove);
    auxMouseFunc(1, 32, MouseUp);
    auxKeyFunc(40, down);
    auxKeyFunc(37, left);
    auxKeyFunc(39, right);
    auxKeyFunc(38, up);
}

// Records the press point, so that the first MouseMove measures from here and the view does not
// jump.
void CALLBACK MouseDown(AUX_EVENTREC* event) {
    xStart = event->data[AUX_MOUSEX];
    yStart = event->data[AUX_MOUSEY];
    Drag = 1;
}

void CALLBACK MouseUp(AUX_EVENTREC* event) {
    xStart = event->data[AUX_MOUSEX];
    yStart = event->data[AUX_MOUSEY];
    Drag = 0;
}

void CALLBACK MouseMove(AUX_EVENTREC* event) {
    int x = event->data[AUX_MOUSEX];
    int y = event->data[AUX_MOUSEY];
    // One pixel turns the view by one degree. Only the step since the last event is added, which
    // is why xStart and yStart move along: from 100 to 130 adds 30.
    yAngle += x - xStart;
    xAngle += y - yStart;
    xStart = x;
    yStart = y;
}

int RingBand(GLfloat yMax, int previous) {
    const float bandHeight = (float)(3.0 / 100.0);   // A / 100 bands
    // Searching from the top makes the first match the largest band: yMax = 1.0 gives 33, since 33
    // * 0.03 = 0.99.
    for (int c = 100; c >= 1; c--)
        if (yMax >= c * bandHeight) return c;
    return previous;
}

static void SmoothShading() { glShadeModel(GL_SMOOTH); }

// The surface as 74 rings between 75 radii over 24 meridians, each ring one
// strip coloured by the band of its highest point.
static void Surface() {
    const double A = 3.0;
    double P[24][75][3];
    GLfloat strip[48][3];
    // The last of the 24 meridians lies at 361 degrees, which with 3.14 for pi is 6.297 radians,
    // just past a full turn of 6.283. A span of 360 would give 6.28 and leave a sliver open.
    float dfi = (361.0f - 0.0f) / 23.0f;
    float dr = (4.3f - 0.05f) / 74.0f;
    for (int i = 0; i < 24; i++) {
        for (int j = 0; j < 75; j++) {
            double fiDeg = i * dfi;
            double r = 0.05 + j * dr;
            P[i][j][0] = r * sin(fiDeg * 3.14 / 180.0);
            P[i][j][1] = A * cos(2.5 * r) * cos(2.5 * r) / (0.5 * r * r + 1.0);
            P[i][j][2] = r * cos(fiDeg * 3.14 / 180.0);
        }
    }
    int band = 0;
    for (int k = 0; k < 74; k++) {
        for (int i = 0; i < 24; i++) {
            for (int c = 0; c < 3; c++) {
                // Inner and outer rim points alternate, the order a triangle strip needs to fill
                // the ring between radii k and k + 1.
                strip[2 * i][c] = (GLfloat)P[i][k][c];
                strip[2 * i + 1][c] = (GLfloat)P[i][k + 1][c];
            }
        }
        GLfloat yMax = 0.0f;
        for (int v = 0; v < 48; v++)
            if (strip[v][1] > yMax) yMax = strip[v][1];
        // The band is carried from ring to ring because a ring in a trough, lower than 0.03, takes
        // its predecessor's colour.
        band = RingBand(yMax, band);
        GLfloat t = 0.01f * band;
        if (Drag == 0) {
            glColor3f(0.25f + 0.75f * t, 0.5f + 0.5f * t, 0.75f + 0.25f * t);
            glBegin(GL_TRIANGLE_STRIP);
        } else {
            glColor3f(0.75f + 0.25f * t, 0.5f + 0.5f * t, 0.25f + 0.75f * t);
            glBegin(GL_LINE_STRIP);
        }
        for (int v = 0; v < 48; v++) glVertex3fv(strip[v]);
        glEnd();
    }
}

void CALLBACK Display() {
    // SceneView multiplies onto the current matrix, so without these resets each frame would pile
    // its view on the last one.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SceneView(0.0f, 0.0f, 0.5f, 65.0, 1.0, 3.0, 40.0, 27.0f + xAngle, -19.0f + yAngle, SmoothShading);
    SpotLight(6.0f, 4.0f, 50.0f);
    Surface();
    Floor();
    GLAxes();
    auxSwapBuffers();
}
