// patch05 - a B-spline surface of 2 x 3 patches: a 4 x 4 window slides one
// row or column at a time over a 5 x 6 control grid whose border rows and
// columns are extrapolated, so that the surface starts and ends at the inner
// grid points.
#include "patch.h"
#include "surfview.h"

Point3D CtrlGrid[5][6];   // [row: polar angle][column: azimuth]

void BuildModel() {
    // azimuths 0 to 120 over the columns, polar angles 30 to 110 over the rows
    double fiStep = (120.0 - 0.0) / (6 - 1);
    double tetaStep = (110.0 - 30.0) / (5 - 1);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < 5; j++)
            CtrlGrid[j][i] = SphereGridPoint(4, 0 + i * fiStep, 30 + j * tetaStep);
    for (int j = 1; j <= 3; j++) {
        CtrlGrid[j][0] = Extrapolate(CtrlGrid[j][1], CtrlGrid[j][2]);
        CtrlGrid[j][5] = Extrapolate(CtrlGrid[j][4], CtrlGrid[j][3]);
    }
    for (int i = 0; i < 6; i++) {
        CtrlGrid[0][i] = Extrapolate(CtrlGrid[1][i], CtrlGrid[2][i]);
        CtrlGrid[4][i] = Extrapolate(CtrlGrid[3][i], CtrlGrid[2][i]);
    }
    MakeTestCurve();
}

void DrawSurface(HDC hdc) {
    DrawPatchWindows(hdc, &CtrlGrid[0][0], 6, 3, 1);
    // the net of the inner points only
    DrawControlNet(hdc, &CtrlGrid[0][0], 6, 1, 3, 1, 4);
}

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Composite B-spline Surface    rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
