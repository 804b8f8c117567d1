// VIEW.cpp - the 16-colour BMP viewer.
//
// The headers are read whole or not at all and decoded with fixed widths.
// The 16 colours are the 64 bytes after the headers, as far as the file goes.
// Pixel data are read one byte at a time until the file ends; from then on
// the last byte read stands for the rest, as a short read leaves it.  Once the
// file has ended, only bytes that can still show a pixel in the viewport are
// gone through, so no field value makes the work larger than the file and the
// viewport.  A size field of 0 or below the pixel data's offset (some writers
// leave it 0) gives no row length; the rows are then as long as the width
// asks for at 4 bits a pixel, padded to 4 bytes.
#include "VIEW.h"

#include <graphics.h>
#include <stdint.h>

static unsigned short U16(const unsigned char* p) { return (unsigned short)(p[0] | (p[1] << 8)); }
static unsigned int U32(const unsigned char* p) {
    return (unsigned int)p[0] | ((unsigned int)p[1] << 8) | ((unsigned int)p[2] << 16) | ((unsigned int)p[3] << 24);
}

int ViewBMP(const char* FileName) {
    FILE* fp = fopen(FileName, "rb");
    if (fp == NULL) return 0;
    int16 r = ViewBMPFile(fp);
    fclose(fp);
    return r;
}

int ViewBMPFile(FILE* fp) {
    BITMAPFILEHEADER Head14;
    BITMAPINFOHEADER Head40;
    RGBQUAD HeadRGB[16];
    unsigned char raw[14 + 40 + 64] = {};
    if (fread(raw, 1, 54, fp) != 54) return 0;                  // headers cut short
    // The colour table is taken as 16 entries whatever the file holds there;
    // entries past the end of a short file stay black.
    fread(raw + 54, 1, 64, fp);
    Head14.bfType = U16(raw + 0);
    Head14.bfSize = U32(raw + 2);
    Head14.bfReserved1 = U16(raw + 6);
    Head14.bfReserved2 = U16(raw + 8);
    Head14.bfOffBits = U32(raw + 10);
    const unsigned char* h = raw + 14;
    Head40.biSize = U32(h + 0);
    Head40.biWidth = (int)U32(h + 4);
    Head40.biHeight = (int)U32(h + 8);
    Head40.biPlanes = U16(h + 12);
    Head40.biBitCount = U16(h + 14);
    Head40.biCompression = U32(h + 16);
    Head40.biSizeImage = U32(h + 20);
    Head40.biXPelsPerMeter = (int)U32(h + 24);
    Head40.biYPelsPerMeter = (int)U32(h + 28);
    Head40.biClrUsed = U32(h + 32);
    Head40.biClrImportant = U32(h + 36);
    for (int16 m = 0; m < 16; m++) {
        const unsigned char* q = raw + 54 + 4 * m;
        HeadRGB[m].rgbBlue = q[0];
        HeadRGB[m].rgbGreen = q[1];
        HeadRGB[m].rgbRed = q[2];
        HeadRGB[m].rgbReserved = q[3];
    }

    int32_t NPix = Head40.biWidth, MPix = Head40.biHeight;
    if (MPix == 0) return 0;                                  // no rows to share the size among
    uint32_t NByt;
    if (Head14.bfSize == 0 || Head14.bfSize < Head14.bfOffBits) {
        // the data's length from the header: rows of the width at 4 bits a
        // pixel, padded to 4 bytes, times the height
        NByt = NPix > 0 ? (uint32_t)(((uint64_t)NPix * 4 + 31) / 32 * 4) : 0;
    } else {
        NByt = (Head14.bfSize - Head14.bfOffBits) / (uint32_t)MPix;
    }

    palettetype pal;
    getpalette(&pal);
    for (int16 m = 0; m < 16; m++)
        setrgbpalette(pal.colors[m], HeadRGB[m].rgbRed * 64 / 256, HeadRGB[m].rgbGreen * 64 / 256,
                      HeadRGB[m].rgbBlue * 64 / 256);

    viewporttype vp;
    getviewsettings(&vp);
    // The last column and row that can show, relative to the viewport.
    int64_t lastCol = (int64_t)(vp.clip ? vp.right : getmaxx()) - vp.left;
    int64_t lastRow = (int64_t)(vp.clip ? vp.bottom : getmaxy()) - vp.top;
    int16 x = 0, y = 0;
    unsigned char Holder = 0;
    bool ended = fseek(fp, (long)Head14.bfOffBits, SEEK_SET) != 0;
    for (int16 b = int16(MPix); b >= 1; b--) {
        if (ended && b + y > lastRow) continue;                // nothing left to read or show here
        for (uint32_t a = 1; a <= NByt; a++) {
            int64_t a2 = 2 * (int64_t)a;
            if (ended && (a2 - 2 + x > lastCol || a2 - 1 > NPix)) break;
            if (!ended && fread(&Holder, 1, 1, fp) != 1) ended = true;
            int16 b1 = Holder >> 4, b2 = Holder & 15;
            if (a2 - 2 + x > lastCol) continue;                // read, but past the right edge
            if (a2 <= NPix) {
                putpixel(int(a2 - 2 + x), b + y, b1);
                putpixel(int(a2 - 1 + x), b + y, b2);
            } else if (a2 - 1 == NPix) {
                putpixel(int(a2 - 2 + x), b + y, b1);
            }
        }
    }
    return 1;
}
