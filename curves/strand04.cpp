// strand04 - one cubic Bezier segment in space with its control polygon and
// the unit tangents at its ends.  The curvature vectors are drawn with length
// 0, so no K arrow shows.
#include "bezier.h"
#include "lineview.h"

Point3D ControlPoints[4];

void SetData() {
    ControlPoints[0] = {2, 0, 0};
    ControlPoints[1] = {0, 2, 2};
    ControlPoints[2] = {-2, 0, 0};
    ControlPoints[3] = {0, -2, 2};
}

void DrawPicture(HDC hdc) {
    DrawControlPolygon(hdc, ControlPoints, 4);
    LinePen(hdc, 2, RGB(100, 100, 255));
    CurrentSegment = ControlPoints;
    DrawBezierSegment(hdc);
    DrawControlMarks(hdc, ControlPoints, 4);
    DrawTK(hdc, 0, 1.5, 0, RGB(120, 120, 120), RGB(255, 255, 0), "T0", "");
    DrawTK(hdc, 1, 2.0, 0, RGB(120, 120, 120), RGB(255, 255, 0), "T1", "");
}

const MainFrame mainFrame = LineFrame(
    "Drumlin           Elementary Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)");
const LineScene lineScene = {SetData, DrawPicture, 3};
