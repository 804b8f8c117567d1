// view3d.h - the 3D view of the surface viewers, which the curve viewers and
// the OpenGL viewers reuse: space points, the two view angles, the parallel
// projection onto the screen plane, the view box and the axes, and the
// rotation of the view by the arrow keys and a left-button drag.
//
// Every space point reaches the screen the same way: ViewX and ViewY give its
// screen coordinates in world units, and xn / ym (motion/mapping.h) give the
// pixel.  The projection reads only the four sines and cosines, which
// SetView refreshes from two angles at the start of every frame.
//
// All of it is in the library surface_view, with the cubic bases (bases.h)
// and the surface viewers' frame (surfview.h); the bicubic patch (patch.h)
// is in surface_bezier or surface_bspline, one of them per program.
#pragma once
#include <windows.h>

// A point or vector of space in world units; z points up.
struct Point3D {
    double x;
    double y;
    double z;
};

// ---- view angles (degrees, never wrapped) ----
extern double fi;     // azimuth of the viewer about the z axis
extern double teta;   // polar angle of the viewer from the z axis
extern double sinfi, cosfi, sinteta, costeta;

// The sines and cosines of the angles f and t, taken in radians as
// angle * 3.14159 / 180, in the order sinfi, cosfi, sinteta, costeta.
void SetView(double f, double t);

// Screen coordinates (world units) of a space point: right and up.
double ViewX(double x, double y);
double ViewY(double x, double y, double z);

// The pixel of a space point, and pen moves to it.
int PixelX(Point3D P);
int PixelY(Point3D P);
void MoveTo3D(HDC hdc, Point3D P);
void LineTo3D(HDC hdc, Point3D P);

// ---- the view box and the axes ----
extern double Xa, Ya, Za;   // half-sizes of the box, length base of the axes
extern Point3D Box[8];      // corners: bottom face 0..3, top face 4..7 above them

void BoxCorners();          // fills Box from Xa, Ya, Za

// The set-up of a viewer on WM_CREATE: the world window -w..w in x and y, the
// viewport left..right, top..bottom (pixels), a cube box of half-size a
// (Box filled) and the view angles fi = 30, teta = 60.
void StartView(double w, int left, int right, int top, int bottom, double a);
void DrawBoxEdges(HDC hdc); // the 14 edges in the pen that hdc holds
void DrawBox(HDC hdc);      // the 14 edges in a grey pen of its own
// One axis from `from` to `to` in the pen that hdc holds, its one-letter
// label at the end pixel in the DC's text colours.
void DrawAxis(HDC hdc, Point3D from, Point3D to, const char* label);
void DrawAxes(HDC hdc);     // cyan axes labelled X, Y, Z; leaves the text colours set

// ---- rotation by keys and mouse ----
extern int Drag;            // 1 while a left-button drag turns the view
extern int Moved;           // 1 once the mouse moved during this drag
extern int xStart, yStart;  // mouse position at the previous drag step
extern double fiStart, tetaStart;   // the angles after the previous drag step

void MouseStart(int x, int y);   // WM_LBUTTONDOWN
void MouseDrag(int x, int y);    // WM_MOUSEMOVE: 1 degree per pixel
void MouseEnd();                 // WM_LBUTTONUP

// An arrow key turns the view by 10 degrees; returns 1 for the four arrow
// keys and 0 (nothing changed) for any other key.
int TurnByKey(WPARAM key);

// ---- the angle header ----
// "fi = %4.0lf" and "teta = %4.0lf" of an angle, written whole into `buffer`
// (HEADER_BUFFER characters hold any double's text); the frames draw only
// their first 9 and 11 characters, the label and four places.
enum { HEADER_BUFFER = 400 };
void FormatFi(char* buffer, double angle);
void FormatTeta(char* buffer, double angle);
// The two angles of the header at the row mTop - 25: fi's label and four
// places at (nLeft + nRight) / 2 + fiDx, teta's at (nLeft + nRight) / 2 + tetaDx,
// in the text colours that hdc holds.
void AngleTexts(HDC hdc, int fiDx, int tetaDx);
// The header strip of the off-screen frames: nLeft..nRight, mTop - 30..mTop - 2,
// light blue in a pale yellow frame 2 pixels wide, with the angles navy on
// light blue (AngleTexts); the text colours stay set.
void HeaderStrip(HDC hdc, int fiDx, int tetaDx);
// The silver viewport nLeft..nRight, mTop..mBottom, made the clip region of
// hdc.  Returns the region, which the caller deletes.
HRGN SilverViewport(HDC hdc);

// ---- end of the program ----
void OnDestroy();   // WM_DESTROY: posts the quit message
