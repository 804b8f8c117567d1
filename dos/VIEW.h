// VIEW.h - ViewBMP: shows a 16-colour BMP file in the current viewport.
#pragma once
#include <stdio.h>

// The file's records under their standard names, fields in file order.  They
// are filled field by field from the little-endian bytes of the file, never by
// reading into the structures, so their layout in memory does not matter.
struct BITMAPFILEHEADER {
    unsigned short bfType;
    unsigned int bfSize;
    unsigned short bfReserved1;
    unsigned short bfReserved2;
    unsigned int bfOffBits;
};
struct BITMAPINFOHEADER {
    unsigned int biSize;
    int biWidth;
    int biHeight;
    unsigned short biPlanes;
    unsigned short biBitCount;
    unsigned int biCompression;
    unsigned int biSizeImage;
    int biXPelsPerMeter;
    int biYPelsPerMeter;
    unsigned int biClrUsed;
    unsigned int biClrImportant;
};
struct RGBQUAD {
    unsigned char rgbBlue;
    unsigned char rgbGreen;
    unsigned char rgbRed;
    unsigned char rgbReserved;
};

// Loads the file's 16 colours into the colour registers behind palette
// entries 0..15 and draws its pixels from viewport row 1 down.  Returns 1 when
// the picture was shown, 0 when the file cannot be opened or its headers are
// unusable (the 54 header bytes cut short, height 0, pixel data offset past
// the size field); then neither the palette nor the screen is touched.
int ViewBMP(const char* FileName);
// The same on an open file (read from its start, not closed).
int ViewBMPFile(FILE* fp);
