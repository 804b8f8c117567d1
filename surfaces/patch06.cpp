// patch06 - a closed B-spline band of 2 x 12 patches around the z axis: the
// control grid's first and last columns repeat the azimuths 330 and 30, so
// the band joins smoothly at azimuth 0 as well.
#include "patch.h"
#include "surfview.h"

Point3D CtrlGrid[5][15];   // [row: polar angle][column: azimuth]

void BuildModel() {
    // columns 1 to 13 at azimuths 0 to 360, rows at polar angles 30 to 110
    double fiStep = (360.0 - 0.0) / (15 - 3);
    double tetaStep = (110.0 - 30.0) / (5 - 1);
    for (int i = 1; i <= 13; i++)
        for (int j = 0; j < 5; j++)
            CtrlGrid[j][i] = SphereGridPoint(4, 0 + (i - 1) * fiStep, 30 + j * tetaStep);
    for (int j = 1; j <= 3; j++) {
        CtrlGrid[j][0] = CtrlGrid[j][12];
        CtrlGrid[j][14] = CtrlGrid[j][2];
    }
    for (int i = 0; i < 15; i++) {
        CtrlGrid[0][i] = Extrapolate(CtrlGrid[1][i], CtrlGrid[2][i]);
        CtrlGrid[4][i] = Extrapolate(CtrlGrid[3][i], CtrlGrid[2][i]);
    }
    MakeTestCurve();
}

void DrawSurface(HDC hdc) {
    DrawPatchWindows(hdc, &CtrlGrid[0][0], 15, 12, 1);
    DrawControlNet(hdc, &CtrlGrid[0][0], 15, 1, 3, 1, 13);
}

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Composite B-spline Surface    rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
