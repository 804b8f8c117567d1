// patch03 - a band of 2 x 6 Bezier patches around the z axis; neighbouring
// patches share a border row or column of the 7 x 19 control grid.
#include "patch.h"
#include "surfview.h"

Point3D CtrlGrid[7][19];   // [row: polar angle][column: azimuth]

void BuildModel() {
    // azimuths 0 to 360 over the columns, polar angles 30 to 90 over the rows
    double fiStep = (360.0 - 0.0) / (19 - 1);
    double tetaStep = (90.0 - 30.0) / (7 - 1);
    for (int i = 0; i < 19; i++)
        for (int j = 0; j < 7; j++)
            CtrlGrid[j][i] = SphereGridPoint(3, 0 + i * fiStep, 30 + j * tetaStep);
    MakeTestCurve();
}

void DrawSurface(HDC hdc) {
    // patch (jp, ip) starts at row 3 jp and column 3 ip
    DrawPatchWindows(hdc, &CtrlGrid[0][0], 19, 6, 3);
    DrawControlNet(hdc, &CtrlGrid[0][0], 19, 0, 6, 0, 18);
}

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Composite Surface Bezier    rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
