// scene.cpp - the drawing blocks of the OpenGL scenes.
#include "scene.h"

#include <GL/glu.h>

// Supplies the pieces from which the pictures are put together. A 3D picture calls SceneView
// first, then SpotLight if it is lit, then the objects, because each call works with the matrix
// left by those before it. Objects set their own colour, which under SpotLight also serves as
// their material. Triangle2D needs only a 2D projection set by its caller.
void Triangle2D() {
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex2f(-100.0f, -100.0f);
    glVertex2f(0.0f, 100.0f);
    glVertex2f(100.0f, -100.0f);
    glEnd();
    // the outline, closed by coming back to its first vertex
    glColor3f(1.0f, 0.0f, 0.0f);
    glLineWidth(6.0f);
    glBegin(GL_LINE_STRIP);
    glVertex2f(0.0f, 150.0f);
    glVertex2f(150.0f, -130.0f);
    glVertex2f(-150.0f, -130.0f);
    glVertex2f(0.0f, 150.0f);
    glEnd();
}

// Expects an identity matrix on entry, since it multiplies and never loads one. A freshly made
// context has it; a context kept between frames must be reset by the caller.
void SceneView(GLfloat red, GLfloat green, GLfloat blue, GLdouble fovy, GLdouble aspect,
               GLdouble zNear, GLdouble zFar, GLfloat angleX, GLfloat angleY, void (*afterDepthTest)()) {
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    if (afterDepthTest) afterDepthTest();
    // The perspective goes onto the modelview matrix: light, vertices and
    // normals are all lit after it.
    gluPerspective(fovy, aspect, zNear, zFar);
    // OpenGL applies the last call to the vertices first: the scene turns about its own y axis,
    // tilts about x, and only then moves 10 units away. Translating after the turns would swing it
    // round the eye.
    glTranslatef(0.0f, 0.0f, -10.0f);
    glRotatef(angleX, 1.0f, 0.0f, 0.0f);
    glRotatef(angleY, 0.0f, 1.0f, 0.0f);
}

void Floor() {
    for (int i = -5; i < 5; i++) {
        for (int j = -5; j < 5; j++) {
            // Testing for != 0 matters because the remainder of a negative odd sum is -1: i = -5,
            // j = -4 gives -9 % 2 = -1, a grey square.
            if ((i + j) % 2 != 0) glColor3f(0.8f, 0.8f, 0.8f);
            else glColor3f(1.0f, 0.0f, 0.0f);
            glBegin(GL_QUADS);
            glVertex3f((GLfloat)j, 0.0f, (GLfloat)i);
            glVertex3f((GLfloat)(j + 1), 0.0f, (GLfloat)i);
            glVertex3f((GLfloat)(j + 1), 0.0f, (GLfloat)(i + 1));
            glVertex3f((GLfloat)j, 0.0f, (GLfloat)(i + 1));
            glEnd();
        }
    }
}

void SpotLight(GLfloat zPos, GLfloat exponent, GLfloat cutOff) {
    GLfloat position[] = {3.0f, 3.0f, zPos, 1.0f};
    GLfloat direction[] = {-0.5f, -0.6f, -0.7f};
    // Position and direction are transformed by the matrix current at this call, so the light
    // turns with the scene only when SceneView has run before.
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, direction);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, exponent);
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, cutOff);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // Rescales normals to unit length after the matrix, which here contains the perspective and
    // would otherwise distort the brightness.
    glEnable(GL_NORMALIZE);
}

void GLAxes() {
    glColor3f(1.0f, 1.0f, 0.0f);
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    // The axes start 0.25 above the floor plane, so the depth test does not mix them with the
    // squares.
    glVertex3f(0.0f, 0.25f, 0.0f);
    glVertex3f(5.5f, 0.25f, 0.0f);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.25f, 0.0f);
    glVertex3f(0.0f, 4.25f, 0.0f);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.25f, 0.0f);
    glVertex3f(0.0f, 0.25f, 5.5f);
    glEnd();
}

void Pyramid() {
    // Faces get different yellows so that the edges show even without lighting.
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, 4.0f, 0.0f);
    glVertex3f(-2.0f, 0.7f, 2.0f);
    glVertex3f(2.0f, 0.7f, 2.0f);
    glEnd();
    glColor3f(0.8f, 0.8f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, 4.0f, 0.0f);
    glVertex3f(-2.0f, 0.7f, -2.0f);
    glVertex3f(2.0f, 0.7f, -2.0f);
    glEnd();
    glColor3f(0.5f, 0.5f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, 4.0f, 0.0f);
    glVertex3f(2.0f, 0.7f, 2.0f);
    glVertex3f(2.0f, 0.7f, -2.0f);
    glEnd();
    glColor3f(0.5f, 0.5f, 0.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, 4.0f, 0.0f);
    glVertex3f(-2.0f, 0.7f, 2.0f);
    glVertex3f(-2.0f, 0.7f, -2.0f);
    glEnd();
    glColor3f(0.8f, 0.8f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-2.0f, 0.7f, -2.0f);
    glVertex3f(2.0f, 0.7f, -2.0f);
    glVertex3f(2.0f, 0.7f, 2.0f);
    glVertex3f(-2.0f, 0.7f, 2.0f);
    glEnd();
}

void Cylinder(GLdouble radius, GLint slices, GLfloat zShift) {
    GLUquadricObj* quadric = gluNewQuadric();
    glColor3f(0.4f, 1.0f, 0.0f);
    // The shift stays in the matrix and moves whatever is drawn later, so a shifted cylinder
    // belongs last. With -1 the length of 2 runs from z = -1 to 1, centred on the origin.
    if (zShift != 0.0f) glTranslatef(0.0f, 0.0f, zShift);
    gluCylinder(quadric, radius, radius, 2.0, slices, 1);
    gluDeleteQuadric(quadric);
}
