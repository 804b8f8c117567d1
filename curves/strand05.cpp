// strand05 - a compound Bezier line of two segments that share the control
// point at their joint, with the tangent and curvature vectors at the ends of
// each segment; both agree at the joint.
#include "bezier.h"
#include "lineview.h"

Point3D ControlPoints[7];
Point3D SegmentPoints[4];

void SetData() {
    ControlPoints[0] = {1, -2, -2};
    ControlPoints[1] = {1.5, 0, 0};
    ControlPoints[2] = {1.5, 1.8, 0};
    ControlPoints[3] = {0, 1.8, 0};
    ControlPoints[4] = {-1.5, 1.8, 0};
    ControlPoints[5] = {-1.5, 0, 0};
    ControlPoints[6] = {-1, -2, 2};
}

// Segment s uses the control points 3s to 3s + 3.
static void TakeSegment(int s) {
    for (int i = 0; i < 4; i++) SegmentPoints[i] = ControlPoints[3 * s + i];
    CurrentSegment = SegmentPoints;
}

void DrawPicture(HDC hdc) {
    DrawControlPolygon(hdc, ControlPoints, 7);
    LinePen(hdc, 2, RGB(100, 100, 255));
    for (int s = 0; s < 2; s++) {
        TakeSegment(s);
        DrawBezierSegment(hdc);
    }
    DrawControlMarks(hdc, ControlPoints, 7);
    for (int s = 0; s < 2; s++) {
        TakeSegment(s);
        DrawTK(hdc, 0, 1.0, 1.75, RGB(120, 120, 120), RGB(255, 255, 0), "", "");
        DrawTK(hdc, 1, 1.0, 1.75, RGB(120, 120, 120), RGB(255, 255, 0), "", "");
    }
}

const MainFrame mainFrame = LineFrame(
    "Drumlin           Compound Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)");
const LineScene lineScene = {SetData, DrawPicture, 3};
