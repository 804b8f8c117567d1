// patch04 - one B-spline patch whose 16 control points lie on the sphere of
// radius 4: its boundary curves, the test curve on it and the control net.
// The surface passes through none of its control points.
#include "patch.h"
#include "surfview.h"

// azimuths 0 to 120 along u, polar angles 20 to 90 along v
void BuildModel() { MakeElementaryPatch(0, 120, 20, 90, 4); }

void DrawSurface(HDC hdc) { DrawElementarySurface(hdc); }

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Elementary B-spline Surface     rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
