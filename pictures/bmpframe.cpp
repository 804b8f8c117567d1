// bmpframe.cpp - glide11's reader of BMP frame files.
#include "bmpframe.h"

#include <stdio.h>
#include <string.h>

HGLOBAL hBuf;
long bufSize;

// The file is kept two bytes into its block, so that its information header,
// 14 bytes into the file, stands on a 4-byte boundary as the conversion's
// structures want.
static const long Shift = 2;
static HGLOBAL hLast;        // a copy of the last accepted frame
static int haveLast;
static int reported;         // one message about missing frames is enough

static unsigned long get16(const unsigned char* p) { return p[0] | (unsigned long)p[1] << 8; }
static unsigned long get32(const unsigned char* p) {
    return p[0] | (unsigned long)p[1] << 8 | (unsigned long)p[2] << 16 | (unsigned long)p[3] << 24;
}

void AllocFrameBuffer(const char* firstName) {
    long size = -1;
    HFILE file = _lopen(firstName, OF_READ);
    if (file != HFILE_ERROR) {
        size = _llseek(file, 0, FILE_END);
        _lclose(file);
    } else if (!reported) {
        fprintf(stderr, "glide11: cannot open %s: the frame files BMP\\Ship10.bmp to BMP\\Ship59.bmp "
                        "belong in a folder BMP under the working directory\n", firstName);
        reported = 1;
    }
    bufSize = size > 0 && size <= MaxFrameBytes ? size : MaxFrameBytes;
    hBuf = GlobalAlloc(GMEM_FIXED, (size_t)(bufSize + Shift));
    hLast = GlobalAlloc(GMEM_FIXED, (size_t)(bufSize + Shift));
}

int CheckBMP(const unsigned char* p, long size) {
    if (!p || size < 14 + 40) return 0;
    if (p[0] != 'B' || p[1] != 'M') return 0;
    long long off = get32(p + 10);
    const unsigned char* h = p + 14;
    long long hsize = get32(h);
    if (hsize < 40 || hsize > 124 || 14 + hsize > size) return 0;
    long long width = (LONG)get32(h + 4), height = (LONG)get32(h + 8);   // signed fields
    long long planes = get16(h + 12), bits = get16(h + 14), compression = get32(h + 16);
    long long used = get32(h + 32);
    if (width < 1 || width > FrameWidth || height < 1 || height > FrameHeight) return 0;
    if (planes != 1) return 0;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 0;
    long long table = 0;   // bytes of colour table (or bit-field masks) behind the header
    if (compression == BI_BITFIELDS) {
        if (bits != 16 && bits != 32) return 0;
        // the masks follow a 40-byte header and stand inside the longer ones
        // (from byte 40); a header of 41 to 51 bytes cannot hold them
        if (hsize == 40) table = 12;
        else if (hsize < 52) return 0;
    } else if (compression != BI_RGB) {
        return 0;
    }
    if (bits <= 8) {
        long long full = 1LL << bits;
        if (used > full) return 0;
        table = 4 * (used ? used : full);
    }
    if (14 + hsize + table > size) return 0;
    long long stride = (width * bits + 31) / 32 * 4;
    if (off < 14 + hsize + table || off + stride * height > size) return 0;
    return 1;
}

unsigned char* ReadBMP(const char* name) {
    unsigned char* buf = (unsigned char*)GlobalLock(hBuf);
    unsigned char* last = (unsigned char*)GlobalLock(hLast);
    if (!buf || !last) return NULL;
    unsigned char* p = buf + Shift;
    int ok = 0;
    HFILE file = _lopen(name, OF_READ);
    if (file != HFILE_ERROR) {
        long size = _llseek(file, 0, FILE_END);
        if (size > 0 && size <= bufSize && _llseek(file, 0, FILE_BEGIN) == 0 &&
            _hread(file, p, size) == size)
            ok = CheckBMP(p, size);
        _lclose(file);
        if (ok) {
            memcpy(last + Shift, p, (size_t)size);
            haveLast = 1;
        }
    }
    return haveLast ? last + Shift : NULL;
}

unsigned char* BitsBMP(unsigned char* p) { return p + get32(p + 10); }

BITMAPINFO* InfoBMP(unsigned char* p) { return (BITMAPINFO*)(p + 14); }
