// strand02 - one cubic Hermite segment in the plane z = 0, with its end
// tangents and end points.
#include "hermite.h"
#include "lineview.h"

// P0, P1, T0, T1
double HermX[4], HermY[4], HermZ[4];

void SetData() {
    const double x[4] = {1, 3, 2, -1}, y[4] = {1, 1, 6, -3}, z[4] = {0, 0, 0, 0};
    SetHermiteData(HermX, HermY, HermZ, x, y, z, 4);
}

void DrawPicture(HDC hdc) { DrawHermiteCurve(hdc, HermX, HermY, HermZ, 1); }

const MainFrame mainFrame = LineFrame(
    "Drumlin           Elementary Hermit Curve     rotation  by  mouse  and  keyboard (arrows)");
const LineScene lineScene = {SetData, DrawPicture, 1};
