// graphics.h - the Borland Graphics Interface subset that the DOS programs use,
// on the layer's host (an SDL2 window or headless).
//
// The screen holds pages of palette indices (0..15).  A palette entry chooses
// one of the colour registers; a register holds red, green and blue of 6 bits
// (0..63).  What is shown is the visible page looked up through both levels, so
// a palette change shows at once on every page.  A 6-bit value v is shown as
// the 8-bit value (v << 2) | (v >> 4).
//
// All coordinates are relative to the current viewport and clipped to it when
// its clip flag is set (always to the screen).  Coordinates and radii may lie
// anywhere in the int range: every primitive clips before it scans.
#pragma once
#include "int16.h"

enum graphics_drivers { DETECT = 0, CGA, MCGA, EGA, EGA64, EGAMONO, IBM8514, HERCMONO, ATT400, VGA, PC3270 };
enum graphics_modes { VGALO = 0, VGAMED = 1, VGAHI = 2 };

enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grNoScanMem = -6,
    grNoFloodMem = -7,
    grFontNotFound = -8,
    grNoFontMem = -9,
    grInvalidMode = -10,
    grError = -11,
    grIOerror = -12,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
    grInvalidVersion = -18
};

enum COLORS {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

enum line_styles { SOLID_LINE = 0, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum putimage_ops { COPY_PUT = 0, XOR_PUT = 1, OR_PUT = 2, AND_PUT = 3, NOT_PUT = 4 };

#define MAXCOLORS 15

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

struct viewporttype {
    int left, top, right, bottom;
    int clip;
};

// Graphics mode ------------------------------------------------------------
// Loads the driver file (EGAVGA.BGI) from the DOS folder `path` and enters the
// mode; DETECT picks VGA in VGAHI (640x480, one page), VGA/VGAMED is 640x350
// with two pages.  Every setting starts afresh.  On failure graphresult()
// reports the error and *graphdriver holds it too.
void initgraph(int* graphdriver, int* graphmode, const char* path);
void initgraph(int16* graphdriver, int16* graphmode, const char* path);
void closegraph();
int graphresult();                 // the last error code, then grOk again
const char* grapherrormsg(int errorcode);
int getmaxx();
int getmaxy();
int getmaxcolor();
int getgraphmode();

// Viewport and pages ---------------------------------------------------------
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(viewporttype* vp);
void clearviewport();
void cleardevice();
void setactivepage(int page);
void setvisualpage(int page);

// Colours and styles -----------------------------------------------------------
void setcolor(int color);
int getcolor();
void setbkcolor(int color);        // palette entry 0 takes the register of entry `color`
int getbkcolor();
void setfillstyle(int pattern, int color);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setwritemode(int mode);       // COPY_PUT or XOR_PUT, for lines
void getpalette(palettetype* palette);
void setpalette(int colornum, int color);
void setrgbpalette(int colornum, int red, int green, int blue);

// Drawing ------------------------------------------------------------------------
void moveto(int x, int y);
int getx();
int gety();
void lineto(int x, int y);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void drawpoly(int numpoints, const int* polypoints);
void drawpoly(int numpoints, const int16* polypoints);
void fillpoly(int numpoints, const int* polypoints);
void fillpoly(int numpoints, const int16* polypoints);
void fillellipse(int x, int y, int xradius, int yradius);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
void outtextxy(int x, int y, const char* textstring);

// Images: a 4-byte header (width - 1 and height - 1, 16 bits each) and the rows
// at 4 bits a pixel, the left pixel in the high half of a byte.  imagesize is
// 4 + ceil(w / 2) * h, or 0xFFFF when that does not fit 16 bits (getimage then
// stores nothing).
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* bitmap);
void putimage(int left, int top, const void* bitmap, int op);
