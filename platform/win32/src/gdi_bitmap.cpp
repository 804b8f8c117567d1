// gdi_bitmap.cpp - bitmaps, block transfers and device-independent bitmaps.
//
// Every bitmap holds 32-bit pixels, whatever format it was asked for (the
// format is remembered only for GetObjectA).  New bitmaps are black.  A block
// transfer is cut to the source bitmap's rectangle and to the destination's
// clip before anything is copied.  DIB rows are bottom-up unless the height is
// negative, each padded to 4 bytes; 1, 4, 8, 16, 24 and 32 bits per pixel are
// read, and 24 and 32 bits written.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi_internal.h"
#include "raster.h"

namespace layer {
namespace gdi {
namespace {

// Largest bitmap made: 64 Mi pixels (256 MiB); larger requests fail.
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// Returns null for a non-positive side or too many pixels, and callers pass that failure on. The
// product is taken in 64 bits because two int sides can overflow 32. The result has no handle
// until the caller passes it to add_object.
Bitmap* new_bitmap(int w, int h, int bpp) {
    if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxPixels) return nullptr;
    Bitmap* b = new Bitmap;
    b->bits_pixel = bpp;
    b->surf.resize(w, h, false);
    return b;
}

// A parsed BITMAPINFO.
struct Dib {
    int w = 0, h = 0;
    bool top_down = false;
    int bpp = 0;
    // Bytes from one stored row to the next, padding included.
    size_t stride = 0;
    // Points into the BITMAPINFO that was parsed and is not a copy, so that memory must outlive
    // every decode_row call made with this Dib.
    const RGBQUAD* pal = nullptr;
    int ncolors = 0;
    bool fields = false;
    // Red, green and blue masks in that order; read only when fields is true.
    uint32_t mask[3] = {0, 0, 0};
};

// Checks a header and fills d with what decode_row and dib_to_surface need. On false, d may be
// half filled and must not be used. The header's memory must really hold the masks or colour table
// that it announces, since no length is passed in; create_bitmap_from_bmp ensures this with a
// padded copy.
bool parse_dib(const BITMAPINFO* bmi, UINT usage, Dib& d) {
    if (!bmi || usage != DIB_RGB_COLORS) return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0) return false;
    // This value has no positive counterpart in 32 bits, so the negation below would overflow.
    if (h.biHeight == INT32_MIN) return false;
    d.w = h.biWidth;
    d.h = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    d.top_down = h.biHeight < 0;
    d.bpp = h.biBitCount;
    if (d.bpp != 1 && d.bpp != 4 && d.bpp != 8 && d.bpp != 16 && d.bpp != 24 && d.bpp != 32) return false;
    // With both sides at most 2^24, width times 32 bits is at most 2^29, so the stride sum fits
    // even a 32-bit size_t.
    if (d.w > (1 << 24) || d.h > (1 << 24)) return false;
    // Rounds the row's bits up to whole 32-bit words. Three pixels at 24 bits are 72 bits: (72 +
    // 31) / 32 = 3 words, so 12 bytes.
    d.stride = ((static_cast<size_t>(d.w) * static_cast<size_t>(d.bpp) + 31) / 32) * 4;
    // The header's own size, not sizeof, locates what follows it, so longer headers work too.
    const unsigned char* after = reinterpret_cast<const unsigned char*>(bmi) + h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        if (d.bpp != 16 && d.bpp != 32) return false;
        // A 40-byte header is followed by the three masks; the later headers
        // (52 bytes and more) hold them themselves, right after the first 40
        // bytes.  A header in between has no room for them.
        const unsigned char* masks = reinterpret_cast<const unsigned char*>(bmi) + sizeof(BITMAPINFOHEADER);
        if (h.biSize == sizeof(BITMAPINFOHEADER)) masks = after;
        else if (h.biSize < sizeof(BITMAPINFOHEADER) + sizeof(d.mask)) return false;
        std::memcpy(d.mask, masks, sizeof(d.mask));
        d.fields = true;
    } else if (h.biCompression != BI_RGB) {
        // Compressed formats end here; decode_row can only step through rows of fixed length.
        return false;
    }
    if (d.bpp <= 8) {
        int full = 1 << d.bpp;
        // A count of zero means a full table. At 8 bits, biClrUsed = 16 gives 16 colours, while 0
        // or 300 gives 256.
        d.ncolors = h.biClrUsed && static_cast<int>(h.biClrUsed) < full ? static_cast<int>(h.biClrUsed) : full;
        d.pal = reinterpret_cast<const RGBQUAD*>(after);
    }
    return true;
}

// Extracts one channel and scales it to 0..255, rounding to nearest. With mask 0x7c00 and v =
// 0x4000, shift is 10, bits is 31 and x is 16, so the result is (4080 + 15) / 31 = 132.
uint32_t from_mask(uint32_t v, uint32_t m) {
    // An absent channel reads as 0; the test must come first because __builtin_ctz is undefined
    // for zero.
    if (!m) return 0;
    int shift = __builtin_ctz(m);
    uint32_t bits = m >> shift;
    uint32_t x = (v & m) >> shift;
    return bits ? (x * 255 + bits / 2) / bits : 0;
}

// Converts the first n pixels of one DIB row to 0x00RRGGBB, one loop per
// format.
void decode_row(const Dib& d, const unsigned char* src, int n, uint32_t* out) {
    // A palette's colours, black past its end.
    uint32_t lut[256];
    // Fills an entry for every index the depth can express, not just the ncolors supplied, so a
    // pixel that points past the palette still finds a defined colour.
    if (d.bpp <= 8)
        for (int i = 0; i < (1 << d.bpp); i++) {
            const RGBQUAD* q = i < d.ncolors ? &d.pal[i] : nullptr;
            lut[i] = q ? (static_cast<uint32_t>(q->rgbRed) << 16) | (static_cast<uint32_t>(q->rgbGreen) << 8) | q->rgbBlue
                       : 0;
        }
    switch (d.bpp) {
    case 1:
        // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1, shifted right by
        // 5.
        for (int x = 0; x < n; ++x) out[x] = lut[(src[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        // Takes two pixels per byte, high nibble first. The x + 1 < n condition stops before an
        // unpaired last pixel, which is handled after the loop.
        for (int x = 0; x + 1 < n; x += 2) {
            out[x] = lut[src[x >> 1] >> 4];
            out[x + 1] = lut[src[x >> 1] & 15];
        }
        // With n = 5 the loop has written pixels 0 to 3, and this takes pixel 4 from the high
        // nibble of byte 2.
        if (n & 1) out[n - 1] = lut[src[(n - 1) >> 1] >> 4];
        break;
    case 8:
        for (int x = 0; x < n; ++x) out[x] = lut[src[x]];
        break;
    case 16:
        for (int x = 0; x < n; ++x) {
            // Built from single bytes, low one first, so src needs no alignment.
            uint32_t v = src[2 * x] | (static_cast<uint32_t>(src[2 * x + 1]) << 8);
            if (d.fields)
                out[x] = (from_mask(v, d.mask[0]) << 16) | (from_mask(v, d.mask[1]) << 8) | from_mask(v, d.mask[2]);
            else
                out[x] = (from_mask(v, 0x7c00) << 16) | (from_mask(v, 0x03e0) << 8) | from_mask(v, 0x001f);
        }
        break;
    case 24:
        // Bytes are stored blue, green, red.
        for (int x = 0; x < n; ++x)
            out[x] = (static_cast<uint32_t>(src[3 * x + 2]) << 16) | (static_cast<uint32_t>(src[3 * x + 1]) << 8) |
                     src[3 * x];
        break;
    default:
        for (int x = 0; x < n; ++x) {
            uint32_t v;
            // A memcpy instead of a cast, because the caller's buffer may not be aligned for
            // uint32_t.
            std::memcpy(&v, src + 4 * x, 4);
            if (d.fields)
                out[x] = (from_mask(v, d.mask[0]) << 16) | (from_mask(v, d.mask[1]) << 8) | from_mask(v, d.mask[2]);
            else
                out[x] = v & 0xffffffu;
        }
        break;
    }
}

// Copies DIB scan lines [start, start + lines) into a surface whose top-left
// pixel receives DIB pixel (0, top row).  Returns the lines copied.
int dib_to_surface(Surface& s, const Dib& d, UINT start, UINT lines, const void* bits) {
    if (!bits || start >= static_cast<UINT>(d.h)) return 0;
    UINT n = std::min<UINT>(lines, static_cast<UINT>(d.h) - start);
    const unsigned char* p = static_cast<const unsigned char*>(bits);
    int cw = std::min(d.w, s.w);
    for (UINT i = 0; i < n; ++i) {
        int64_t j = static_cast<int64_t>(start) + i;            // scan line of the DIB
        int64_t y = d.top_down ? j : (d.h - 1 - j);              // row from the top
        // Rows below the surface's last one are skipped but still count in the returned total.
        if (y < 0 || y >= s.h || cw <= 0) continue;
        decode_row(d, p + static_cast<size_t>(i) * d.stride, cw, s.row(static_cast<int>(y)));
    }
    s.touch();
    return static_cast<int>(n);
}

// Evaluates any ternary raster operation on all bits of a pixel at once. The code is a truth
// table: bit i holds the result for pattern = bit 2 of i, source = bit 1 and destination = bit 0.
// Each set bit adds the term matching that combination. For 0xCC, bits 2, 3, 6 and 7 are set,
// exactly those with source = 1, so the result is S.
uint32_t rop3(uint32_t code, uint32_t P, uint32_t S, uint32_t D) {
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        uint32_t t = ((i >> 2) & 1 ? P : ~P) & ((i >> 1) & 1 ? S : ~S) & ((i & 1) ? D : ~D);
        r |= t;
    }
    // The complements above set the top byte as well; the mask restores the 0x00RRGGBB form.
    return r & 0xffffffu;
}

// Bits 0, 1, 4 and 5 of the code are the results for S = 0, and the bits two places higher those
// for S = 1. For 0xF0 both sides give 0x30, so no source is needed; for 0xCC they give 0x33 and 0.
bool rop_uses_source(uint32_t code) {
    // The source matters when the function differs for S = 0 and S = 1.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// Writes one row of a block transfer.
void blit_row(uint32_t* dst, const uint32_t* src, int n, uint32_t code, uint32_t pat) {
    // The cases are shortcuts that give the same pixels as rop3. src may be null only for codes
    // that rop_uses_source rejects, and src must not overlap dst because of the memcpy.
    switch (code) {
    case 0xCC: std::memcpy(dst, src, static_cast<size_t>(n) * 4); return;
    case 0xEE: for (int i = 0; i < n; ++i) dst[i] |= src[i]; return;
    case 0x88: for (int i = 0; i < n; ++i) dst[i] &= src[i]; return;
    case 0x66: for (int i = 0; i < n; ++i) dst[i] ^= src[i]; return;
    case 0x33: for (int i = 0; i < n; ++i) dst[i] = ~src[i] & 0xffffffu; return;
    case 0x00: std::fill_n(dst, n, 0u); return;
    case 0xFF: std::fill_n(dst, n, 0xffffffu); return;
    case 0xF0: std::fill_n(dst, n, pat); return;
    case 0x55: for (int i = 0; i < n; ++i) dst[i] = ~dst[i] & 0xffffffu; return;
    case 0xAA: return;
    default:
        // A null source is read as 0, which cannot alter the result because such a code does not
        // depend on S.
        for (int i = 0; i < n; ++i) dst[i] = rop3(code, pat, src ? src[i] : 0, dst[i]);
    }
}

}  // namespace
}  // namespace gdi

// Builds a bitmap from a complete BMP file in memory. The header is first rewritten to the 40-byte
// form so that parse_dib sees one layout, then the pixels are decoded from the original data.
// Returns null on any failure.
HBITMAP create_bitmap_from_bmp(const unsigned char* data, size_t size) {
    using namespace gdi;
    if (!data || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, data, sizeof(fh));
    if (fh.bfType != 0x4D42) return nullptr;
    // The header and colour table are copied out, so nothing past the end of
    // the data is read whatever the header says.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 12, 0);
    // A file shorter than the buffer leaves zeros behind its data, so missing palette entries
    // become black.
    size_t avail = std::min(info.size(), size - sizeof(BITMAPFILEHEADER));
    std::memcpy(info.data(), data + sizeof(BITMAPFILEHEADER), avail);
    BITMAPINFOHEADER ih;
    std::memcpy(&ih, info.data(), sizeof(ih));
    if (ih.biSize < sizeof(BITMAPINFOHEADER) || ih.biSize > 124) return nullptr;
    // The whole announced header must be present, because the code below copies masks from inside
    // it and a colour table from after it.
    if (sizeof(BITMAPFILEHEADER) + ih.biSize > size) return nullptr;
    if (ih.biSize != sizeof(BITMAPINFOHEADER)) {
        // Later headers: keep the colour table right after the first 40 bytes.
        size_t extra = ih.biSize - sizeof(BITMAPINFOHEADER);
        size_t from = sizeof(BITMAPFILEHEADER) + ih.biSize;
        // Clears what was copied of the longer header's tail, so its fields cannot be taken for
        // colours.
        std::fill(info.begin() + sizeof(BITMAPINFOHEADER), info.end(), 0);
        if (ih.biCompression == BI_BITFIELDS) {
            if (extra < 12) return nullptr;  // no room for the masks
            // The masks go directly after the first 40 bytes, where parse_dib looks for them with
            // a 40-byte header.
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), data + sizeof(BITMAPFILEHEADER) + 40, 12);
        } else if (from < size) {
            std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), data + from,
                        std::min(info.size() - sizeof(BITMAPINFOHEADER), size - from));
        }
        // Must be written back before parsing: parse_dib finds the colour table or masks through
        // biSize, and they now start at byte 40.
        ih.biSize = sizeof(BITMAPINFOHEADER);
        std::memcpy(info.data(), &ih, sizeof(ih));
    }
    Dib d;
    // From here d.pal may point into info, so info has to stay alive and unresized until
    // dib_to_surface has run.
    if (!parse_dib(reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, d)) return nullptr;
    // Every pixel row must be in the data, which is checked before the bitmap
    // is made: a small file claiming a huge picture allocates nothing.
    if (fh.bfOffBits >= size) return nullptr;
    const size_t have = size - fh.bfOffBits;
    // Divides instead of multiplying, so a huge height cannot overflow the check. The stride is at
    // least 4 because the width is positive. With a stride of 12 and 10 rows, 119 bytes give 9 and
    // fail, while 120 pass.
    if (have / d.stride < static_cast<size_t>(d.h)) return nullptr;
    // Palette depths are remembered as they are; 16, 24 and 32 bits are all recorded as 24.
    Bitmap* b = new_bitmap(d.w, d.h, d.bpp <= 8 ? d.bpp : 24);
    if (!b) return nullptr;
    dib_to_surface(b->surf, d, 0, static_cast<UINT>(d.h), data + fh.bfOffBits);
    return static_cast<HBITMAP>(add_object(b));
}

}  // namespace layer

using namespace layer;
using namespace layer::gdi;

extern "C" {

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    // The DC only has to be valid; nothing else is taken from it.
    if (!dc(hdc)) return nullptr;
    // A zero side yields a 1 by 1 bitmap instead of a failure. Negative sides still fail in
    // new_bitmap.
    if (cx == 0 || cy == 0) cx = cy = 1;
    Bitmap* b = new_bitmap(cx, cy, 32);
    return b ? static_cast<HBITMAP>(add_object(b)) : nullptr;
}

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    if (nPlanes != 1) return nullptr;
    if (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 16 && nBitCount != 24 && nBitCount != 32)
        return nullptr;
    if (nWidth == 0 || nHeight == 0) nWidth = nHeight = 1;
    Bitmap* b = new_bitmap(nWidth, nHeight, static_cast<int>(nBitCount));
    if (!b) return nullptr;
    // Without initial bits the bitmap stays black.
    if (lpBits) {
        // Device rows are padded to 2 bytes and run top-down; 1-bit pixels are
        // black (0) and white (1), 4- and 8-bit ones grey levels.
        const unsigned char* p = static_cast<const unsigned char*>(lpBits);
        // Rounds to 16-bit words, unlike the 32-bit words of a DIB: 9 pixels at 1 bit take 2 bytes
        // here, but 4 in a DIB.
        size_t stride = ((static_cast<size_t>(nWidth) * nBitCount + 15) / 16) * 2;
        for (int y = 0; y < nHeight; ++y) {
            const unsigned char* r = p + static_cast<size_t>(y) * stride;
            uint32_t* o = b->surf.row(y);
            for (int x = 0; x < nWidth; ++x) {
                uint32_t v = 0;
                switch (nBitCount) {
                case 1: v = ((r[x >> 3] >> (7 - (x & 7))) & 1) ? 0xffffffu : 0; break;
                // Multiplying by 17 spreads 0..15 evenly over 0..255 (15 * 17 = 255), and 0x010101
                // repeats the grey in all three channels.
                case 4: { uint32_t g = ((x & 1) ? (r[x >> 1] & 15) : (r[x >> 1] >> 4)) * 17; v = g * 0x010101u; break; }
                case 8: v = r[x] * 0x010101u; break;
                case 16: {
                    uint32_t w = r[2 * x] | (static_cast<uint32_t>(r[2 * x + 1]) << 8);
                    // Five bits per channel, red highest. The division truncates, so a channel
                    // value of 16 becomes 131.
                    v = (((w >> 10) & 31) * 255 / 31) << 16 | (((w >> 5) & 31) * 255 / 31) << 8 | ((w & 31) * 255 / 31);
                    break;
                }
                case 24: v = (static_cast<uint32_t>(r[3 * x + 2]) << 16) | (r[3 * x + 1] << 8) | r[3 * x]; break;
                default: std::memcpy(&v, r + 4 * x, 4); v &= 0xffffffu; break;
                }
                o[x] = v;
            }
        }
    }
    return static_cast<HBITMAP>(add_object(b));
}

// Cuts the rectangle to the source, then to each clip rectangle, and hands the remaining rows to
// blit_row. A transfer with nothing left to draw counts as success.
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    Dc* d = dc(hdc);
    if (!d) return FALSE;
    Surface* ds = target(d);
    if (!ds) return FALSE;
    // The truth table used by rop3 sits in bits 16 to 23 of the operation code.
    const uint32_t code = (rop >> 16) & 0xff;
    const bool need_src = rop_uses_source(code);
    // hdcSrc is not looked at when the operation ignores the source, so it may then be null.
    Dc* sd = need_src ? dc(hdcSrc) : nullptr;
    Surface* ss = sd ? target(sd) : nullptr;
    if (need_src && !ss) return FALSE;
    if (cx <= 0 || cy <= 0) return TRUE;
    // Destination rectangle, in 64 bits, cut to the source's pixels.
    int64_t dl = x, dt = y, dr = static_cast<int64_t>(x) + cx, db = static_cast<int64_t>(y) + cy;
    // Wide arithmetic keeps extreme coordinates from overflowing.
    const int64_t ox = static_cast<int64_t>(x1) - x, oy = static_cast<int64_t>(y1) - y;  // src = dst + o
    if (need_src) {
        // Keeps dl + ox from going below 0. With x = 10 and x1 = -5, ox is -15, so dl moves from
        // 10 to 15 and reading starts at source column 0.
        dl = std::max(dl, -ox);
        dt = std::max(dt, -oy);
        dr = std::min(dr, ss->w - ox);
        db = std::min(db, ss->h - oy);
    }
    if (dl >= dr || dt >= db) return TRUE;
    const Region& cl = clip(d);
    if (cl.empty()) return TRUE;
    // A missing or hollow brush supplies black as the pattern.
    const uint32_t pat = d->st.brush && !d->st.brush->hollow ? pixel_from_colorref(d->st.brush->color) : 0;
    // Copying within one surface: read from a copy of the source rows.
    std::vector<uint32_t> tmp;
    const bool same = need_src && ss == ds;
    int64_t tl = 0, tt = 0, tw = 0;
    // The copy is taken before any pixel is written. Otherwise, scrolling a surface down by one
    // row would read rows the loop had already overwritten.
    if (same) {
        // tl and tt are the source coordinates of the first pixel in tmp; they are subtracted
        // again when a clip rectangle starts further in.
        tl = dl + ox;
        tt = dt + oy;
        tw = dr - dl;
        // Sized after the cut to the source, so only pixels that exist are copied and the vector
        // stays within the surface's size.
        tmp.resize(static_cast<size_t>(tw) * static_cast<size_t>(db - dt));
        for (int64_t r = dt; r < db; ++r)
            std::memcpy(tmp.data() + static_cast<size_t>(r - dt) * static_cast<size_t>(tw),
                        ss->row(static_cast<int>(r + oy)) + (dl + ox), static_cast<size_t>(tw) * 4);
    }
    for (const RECT& q : cl.rects()) {
        int64_t l = std::max<int64_t>(dl, q.left), r = std::min<int64_t>(dr, q.right);
        int64_t t = std::max<int64_t>(dt, q.top), b = std::min<int64_t>(db, q.bottom);
        if (l >= r || t >= b) continue;
        for (int64_t row = t; row < b; ++row) {
            const uint32_t* src = nullptr;
            // With tt = dt + oy, the row index comes down to row - dt, and the column likewise to
            // l - dl.
            if (same) src = tmp.data() + static_cast<size_t>(row + oy - tt) * static_cast<size_t>(tw) + (l + ox - tl);
            else if (need_src) src = ss->row(static_cast<int>(row + oy)) + (l + ox);
            blit_row(ds->row(static_cast<int>(row)) + l, src, static_cast<int>(r - l), code, pat);
        }
    }
    ds->touch();
    return TRUE;
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                       int wSrc, int hSrc, DWORD rop) {
    // Equal positive sizes need no scaling, so BitBlt copies whole rows. Equal negative sizes
    // mirror both ways and cancel out, but they stay on the general path.
    if (wDest == wSrc && hDest == hSrc && wDest > 0 && hDest > 0)
        return BitBlt(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, rop);
    Dc* d = dc(hdcDest);
    if (!d) return FALSE;
    Surface* ds = target(d);
    const uint32_t code = (rop >> 16) & 0xff;
    const bool need_src = rop_uses_source(code);
    Dc* sd = need_src ? dc(hdcSrc) : nullptr;
    Surface* ss = sd ? target(sd) : nullptr;
    if (!ds || (need_src && !ss)) return FALSE;
    if (wDest == 0 || hDest == 0 || (need_src && (wSrc == 0 || hSrc == 0))) return TRUE;
    const Region& cl = clip(d);
    if (cl.empty()) return TRUE;
    // Destination pixel (px, py) takes the source pixel under its centre,
    // mapped linearly; negative extents mirror.
    int64_t l = std::min<int64_t>(xDest, static_cast<int64_t>(xDest) + wDest);
    int64_t r = std::max<int64_t>(xDest, static_cast<int64_t>(xDest) + wDest);
    int64_t t = std::min<int64_t>(yDest, static_cast<int64_t>(yDest) + hDest);
    int64_t b = std::max<int64_t>(yDest, static_cast<int64_t>(yDest) + hDest);
    const uint32_t pat = d->st.brush && !d->st.brush->hollow ? pixel_from_colorref(d->st.brush->color) : 0;
    std::vector<uint32_t> src_copy;
    const Surface* sp = ss;
    Surface snapshot;
    // Source and destination are one surface, so samples come from a full copy, never from pixels
    // already written.
    if (need_src && ss == ds) {
        snapshot = *ss;
        sp = &snapshot;
    }
    for (const RECT& q : cl.rects()) {
        int64_t ql = std::max<int64_t>(l, q.left), qr = std::min<int64_t>(r, q.right);
        int64_t qt = std::max<int64_t>(t, q.top), qb = std::min<int64_t>(b, q.bottom);
        for (int64_t py = qt; py < qb; ++py) {
            int64_t sy = 0;
            if (need_src) {
                // The 0.5 samples at the row's centre. Stretching 2 source rows to 4 gives 0.25,
                // 0.75, 1.25 and 1.75, so source rows 0, 0, 1 and 1.
                double fy = (static_cast<double>(py - yDest) + 0.5) * hSrc / hDest;
                sy = ySrc + static_cast<int64_t>(std::floor(fy));
                // Destination rows whose source lies outside the bitmap keep their old pixels;
                // columns are treated the same way below.
                if (sy < 0 || sy >= sp->h) continue;
            }
            uint32_t* drow = ds->row(static_cast<int>(py));
            for (int64_t px = ql; px < qr; ++px) {
                uint32_t s = 0;
                if (need_src) {
                    // Dividing by the signed wDest does the mirroring. With xDest = 10, wDest = -4
                    // and wSrc = 8, column 9 gives 1 and column 6 gives 7.
                    double fx = (static_cast<double>(px - xDest) + 0.5) * wSrc / wDest;
                    // floor, not a plain cast, because a negative wSrc makes fx negative: -0.375
                    // must select the pixel before xSrc, not xSrc itself.
                    int64_t sx = xSrc + static_cast<int64_t>(std::floor(fx));
                    if (sx < 0 || sx >= sp->w) continue;
                    s = sp->row(static_cast<int>(sy))[sx];
                }
                blit_row(drow + px, need_src ? &s : nullptr, 1, code, pat);
            }
        }
    }
    ds->touch();
    return TRUE;
}

int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi,
                     UINT ColorUse) {
    (void)hdc;  // every surface has the same format, so the DC adds nothing
    Bitmap* b = bitmap(hbm);
    Dib d;
    // Zero lines is the failure result for a bad handle as well as an unusable header.
    if (!b || !parse_dib(lpbmi, ColorUse, d)) return 0;
    return dib_to_surface(b->surf, d, start, cLines, lpBits);
}

// Works in two modes. With no buffer it fills in the header; with one it writes scan lines in the
// size, order and depth the header asks for, which need not match the bitmap.
int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
    (void)hdc;
    Bitmap* b = bitmap(hbm);
    if (!b || !lpbmi || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& h = lpbmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    if (!lpvBits) {
        // Describe the bitmap.
        h.biWidth = b->surf.w;
        h.biHeight = b->surf.h;
        h.biPlanes = 1;
        // A depth the caller has already set is kept, and the image size below is worked out for
        // it.
        if (h.biBitCount == 0) h.biBitCount = 32;
        h.biCompression = BI_RGB;
        // Padded row bytes times rows: 3 by 2 pixels at 24 bits give 12 * 2 = 24.
        h.biSizeImage = static_cast<DWORD>(((static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4 * h.biHeight);
        return 1;
    }
    if (h.biBitCount != 24 && h.biBitCount != 32) return 0;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    const int w = h.biWidth, H = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool top_down = h.biHeight < 0;
    const size_t stride = ((static_cast<size_t>(w) * h.biBitCount + 31) / 32) * 4;
    if (start >= static_cast<UINT>(H)) return 0;
    UINT n = std::min<UINT>(cLines, static_cast<UINT>(H) - start);
    unsigned char* out = static_cast<unsigned char*>(lpvBits);
    for (UINT i = 0; i < n; ++i) {
        int64_t j = static_cast<int64_t>(start) + i;
        int64_t y = top_down ? j : (H - 1 - j);
        unsigned char* o = out + static_cast<size_t>(i) * stride;
        // Clears first, so padding, columns past the bitmap's width and missing rows hold zeros,
        // not old buffer contents.
        std::memset(o, 0, stride);
        if (y < 0 || y >= b->surf.h) continue;
        const uint32_t* r = b->surf.row(static_cast<int>(y));
        int cw = std::min(w, b->surf.w);
        for (int x = 0; x < cw; ++x) {
            if (h.biBitCount == 32) {
                std::memcpy(o + 4 * x, &r[x], 4);
            } else {
                // Written blue, green, red, the order decode_row reads.
                o[3 * x] = r[x] & 0xff;
                o[3 * x + 1] = (r[x] >> 8) & 0xff;
                o[3 * x + 2] = (r[x] >> 16) & 0xff;
            }
        }
    }
    return static_cast<int>(n);
}

int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse) {
    Dc* d = dc(hdc);
    Dib dib;
    if (!d || !lpvBits || !parse_dib(lpbmi, ColorUse, dib)) return 0;
    Surface* s = target(d);
    if (!s) return 0;
    const Region& cl = clip(d);
    const unsigned char* bits = static_cast<const unsigned char*>(lpvBits);
    // Scratch space for one decoded scan line, reused for each row.
    std::vector<uint32_t> row(static_cast<size_t>(dib.w));
    // Scan line j of the DIB (counted from its first stored row) lands on
    // destination row yDest + (h - 1 - (j - ySrc)) when bottom-up, yDest +
    // (j - ySrc) when top-down; column i on xDest + (i - xSrc).
    for (UINT k = 0; k < cLines; ++k) {
        int64_t j = static_cast<int64_t>(StartScan) + k;
        // Lines past the DIB's height are never read, even if cLines asks for them.
        if (j >= dib.h) break;
        int64_t rel = j - ySrc;
        if (rel < 0 || rel >= static_cast<int64_t>(h)) continue;
        int64_t dy = dib.top_down ? yDest + rel : yDest + (static_cast<int64_t>(h) - 1 - rel);
        if (dy < 0 || dy >= s->h) continue;
        // The buffer starts at scan line StartScan, so the offset uses k, not j.
        decode_row(dib, bits + static_cast<size_t>(k) * dib.stride, dib.w, row.data());
        // Columns are limited to those present in the DIB, so the index into row below stays
        // within dib.w.
        int64_t i0 = std::max<int64_t>(xSrc, 0), i1 = std::min<int64_t>(static_cast<int64_t>(xSrc) + w, dib.w);
        for (const RECT& q : cl.rects()) {
            if (dy < q.top || dy >= q.bottom) continue;
            // Shifts the column range to destination coordinates and cuts it to the clip. With
            // xDest = 50 and xSrc = -3, i0 is 0 and drawing starts at column 53, which reads
            // row[0].
            int64_t a = std::max<int64_t>(xDest + (i0 - xSrc), q.left);
            int64_t b = std::min<int64_t>(xDest + (i1 - xSrc), q.right);
            for (int64_t x = a; x < b; ++x) s->row(static_cast<int>(dy))[x] = row[static_cast<size_t>(x - xDest + xSrc)];
        }
    }
    s->touch();
    return static_cast<int>(cLines);
}

}  // extern "C"
