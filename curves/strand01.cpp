// strand01 - polynomial interpolation of a space curve: a straight line in x
// and z with a narrow bell in y, thirteen nodes on it, and the Lagrange
// polynomial of degree 12 through them, which swings far below the bell
// between the outer nodes.
#include <math.h>
#include <stdio.h>

#include "lineview.h"
#include "marks.h"

double NodeX[13], NodeY[13], NodeZ[13];

// The source curve, t in [0, 1].
Point3D SourceCurve(double t) {
    double u = t - 0.5;
    Point3D P = {-5 * u, 2 * exp(-60 * u * u), 5 * u};
    return P;
}

// The basis polynomial of node i for n nodes at the parameters 0 to n - 1.
double LagrangeBasis(int n, int i, double t) {
    double num = 1.0, den = 1.0;
    for (int j = 0; j < n; j++)
        if (j != i) {
            num *= (t - j);
            den *= (i - j);
        }
    return num / den;
}

// The interpolating curve at t in [0, n - 1].
Point3D LagrangePoint(int n, double t) {
    Point3D P = {0, 0, 0};
    for (int i = 0; i < n; i++) {
        P.x += LagrangeBasis(n, i, t) * NodeX[i];
        P.y += LagrangeBasis(n, i, t) * NodeY[i];
        P.z += LagrangeBasis(n, i, t) * NodeZ[i];
    }
    return P;
}

void DrawPicture(HDC hdc) {
    // the source curve in orange
    LinePen(hdc, 2, RGB(255, 100, 0));
    MoveTo3D(hdc, SourceCurve(0));
    for (int k = 1; k <= 40; k++) LineTo3D(hdc, SourceCurve(k * 0.025));

    // thirteen nodes at equal parameter steps, marked and labelled
    for (int r = 0; r <= 12; r++) {
        Point3D P = SourceCurve(r * (1.0 / 12));
        NodeX[r] = P.x;
        NodeY[r] = P.y;
        NodeZ[r] = P.z;
    }
    for (int i = 0; i <= 12; i++) {
        Point3D P = {NodeX[i], NodeY[i], NodeZ[i]};
        int sx = PixelX(P), sy = PixelY(P);
        FillCircle(hdc, sx, sy, 4, RGB(100, 255, 0));
        char label[16];
        int n = snprintf(label, sizeof label, "V%d", i);
        TextOutA(hdc, sx + 15, sy - 10, label, n);
    }

    // the interpolating polynomial in blue, node r at parameter r
    LinePen(hdc, 2, RGB(100, 100, 255));
    MoveTo3D(hdc, LagrangePoint(13, 0));
    for (int k = 1; k <= 90; k++) LineTo3D(hdc, LagrangePoint(13, k * 0.13333333333333333));
}

const MainFrame mainFrame = LineFrame(
    "Drumlin           Interpolation Line     rotation  by  mouse  and  keyboard (arrows)");
const LineScene lineScene = {NULL, DrawPicture, 1};
