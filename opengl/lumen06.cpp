// lumen06 - a gallery of the 2D primitives of OpenGL: points, lines, a line
// strip, a line loop, triangles, a quadrilateral and a polygon, with the
// colours given per vertex blended by smooth shading.
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include "glframe.h"

// Draws one sample of each primitive type on a plane 800 by 600 units with the origin in the
// middle. DrawGLPicture calls it through glPicture while a rendering context is current. Colour,
// point size and line width are OpenGL state: a vertex takes the colour set last, and a size holds
// until it is changed.
static void Picture(HWND) {
    gluOrtho2D(-400.0, 400.0, -300.0, 300.0);

    glPointSize(10.0f);
    glBegin(GL_POINTS);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex2f(-300.0f, 200.0f);
    glColor3f(1.0f, 0.5f, 0.0f);
    glVertex2f(-200.0f, 200.0f);
    glColor3f(1.0f, 0.8f, 0.0f);
    glVertex2f(-100.0f, 200.0f);
    glEnd();

    // Widths have to be set outside glBegin and glEnd, where OpenGL does not accept them.
    glLineWidth(2.0f);
    // Vertices are taken in pairs, so these four give two separate lines crossing at the origin.
    glBegin(GL_LINES);
    glColor3f(0.0f, 0.0f, 0.0f);
    glVertex2f(-350.0f, 0.0f);
    glVertex2f(350.0f, 0.0f);
    glVertex2f(0.0f, -250.0f);
    glVertex2f(0.0f, 250.0f);
    glEnd();

    glLineWidth(4.0f);
    glBegin(GL_LINE_STRIP);
    glColor3f(0.0f, 1.0f, 0.25f);
    glVertex2f(-350.0f, 50.0f);
    glColor3f(1.0f, 0.25f, 0.5f);
    glVertex2f(-300.0f, 100.0f);
    glColor3f(1.0f, 0.25f, 0.75f);
    glVertex2f(-250.0f, 50.0f);
    glColor3f(1.0f, 0.25f, 1.0f);
    glVertex2f(-200.0f, 100.0f);
    glEnd();

    glLineWidth(4.0f);
    // The same zigzag as the strip, but the loop adds a segment from the last vertex to the first:
    // four segments instead of three.
    glBegin(GL_LINE_LOOP);
    glColor3f(0.0f, 1.0f, 0.25f);
    glVertex2f(-200.0f, 50.0f);
    glColor3f(1.0f, 0.25f, 0.5f);
    glVertex2f(-150.0f, 100.0f);
    glColor3f(1.0f, 0.25f, 0.75f);
    glVertex2f(-100.0f, 50.0f);
    glColor3f(1.0f, 0.25f, 1.0f);
    glVertex2f(-50.0f, 100.0f);
    glEnd();

    // Each three vertices form a triangle; one colour for all three leaves nothing to blend.
    glBegin(GL_TRIANGLES);
    glColor3f(0.0f, 1.0f, 0.0f);
    glVertex2f(10.0f, 200.0f);
    glVertex2f(70.0f, 200.0f);
    glVertex2f(40.0f, 250.0f);
    glColor3f(0.0f, 1.0f, 0.75f);
    glVertex2f(80.0f, 200.0f);
    glVertex2f(140.0f, 200.0f);
    glVertex2f(110.0f, 250.0f);
    glEnd();

    glBegin(GL_QUADS);
    glColor3f(0.0f, 0.0f, 1.0f);
    glVertex2f(100.0f, 150.0f);
    glVertex2f(200.0f, 200.0f);
    glVertex2f(300.0f, 150.0f);
    glVertex2f(200.0f, 100.0f);
    glEnd();

    // OpenGL fills a polygon reliably only if it is convex, so moved vertices must keep it so and
    // stay in order round the edge.
    glBegin(GL_POLYGON);
    glColor3f(0.0f, 1.0f, 1.0f);
    glVertex2f(-300.0f, -150.0f);
    glVertex2f(-200.0f, -70.0f);
    glVertex2f(0.0f, -70.0f);
    glVertex2f(200.0f, -200.0f);
    glVertex2f(-100.0f, -250.0f);
    glEnd();
}

const GLPicture glPicture = {0, NULL, Picture, false, NULL};
