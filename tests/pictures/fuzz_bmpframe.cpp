// libFuzzer target for glide11's frame reader: whatever the bytes, CheckBMP
// answers without reading outside them, and a file it accepts has its colour
// table and every pixel row inside the bytes (each of them is read here, so
// the address sanitizer sees any row that is not).  An accepted file then goes
// through the conversion as glide11 hands it over: SetDIBits into a 640x480
// bitmap of a memory DC, its height as the count of lines.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "bmpframe.h"

static uint32_t get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

// The DC code asks for the screen's size only in GetDeviceCaps, which is not
// called here; this stands in for the window code that answers it.
extern "C" int WINAPI GetSystemMetrics(int) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (size_t)MaxFrameBytes) return 0;
    // A copy that ends where the bytes end, so that a read past the end is a
    // heap overflow; it starts two bytes into its block, as glide11's does, so
    // that the information header at byte 14 stands on a 4-byte boundary.
    std::vector<uint8_t> buf(size + 2);
    if (size) memcpy(buf.data() + 2, data, size);
    uint8_t* p = size ? buf.data() + 2 : nullptr;
    if (!CheckBMP(p, (long)size)) return 0;
    uint32_t off = get32(p + 10), hsize = get32(p + 14);
    int32_t w = (int32_t)get32(p + 18), h = (int32_t)get32(p + 22);
    int bits = p[28] | p[29] << 8;
    uint32_t used = get32(p + 46);
    volatile unsigned sum = 0;
    if (bits <= 8) {
        uint32_t n = used ? used : 1u << bits;
        for (uint32_t i = 0; i < 4 * n; ++i) sum = sum + p[14 + hsize + i];
    }
    size_t stride = ((size_t)w * bits + 31) / 32 * 4;
    for (int32_t y = 0; y < h; ++y)
        for (size_t i = 0; i < stride; ++i) sum = sum + p[off + y * stride + i];

    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(mem, FrameWidth, FrameHeight);
    HGDIOBJ old = SelectObject(mem, bmp);
    int lines = SetDIBits(mem, bmp, 0, (UINT)InfoBMP(p)->bmiHeader.biHeight, BitsBMP(p), InfoBMP(p), DIB_RGB_COLORS);
    if (lines != h) __builtin_trap();   // an accepted frame converts whole
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return 0;
}
