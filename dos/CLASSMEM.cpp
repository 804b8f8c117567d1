// CLASSMEM.cpp - the screen-block store.
//
// Every buffer is asked for without exceptions and tested at once.  Sizes the
// 16-bit arithmetic cannot hold are refused the same way as a failed
// allocation: a block size of 0 or below, a second corner left of or above
// the first, and a block whose doubled image size does not fit 16 bits.
#include "CLASSMEM.h"

#include <stdio.h>
#include <stdlib.h>

#include <new>

static void Fail(const char* what) {
    closegraph();
    printf("%s", what);
    exit(1);
}

ScreenMemory::ScreenMemory(int16 hx0, int16 hy0, int16 x1, int16 y1, int16 x2, int16 y2) {
    int16 dxBlk, dyBlk, xflag = 0, yflag = 0;
    if (hx0 <= 0 || x2 < x1) Fail("Error of allocation of memory - hx");
    if (hy0 <= 0 || y2 < y1) Fail("Error of allocation of memory - hy");
    xBlk = (x2 - x1) / hx0;
    yBlk = (y2 - y1) / hy0;
    dxBlk = (x2 - x1) - xBlk * hx0;
    dyBlk = (y2 - y1) - yBlk * hy0;
    if (dxBlk > 0) { xBlk++; xflag = 1; }
    if (dyBlk > 0) { yBlk++; yflag = 1; }

    hx = new (std::nothrow) int16[xBlk];
    if (hx == nullptr) Fail("Error of allocation of memory - hx");
    hy = new (std::nothrow) int16[yBlk];
    if (hy == nullptr) Fail("Error of allocation of memory - hy");
    for (int16 i = 0; i < xBlk; i++) hx[i] = hx0;
    if (xflag == 1) hx[xBlk - 1] = dxBlk;
    for (int16 j = 0; j < yBlk; j++) hy[j] = hy0;
    if (yflag == 1) hy[yBlk - 1] = dyBlk;

    xp = new (std::nothrow) int16[xBlk + 1];
    if (xp == nullptr) Fail("Error of allocation of memory - xp");
    yp = new (std::nothrow) int16[yBlk + 1];
    if (yp == nullptr) Fail("Error of allocation of memory - yp");
    xp[0] = x1;
    for (int16 i = 0; i < xBlk; i++) xp[i + 1] = xp[i] + hx[i];
    yp[0] = y1;
    for (int16 j = 0; j < yBlk; j++) yp[j + 1] = yp[j] + hy[j];

    size = new (std::nothrow) double*[xBlk];
    if (size == nullptr) Fail("Error of allocation of memory -size");
    for (int16 i = 0; i < xBlk; i++) {
        size[i] = new (std::nothrow) double[yBlk];
        if (size[i] == nullptr) Fail("Error of allocation of memory -size");
    }
    saucer = new (std::nothrow) void**[xBlk];
    if (saucer == nullptr) Fail("Error of allocation of memory -*sauser");
    for (int16 i = 0; i < xBlk; i++) {
        saucer[i] = new (std::nothrow) void*[yBlk];
        if (saucer[i] == nullptr) Fail("Error of allocation of memory -*sauser");
    }
    for (int16 j = 0; j < yBlk; j++)
        for (int16 i = 0; i < xBlk; i++) {
            size[i][j] = imagesize(xp[i], yp[j], xp[i + 1], yp[j + 1]);
            // The buffer: twice the image size as a 16-bit unsigned count.
            unsigned long twice = 2ul * (unsigned long)size[i][j];
            saucer[i][j] = twice <= 0xFFFFul ? new (std::nothrow) char[twice] : nullptr;
            if (saucer[i][j] == nullptr) Fail("Error of allocation of memory - saucer[i][j]");
            getimage(xp[i], yp[j], xp[i + 1], yp[j + 1], saucer[i][j]);
        }
}

ScreenMemory::~ScreenMemory() {
    for (int16 j = 0; j < yBlk; j++)
        for (int16 i = 0; i < xBlk; i++) delete[] static_cast<char*>(saucer[i][j]);
    delete[] hx;
    delete[] hy;
    delete[] xp;
    delete[] yp;
    for (int16 i = 0; i < xBlk; i++) delete[] size[i];
    delete[] size;
    for (int16 i = 0; i < xBlk; i++) delete[] saucer[i];
    delete[] saucer;
}

void ScreenMemory::ViewScreen() {
    for (int16 j = 0; j < yBlk; j++)
        for (int16 i = 0; i < xBlk; i++) putimage(xp[i], yp[j], saucer[i][j], COPY_PUT);
}

void ScreenMemory::ViewScreenLock(int16 i0, int16 j0, int16 nx, int16 ny, int16 x, int16 y) {
    if (i0 < 0 || i0 >= xBlk || j0 < 0 || j0 >= yBlk) return;   // no anchor block
    int16 dx = x - xp[i0], dy = y - yp[j0];
    for (int16 j = j0; j < j0 + ny; j++)
        for (int16 i = i0; i < i0 + nx; i++) {
            if (i < 0 || i >= xBlk || j < 0 || j >= yBlk) continue;
            putimage(xp[i] + dx, yp[j] + dy, saucer[i][j], COPY_PUT);
        }
}
