// scene.h - the drawing blocks of the OpenGL scenes.  Each block issues a fixed
// sequence of OpenGL (for the cylinder also GLU) calls into the rendering
// context that is current; without one, its calls have no effect.
#pragma once
#include <windows.h>
#include <GL/gl.h>

// The green triangle with its red outline, in the 2D window x -400..400,
// y -300..300.
void Triangle2D();

// The view of every 3D scene: clear in the given colour (with the depth
// buffer), the depth test, the perspective (on the modelview matrix, which is
// current and the identity when the block starts), the step back by 10 and the
// two view rotations.  `afterDepthTest` (may be NULL) runs right after the
// depth test is enabled: smooth shading in the console programs, the viewport
// of the viewer that renders into a bitmap.
void SceneView(GLfloat red, GLfloat green, GLfloat blue, GLdouble fovy, GLdouble aspect,
               GLdouble zNear, GLdouble zFar, GLfloat angleX, GLfloat angleY,
               void (*afterDepthTest)() = 0);

// The 10 by 10 chequered floor in the plane y = 0, red and grey squares.
void Floor();

// Light 0 as a spotlight at (3, 3, zPos) pointing to (-0.5, -0.6, -0.7); lighting,
// colour material and normalising on.
void SpotLight(GLfloat zPos, GLfloat exponent, GLfloat cutOff);

// Three yellow axes, 3 pixels wide, raised 0.25 above the floor.
void GLAxes();

// The four-sided pyramid with its apex at (0, 4, 0) over a base at height 0.7.
void Pyramid();

// The green tube of height 2 along z, shifted by zShift along z first.
void Cylinder(GLdouble radius, GLint slices, GLfloat zShift);
