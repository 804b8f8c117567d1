// glframe.cpp - the pixel format request of the windowed OpenGL programs and
// the rendering context made for one drawing.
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

HGLRC StartRendering(HDC chooser, HDC target, DWORD flags, BYTE depthBits) {
    PIXELFORMATDESCRIPTOR pfd;
    PixelFormatRequest(&pfd, flags, depthBits);
    int format = ChoosePixelFormat(chooser, &pfd);
    SetPixelFormat(target, format, &pfd);
    HGLRC hrc = wglCreateContext(target);
    wglMakeCurrent(target, hrc);
    return hrc;
}

void EndRendering(HGLRC hrc) {
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(hrc);
}
