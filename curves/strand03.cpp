// strand03 - a compound Hermite curve of three segments; each starts where
// the previous one ends, with the same tangent, so the curve is smooth at
// the joints.
#include "hermite.h"
#include "lineview.h"

// P0, P1, T0, T1 of each segment in turn
double HermX[12], HermY[12], HermZ[12];

void SetData() {
    const double x[12] = {2, 0, 10, -10, 0, -1, -10, 0, -1, 0, 0, 0};
    const double y[12] = {0, 2, 10, -5, 2, 0, -5, -10, 0, -2, -10, 5};
    const double z[12] = {0, 1, 0, 0, 1, 2, 0, 0, 2, -1, 0, 10};
    SetHermiteData(HermX, HermY, HermZ, x, y, z, 12);
}

void DrawPicture(HDC hdc) { DrawHermiteCurve(hdc, HermX, HermY, HermZ, 3); }

const MainFrame mainFrame = LineFrame(
    "Drumlin           Compound Hermit Curve     rotation  by  mouse  and  keyboard (arrows)");
const LineScene lineScene = {SetData, DrawPicture, 1};
