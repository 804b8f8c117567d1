// patch02 - one Bezier patch whose 16 control points lie on the sphere of
// radius 3: its boundary curves, the test curve on it and the control net.
#include "patch.h"
#include "surfview.h"

// azimuths 0 to 90 along u, polar angles 15 to 75 along v
void BuildModel() { MakeElementaryPatch(0, 90, 15, 75, 3); }

void DrawSurface(HDC hdc) { DrawElementarySurface(hdc); }

const MainFrame mainFrame = SurfFrame(
    "Drumlin         Elementary Surface Bezier     rotation  by  mouse  and  keyboard (arrows) ");
const SurfaceScene surfaceScene = {BuildModel, DrawSurface};
