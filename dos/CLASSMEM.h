// CLASSMEM.h - ScreenMemory: a rectangle of the screen kept as a grid of saved
// image blocks, put back whole and in place or as a sub-range moved elsewhere.
#pragma once
#include "dosshell.h"

class ScreenMemory {
public:
    int16 xBlk;          // block columns
    int16 yBlk;          // block rows
    int16* xp;           // xBlk + 1 column edges: xp[0] = x1, xp[i + 1] = xp[i] + hx[i]
    int16* yp;           // yBlk + 1 row edges
    void*** saucer;      // saucer[i][j]: the saved image of block (i, j)
    int16* hx;           // column widths (the last one the remainder, if any)
    int16* hy;           // row heights
    double** size;       // size[i][j]: imagesize of block (i, j)

    // Tiles (x1, y1)-(x2, y2) into blocks of hx0 x hy0 pixels and saves every
    // block of the active page.  Block (i, j) spans (xp[i], yp[j])-(xp[i + 1],
    // yp[j + 1]), corners included.  When a buffer cannot be had, leaves
    // graphics mode, prints which one and ends the program with exit code 1.
    ScreenMemory(int16 hx0, int16 hy0, int16 x1, int16 y1, int16 x2, int16 y2);
    ~ScreenMemory();
    void ViewScreen();   // every block back where it was saved
    // The nx x ny blocks from (i0, j0), arranged as saved, with the top-left
    // corner of block (i0, j0) on (x, y); blocks outside the grid are skipped.
    void ViewScreenLock(int16 i0, int16 j0, int16 nx, int16 ny, int16 x, int16 y);
};
