// sunset.h - the sea and the ship at sunset: the four paths, the ship and the
// sun (moved by the figure step), the ship's wake, and the sky, sea, light
// paths, cloud, moon and stars whose colours follow the time.
#pragma once
#include "figure.h"

extern const Point ShipModel[11];   // mast top 0, mast foot 3; point 4 is never drawn
extern const Point SunModel[8];     // the ends of four rays; 7 and 3 span the disc
extern double xStar[50], yStar[50];

Point TrajB(double t);   // the ship: (-(t - 4.5), t - 4.5), toward the horizon point (0, 0)
Point TrajS(double t);   // the sun: (4.5 - 4.5 sin 0.1t, 4.5 cos 0.1t)
Point TrajC(double t);   // the cloud: (t - 7.5, 4)
Point TrajM(double t);   // the moon: (-6.5, 0.1t - 3)

// Colours at time t, components truncated toward zero.
COLORREF SkyColour(double t);
COLORREF SeaColour(double t);
COLORREF SunLightColour(double t);
COLORREF CloudColour(double t);
COLORREF MoonColour(double t);
COLORREF StarColour(double t);

void Boat(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
          double fi, double kx, double ky);
void Sun(HDC hdc, Point* Pt, int N, double x1, double y1, double x2, double y2,
         double fi, double kx, double ky);   // at most 8 points
void TracB(HDC hdc, double te, double dt);    // the wake, step TraceStep(te, dt)
void Sky(HDC hdc, double t);
void Sea(HDC hdc, double t);                  // the lower half and the horizon
void LineSun(HDC hdc, double x, double t);    // sunlight on the water, top centred on x
void LineMoon(HDC hdc, double x, double t);
void Cloud(HDC hdc, double x0, double y0, double t);
void Moon(HDC hdc, double x0, double y0, double t);
void Star(HDC hdc, double t);
