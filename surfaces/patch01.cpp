// patch01 - a piece of the sphere of radius 3 as a grid of parallels and
// meridians, the tangent plane at one of its points, the two tangent vectors
// there and their cross product, the normal.  Here the second angle of a
// sphere point is the latitude, measured from the equator towards +z.
#include <math.h>

#include "mapping.h"
#include "surfview.h"

struct ScreenPoint {
    int x;
    int y;
};

// The point of the sphere of radius 3 at azimuth fi and latitude teta (degrees).
Point3D SpherePoint(double fi, double teta) {
    const double c = 3.14159 / 180;
    Point3D P;
    P.x = cos(c * teta) * (3 * cos(c * fi));
    P.y = cos(c * teta) * (3 * sin(c * fi));
    P.z = 3 * sin(c * teta);
    return P;
}

ScreenPoint SphereScreenPoint(double fi, double teta) {
    Point3D P = SpherePoint(fi, teta);
    ScreenPoint S = {PixelX(P), PixelY(P)};
    return S;
}

// An arrow from (x1, y1) to (x2, y2) with an open head of two strokes.
void DrawArrow(HDC hdc, int x1, int y1, int x2, int y2, COLORREF colour) {
    int dx = x2 - x1;
    int dy = y2 - y1;
    int xb = x1 + (int)(0.85 * dx);   // the head's base, 85% along the shaft
    int yb = y1 + (int)(0.85 * dy);
    HPEN pen = CreatePen(PS_SOLID, 2, colour);
    HPEN old = (HPEN)SelectObject(hdc, pen);
    MoveToEx(hdc, x1, y1, NULL);
    LineTo(hdc, x2, y2);
    MoveToEx(hdc, xb - (int)(0.07 * dy), yb + (int)(0.07 * dx), NULL);
    LineTo(hdc, x2, y2);
    LineTo(hdc, xb + (int)(0.07 * dy), yb - (int)(0.07 * dx));
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// P + a u + b v, component by component.
static Point3D Span(Point3D P, double a, Point3D u, double b, Point3D v) {
    Point3D Q = {P.x + a * u.x + b * v.x, P.y + a * u.y + b * v.y, P.z + a * u.z + b * v.z};
    return Q;
}

static Point3D Plus(Point3D P, Point3D V) {
    Point3D Q = {P.x + V.x, P.y + V.y, P.z + V.z};
    return Q;
}

static void LineTo2D(HDC hdc, ScreenPoint S) { LineTo(hdc, S.x, S.y); }

void DrawSphereElement(HDC hdc) {
    // the grid: azimuths 0 to 90, latitudes 15 to 75, ten of each
    HPEN yellow = CreatePen(PS_SOLID, 1, RGB(255, 255, 0));
    HPEN old = (HPEN)SelectObject(hdc, yellow);
    double fiStep = (90.0 - 0.0) / (10 - 1);
    double tetaStep = (75.0 - 15.0) / (10 - 1);
    for (int j = 0; j < 10; j++) {   // parallels
        ScreenPoint S = SphereScreenPoint(0, 15 + j * tetaStep);
        MoveToEx(hdc, S.x, S.y, NULL);
        for (int i = 1; i < 10; i++) LineTo2D(hdc, SphereScreenPoint(i * fiStep, 15 + j * tetaStep));
    }
    for (int i = 0; i < 10; i++) {   // meridians
        ScreenPoint S = SphereScreenPoint(i * fiStep, 15);
        MoveToEx(hdc, S.x, S.y, NULL);
        for (int j = 1; j < 10; j++) LineTo2D(hdc, SphereScreenPoint(i * fiStep, 15 + j * tetaStep));
    }

    // the point of tangency and the tangent vectors over one grid step,
    // lengthened five times
    Point3D P0 = SpherePoint(40, 41);
    Point3D Pv = SpherePoint(40, 41 + 60.0 / 9);
    Point3D Pu = SpherePoint(40 + 10, 41);
    Point3D rv = {5 * (Pv.x - P0.x), 5 * (Pv.y - P0.y), 5 * (Pv.z - P0.z)};
    Point3D ru = {5 * (Pu.x - P0.x), 5 * (Pu.y - P0.y), 5 * (Pu.z - P0.z)};

    // the tangent plane: 15 + 15 lines over +-0.65 of ru and rv
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(hdc, white);
    double step = 1.3 / (15 - 1);
    for (int k = 0; k < 15; k++) {
        double a = -0.65 + k * step;
        MoveTo3D(hdc, Span(P0, a, ru, -0.65, rv));
        LineTo3D(hdc, Span(P0, a, ru, 0.65, rv));
    }
    for (int k = 0; k < 15; k++) {
        double b = -0.65 + k * step;
        MoveTo3D(hdc, Span(P0, -0.65, ru, b, rv));
        LineTo3D(hdc, Span(P0, 0.65, ru, b, rv));
    }

    // the tangent vectors in red, the normal ru x rv in blue; the labels take
    // the colours that the axes left
    int x0 = PixelX(P0), y0 = PixelY(P0);
    Point3D E = Plus(P0, rv);
    int xe = PixelX(E), ye = PixelY(E);
    DrawArrow(hdc, x0, y0, xe, ye, RGB(255, 0, 0));
    TextOutA(hdc, xe - 2, ye - 20, "rv", 2);

    E = Plus(P0, ru);
    xe = PixelX(E);
    ye = PixelY(E);
    DrawArrow(hdc, x0, y0, xe, ye, RGB(255, 0, 0));
    TextOutA(hdc, xe + 5, ye - 8, "ru", 2);

    Point3D N = {ru.y * rv.z - ru.z * rv.y, ru.z * rv.x - ru.x * rv.z, ru.x * rv.y - ru.y * rv.x};
    E = Plus(P0, N);
    xe = PixelX(E);
    ye = PixelY(E);
    DrawArrow(hdc, x0, y0, xe, ye, RGB(0, 0, 255));
    TextOutA(hdc, xe + 2, ye - 8, "N", 1);

    SelectObject(hdc, old);
    DeleteObject(yellow);
    DeleteObject(white);
}

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Spherical Surface Element    rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {NULL, DrawSphereElement};
