// image.cpp - screen blocks saved and put back.
//
// A block is stored as a 4-byte header, width - 1 and height - 1 as 16-bit
// little-endian numbers, then its rows, ceil(width / 2) bytes each, two pixels
// a byte with the left one in the high half.  imagesize is therefore
// 4 + ceil(w / 2) * h; a block whose size does not fit 16 bits reports 0xFFFF
// and getimage stores nothing for it.
#include <algorithm>
#include <cstdlib>

#include <graphics.h>

#include "bgi.h"

using bgi::g;

static bool block_size(int left, int top, int right, int bottom, int64_t& w, int64_t& h, int64_t& size) {
    w = std::llabs(int64_t(right) - left) + 1;
    h = std::llabs(int64_t(bottom) - top) + 1;
    size = 4 + (w + 1) / 2 * h;
    return size <= 0xFFFE;
}

unsigned imagesize(int left, int top, int right, int bottom) {
    int64_t w, h, size;
    if (!block_size(left, top, right, bottom, w, h, size)) return 0xFFFF;
    return unsigned(size);
}

// Pixels outside the viewport are taken from the page all the same; pixels
// outside the page read as 0.
void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!g.on || !bitmap) return;
    int64_t w, h, size;
    if (!block_size(left, top, right, bottom, w, h, size)) return;
    int64_t x0 = int64_t(g.view.l) + std::min(left, right), y0 = int64_t(g.view.t) + std::min(top, bottom);
    uint8_t* out = static_cast<uint8_t*>(bitmap);
    out[0] = uint8_t((w - 1) & 0xff);
    out[1] = uint8_t((w - 1) >> 8);
    out[2] = uint8_t((h - 1) & 0xff);
    out[3] = uint8_t((h - 1) >> 8);
    int64_t rowBytes = (w + 1) / 2;
    const std::vector<uint8_t>& pg = g.page[g.active];
    for (int64_t r = 0; r < h; r++) {
        uint8_t* row = out + 4 + r * rowBytes;
        std::fill(row, row + rowBytes, uint8_t(0));
        int64_t y = y0 + r;
        if (y < 0 || y >= g.height) continue;
        for (int64_t c = 0; c < w; c++) {
            int64_t x = x0 + c;
            if (x < 0 || x >= g.width) continue;
            uint8_t v = pg[size_t(y) * g.width + size_t(x)] & 15;
            row[c / 2] |= uint8_t((c & 1) ? v : v << 4);
        }
    }
}

// Each pixel of the block combined with the page by `op`, clipped pixel by
// pixel to the viewport (when clipping is on) and the page.
void putimage(int left, int top, const void* bitmap, int op) {
    if (!g.on || !bitmap) return;
    const uint8_t* in = static_cast<const uint8_t*>(bitmap);
    int64_t w = int64_t(in[0] | (in[1] << 8)) + 1, h = int64_t(in[2] | (in[3] << 8)) + 1;
    int64_t rowBytes = (w + 1) / 2;
    if (4 + rowBytes * h > 0xFFFE) return;   // no getimage makes such a block
    bgi::Rect c = bgi::clip_rect();
    int64_t x0 = int64_t(g.view.l) + left, y0 = int64_t(g.view.t) + top;
    uint8_t* pg = bgi::active_page();
    int64_t rFirst = std::max<int64_t>(0, c.t - y0), rLast = std::min<int64_t>(h - 1, c.b - y0);
    int64_t cFirst = std::max<int64_t>(0, c.l - x0), cLast = std::min<int64_t>(w - 1, c.r - x0);
    // One loop per operation: a pixel p of the page and v of the block.
    auto put = [&](auto combine) {
        if (cFirst > cLast) return;
        for (int64_t r = rFirst; r <= rLast; r++) {
            const uint8_t* row = in + 4 + r * rowBytes;
            uint8_t* dst = pg + size_t(y0 + r) * g.width + x0;
            int64_t col = cFirst;
            if (col & 1) {   // an odd first column: the low half of its byte
                dst[col] = combine(dst[col], uint8_t(row[col / 2] & 15));
                col++;
            }
            for (; col + 1 <= cLast; col += 2) {   // then two pixels a byte
                uint8_t b = row[col / 2];
                dst[col] = combine(dst[col], uint8_t(b >> 4));
                dst[col + 1] = combine(dst[col + 1], uint8_t(b & 15));
            }
            if (col == cLast) dst[col] = combine(dst[col], uint8_t(row[col / 2] >> 4));
        }
    };
    switch (op) {
    case XOR_PUT: put([](uint8_t p, uint8_t v) { return uint8_t((p ^ v) & 15); }); break;
    case OR_PUT: put([](uint8_t p, uint8_t v) { return uint8_t((p | v) & 15); }); break;
    case AND_PUT: put([](uint8_t p, uint8_t v) { return uint8_t(p & v & 15); }); break;
    case NOT_PUT: put([](uint8_t, uint8_t v) { return uint8_t(~v & 15); }); break;
    default: put([](uint8_t, uint8_t v) { return v; }); break;
    }
    if (rFirst <= rLast && cFirst <= cLast) bgi::touch_active();
}
