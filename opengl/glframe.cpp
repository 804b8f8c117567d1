// glframe.cpp - the pixel format request of the windowed OpenGL programs.
#include "glframe.h"

#include <string.h>

void PixelFormatRequest(PIXELFORMATDESCRIPTOR* pfd, DWORD flags, BYTE depthBits) {
    memset(pfd, 0, sizeof *pfd);
    pfd->nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd->nVersion = 1;
    pfd->dwFlags = flags;
    pfd->iPixelType = PFD_TYPE_RGBA;
    pfd->cColorBits = 24;
    pfd->cDepthBits = depthBits;
}
