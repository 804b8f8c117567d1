// libFuzzer target for the reading of a bitmap resource, as LoadBitmapA reads
// a picture linked into the program or one from the LAYER_RESOURCES folder:
// whatever the bytes, the reader answers without reading outside them, and a
// picture it accepts becomes a bitmap of the header's size (its height taken
// without the sign of a top-down picture) whose pixel rows all lie inside the
// bytes.  Every pixel of an accepted bitmap is read here, so the address
// sanitizer sees a surface smaller than its size.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "layer.h"

static uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

// The DC code asks for the screen's size only in GetDeviceCaps, which is not
// called here; this stands in for the window code that answers it.
extern "C" int WINAPI GetSystemMetrics(int) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy that ends where the bytes end, so that a read past the end is a
    // heap overflow.
    std::vector<uint8_t> buf(data, data + size);
    const unsigned char* p = size ? buf.data() : nullptr;
    HBITMAP bmp = layer::create_bitmap_from_bmp(p, size);
    if (!bmp) return 0;
    // accepted: the headers are there, and the rows the header asks for
    int32_t w = (int32_t)get32(p + 18), h = (int32_t)get32(p + 22);
    int bits = p[28] | p[29] << 8;
    uint64_t rows = h < 0 ? -(int64_t)h : h;
    uint64_t stride = ((uint64_t)w * (uint64_t)bits + 31) / 32 * 4;
    if (w <= 0 || get32(p + 10) + rows * stride > size) __builtin_trap();
    BITMAP bm;
    if (GetObjectA(bmp, sizeof bm, &bm) != (int)sizeof bm || bm.bmWidth != w || (uint64_t)bm.bmHeight != rows)
        __builtin_trap();
    const layer::Surface* s = layer::bitmap_surface(bmp);
    if (!s || s->w != w || (uint64_t)s->h != rows) __builtin_trap();
    volatile uint32_t sum = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) sum = sum + s->row(y)[x];
    DeleteObject(bmp);
    return 0;
}
