// Memory DCs, bitmaps, block transfers and device-independent bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_test_util.h"

namespace {

// A source whose pixel (x, y) is 0x00XXYY00 | 1, so every copied pixel tells
// where it came from.
uint32_t mark(int x, int y) { return (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8) | 1u; }

struct BlitCase {
    const char* name;
    int x, y, cx, cy, sx, sy;  // BitBlt(dst, x, y, cx, cy, src, sx, sy)
};
// Destination 40x30, source 20x16.
const BlitCase kBlits[] = {
    {"inside", 5, 4, 10, 8, 2, 3},      {"dst_left", -4, 4, 10, 8, 2, 3},  {"dst_top", 5, -6, 10, 8, 2, 3},
    {"dst_right", 35, 4, 10, 8, 2, 3},  {"dst_bottom", 5, 26, 10, 8, 2, 3}, {"src_left", 5, 4, 10, 8, -3, 3},
    {"src_top", 5, 4, 10, 8, 2, -5},    {"src_right", 5, 4, 10, 8, 15, 3}, {"src_bottom", 5, 4, 10, 8, 2, 12},
    {"all_over", -100, -100, 400, 400, -50, -60}, {"nothing", 5, 4, 10, 8, 40, 40},
    {"far", -(1 << 30), -(1 << 30), 1 << 30, 1 << 30, 0, 0},
};

class BlitClip : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitClip, CopiesExactlyTheOverlap) {
    const BlitCase& c = GetParam();
    Canvas dst(40, 30, RGB(9, 9, 9)), src(20, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) src.surf().row(y)[x] = mark(x, y);
    BitBlt(dst.dc, c.x, c.y, c.cx, c.cy, src.dc, c.sx, c.sy, SRCCOPY);
    // Pixel (X, Y) of the destination is copied when it lies in the destination
    // rectangle and its source (X - x + sx, Y - y + sy) inside the source.
    for (int Y = 0; Y < 30; ++Y)
        for (int X = 0; X < 40; ++X) {
            int64_t sx = int64_t{X} - c.x + c.sx, sy = int64_t{Y} - c.y + c.sy;
            bool in = X >= c.x && X < int64_t{c.x} + c.cx && Y >= c.y && Y < int64_t{c.y} + c.cy && sx >= 0 &&
                      sx < 20 && sy >= 0 && sy < 16;
            uint32_t want = in ? mark(static_cast<int>(sx), static_cast<int>(sy)) : 0x090909u;
            ASSERT_EQ(dst.at(X, Y), want) << X << "," << Y;
        }
}

INSTANTIATE_TEST_SUITE_P(Edges, BlitClip, ::testing::ValuesIn(kBlits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blit, OverlappingCopyWithinOneBitmap) {
    Canvas cv(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) cv.surf().row(y)[x] = mark(x, y);
    BitBlt(cv.dc, 3, 2, 10, 5, cv.dc, 0, 0, SRCCOPY);
    for (int y = 2; y < 7; ++y)
        for (int x = 3; x < 13; ++x) EXPECT_EQ(cv.at(x, y), mark(x - 3, y - 2));
}

struct RopCase {
    DWORD rop;
    uint32_t (*f)(uint32_t s, uint32_t d, uint32_t p);
};
const RopCase kRops[] = {
    {SRCCOPY, [](uint32_t s, uint32_t, uint32_t) { return s; }},
    {SRCPAINT, [](uint32_t s, uint32_t d, uint32_t) { return s | d; }},
    {SRCAND, [](uint32_t s, uint32_t d, uint32_t) { return s & d; }},
    {SRCINVERT, [](uint32_t s, uint32_t d, uint32_t) { return s ^ d; }},
    {BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
    {WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xffffffu; }},
    {PATCOPY, [](uint32_t, uint32_t, uint32_t p) { return p; }},
    {DSTINVERT, [](uint32_t, uint32_t d, uint32_t) { return ~d & 0xffffffu; }},
    {0x00330008 /* NOTSRCCOPY */, [](uint32_t s, uint32_t, uint32_t) { return ~s & 0xffffffu; }},
    {0x005A0049 /* PATINVERT */, [](uint32_t, uint32_t d, uint32_t p) { return p ^ d; }},
};

TEST(Blit, RasterOperations) {
    const uint32_t S = 0x12f0a5, D = 0x9c3366, P = 0x0ff00f;
    for (const RopCase& c : kRops) {
        Canvas dst(4, 4, layer::colorref_from_pixel(D)), src(4, 4, layer::colorref_from_pixel(S));
        Tools t(dst.dc, nullptr, CreateSolidBrush(layer::colorref_from_pixel(P)));
        BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, c.rop);
        EXPECT_EQ(dst.at(1, 1), c.f(S, D, P)) << std::hex << c.rop;
    }
}

TEST(Blit, StretchDoublesByNearestPixel) {
    Canvas src(4, 3), dst(8, 6);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.surf().row(y)[x] = mark(x, y);
    StretchBlt(dst.dc, 0, 0, 8, 6, src.dc, 0, 0, 4, 3, SRCCOPY);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.at(x, y), mark(x / 2, y / 2));
}

TEST(Bitmaps, NewCompatibleBitmapIsBlackAndDescribed) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(dc, 650, 400);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 650);
    EXPECT_EQ(bm.bmHeight, 400);
    EXPECT_EQ(bm.bmPlanes, 1);
    HGDIOBJ old = SelectObject(dc, b);
    EXPECT_NE(old, nullptr);  // the default 1x1 bitmap
    for (uint32_t v : layer::dc_surface(dc)->px) ASSERT_EQ(v, 0u);
    SelectObject(dc, old);
    DeleteObject(b);
    DeleteDC(dc);
}

TEST(Bitmaps, DefaultBitmapDrawingIsHarmless) {
    HDC dc = CreateCompatibleDC(nullptr);
    Rectangle(dc, -10, -10, 100, 100);
    TextOutA(dc, 0, 0, "x", 1);
    HBITMAP b = CreateCompatibleBitmap(dc, 3, 3);
    BITMAP bm{};
    GetObjectA(b, sizeof bm, &bm);
    EXPECT_GT(bm.bmWidth, 0);
    DeleteObject(b);
    DeleteDC(dc);
}

TEST(Bitmaps, BitmapSelectedIntoOneDcOnly) {
    HDC a = CreateCompatibleDC(nullptr), c = CreateCompatibleDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(a, 8, 8);
    HGDIOBJ old = SelectObject(a, b);
    EXPECT_EQ(SelectObject(c, b), nullptr);
    SelectObject(a, old);
    HGDIOBJ old2 = SelectObject(c, b);
    EXPECT_NE(old2, nullptr);
    SelectObject(c, old2);
    DeleteObject(b);
    DeleteDC(a);
    DeleteDC(c);
}

// DIB rows: a 5x3 picture whose pixel (x, row-from-top y) is colour (x, y)
// from a palette or as bytes.
BITMAPINFO* dib_header(std::vector<unsigned char>& mem, int w, int h, int bpp, int colours) {
    mem.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(mem.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = w;
    bi->bmiHeader.biHeight = h;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biClrUsed = static_cast<DWORD>(colours);
    return bi;
}

uint32_t palette_colour(int i) { return static_cast<uint32_t>(i * 0x0b1d07 + 0x102030) & 0xffffff; }

class DibDepth : public ::testing::TestWithParam<int> {};

TEST_P(DibDepth, BottomUpPaddedRows) {
    const int bpp = GetParam(), w = 5, h = 3;
    std::vector<unsigned char> mem;
    const int ncol = bpp <= 8 ? (1 << bpp) : 0;
    BITMAPINFO* bi = dib_header(mem, w, h, bpp, 0);
    for (int i = 0; i < ncol; ++i) {
        uint32_t c = palette_colour(i);
        bi->bmiColors[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
    }
    // Row stride: (w * bpp + 31) / 32 * 4 bytes; stored bottom row first.
    const size_t stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
    std::vector<unsigned char> bits(stride * h, 0xEE);  // padding bytes hold junk
    auto want = [&](int x, int y) -> uint32_t {
        int idx = (x + 2 * y) % (ncol ? ncol : 256);
        return ncol ? palette_colour(idx) : (static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 70) << 8 | 0x5a);
    };
    for (int y = 0; y < h; ++y) {
        unsigned char* row = bits.data() + static_cast<size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            int idx = (x + 2 * y) % (ncol ? ncol : 256);
            uint32_t c = want(x, y);
            switch (bpp) {
            case 1: if (x % 8 == 0) row[x / 8] = 0; row[x / 8] |= static_cast<unsigned char>(idx << (7 - x % 8)); break;
            case 4: if (x % 2 == 0) row[x / 2] = 0; row[x / 2] |= static_cast<unsigned char>(x % 2 ? idx : idx << 4); break;
            case 8: row[x] = static_cast<unsigned char>(idx); break;
            case 24: row[3 * x] = c & 0xff; row[3 * x + 1] = (c >> 8) & 0xff; row[3 * x + 2] = (c >> 16) & 0xff; break;
            default: std::memcpy(row + 4 * x, &c, 4); break;
            }
        }
    }
    Canvas cv(8, 6, RGB(1, 1, 1));
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(cv.dc, OBJ_BITMAP));
    // Works on the bitmap selected into the very DC it is given.
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 0, h, bits.data(), bi, DIB_RGB_COLORS), h);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(cv.at(x, y), x < w && y < h ? want(x, y) : 0x010101u) << x << "," << y;
    // GetDIBits gives the same picture back as 24-bit rows.
    std::vector<unsigned char> m2;
    BITMAPINFO* b2 = dib_header(m2, 8, 6, 24, 0);
    std::vector<unsigned char> out(((8 * 24 + 31) / 32 * 4) * 6);
    EXPECT_EQ(GetDIBits(cv.dc, bmp, 0, 6, out.data(), b2, DIB_RGB_COLORS), 6);
    const unsigned char* top = out.data() + 5 * ((8 * 24 + 31) / 32 * 4);  // row 0 is stored last
    EXPECT_EQ(top[2] << 16 | top[1] << 8 | top[0], static_cast<int>(want(0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepth, ::testing::Values(1, 4, 8, 24, 32));

TEST(Dib, TopDownStartLinesAndClipping) {
    // A 24-bit top-down DIB of 3x4; lines 1 and 2 only (first scan line 1).
    std::vector<unsigned char> mem;
    BITMAPINFO* bi = dib_header(mem, 3, -4, 24, 0);
    const size_t stride = 12;  // 9 bytes padded to 12
    std::vector<unsigned char> bits(stride * 2, 0);
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 3; ++x) bits[r * stride + 3 * x + 2] = static_cast<unsigned char>(10 * (r + 1) + x);
    Canvas cv(2, 8);
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(cv.dc, OBJ_BITMAP));
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 1, 2, bits.data(), bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(cv.at(0, 0), 0u);
    EXPECT_EQ(cv.at(0, 1), 10u << 16);
    EXPECT_EQ(cv.at(1, 2), 21u << 16);
    EXPECT_EQ(cv.at(1, 3), 0u);
}

TEST(Dib, BottomUpPartialBand) {
    // Scan lines count from the bottom: line 0 of a 4-row DIB is row 3.
    std::vector<unsigned char> mem;
    BITMAPINFO* bi = dib_header(mem, 1, 4, 32, 0);
    uint32_t px[2] = {0x111111, 0x222222};
    Canvas cv(1, 4);
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(cv.dc, OBJ_BITMAP));
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 0, 2, px, bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(cv.at(0, 3), 0x111111u);
    EXPECT_EQ(cv.at(0, 2), 0x222222u);
    EXPECT_EQ(cv.at(0, 1), 0u);
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 4, 1, px, bi, DIB_RGB_COLORS), 0);  // past the last line
}

// BI_BITFIELDS: a 40-byte header is followed by its three masks, the longer
// headers hold them at byte 40; a header of 41 to 51 bytes has no room for
// them and is refused.  The header lies in a block of exactly its own size
// (plus the masks after a 40-byte one), so any read beyond is an overflow under
// the address sanitizer.  The masks are swapped from the usual order (red in
// the low byte), so a pixel 0x000000ff is red and 0x00ff0000 blue.
struct FieldsCase {
    DWORD size;
    int lines;  // what SetDIBits answers: 0 when refused
};
const FieldsCase kFields[] = {{40, 1}, {44, 0}, {51, 0}, {52, 1}, {108, 1}, {124, 1}};

std::vector<unsigned char> fields_header(DWORD size) {
    std::vector<unsigned char> mem(size == 40 ? 52 : size, 0xee);
    BITMAPINFOHEADER h{};
    h.biSize = size;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_BITFIELDS;
    std::memcpy(mem.data(), &h, sizeof(h));
    const uint32_t masks[3] = {0x000000ff, 0x0000ff00, 0x00ff0000};
    if (size == 40 || size >= 52) std::memcpy(mem.data() + 40, masks, sizeof(masks));
    return mem;
}

TEST(Dib, BitFieldMasksOfEveryHeaderSize) {
    for (const FieldsCase& c : kFields) {
        std::vector<unsigned char> mem = fields_header(c.size);
        const uint32_t px[2] = {0x000000ff, 0x00ff0000};
        Canvas cv(2, 1, RGB(1, 1, 1));
        HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(cv.dc, OBJ_BITMAP));
        EXPECT_EQ(SetDIBits(cv.dc, bmp, 0, 1, px, reinterpret_cast<BITMAPINFO*>(mem.data()), DIB_RGB_COLORS),
                  c.lines)
            << c.size;
        EXPECT_EQ(cv.at(0, 0), c.lines ? 0xff0000u : 0x010101u) << c.size;
        EXPECT_EQ(cv.at(1, 0), c.lines ? 0x0000ffu : 0x010101u) << c.size;
    }
}

TEST(Dib, BmpFileWithBitFieldMasks) {
    for (const FieldsCase& c : kFields) {
        std::vector<unsigned char> head = fields_header(c.size);
        const size_t info = c.size == 40 ? 52 : c.size;
        std::vector<unsigned char> f(14 + info + 8, 0);
        f[0] = 'B';
        f[1] = 'M';
        uint32_t off = static_cast<uint32_t>(14 + info), size = static_cast<uint32_t>(f.size());
        std::memcpy(&f[2], &size, 4);
        std::memcpy(&f[10], &off, 4);
        std::memcpy(&f[14], head.data(), info);
        const uint32_t px[2] = {0x000000ff, 0x00ff0000};
        std::memcpy(&f[off], px, 8);
        HBITMAP b = layer::create_bitmap_from_bmp(f.data(), f.size());
        if (!c.lines) {
            EXPECT_EQ(b, nullptr) << c.size;
            continue;
        }
        ASSERT_NE(b, nullptr) << c.size;
        layer::Surface* s = layer::bitmap_surface(b);
        EXPECT_EQ(s->row(0)[0], 0xff0000u) << c.size;
        EXPECT_EQ(s->row(0)[1], 0x0000ffu) << c.size;
        DeleteObject(b);
    }
}

TEST(Dib, RefusesWhatItCannotRead) {
    std::vector<unsigned char> mem;
    BITMAPINFO* bi = dib_header(mem, 4, 4, 24, 0);
    bi->bmiHeader.biCompression = BI_RLE8;
    Canvas cv(4, 4);
    HBITMAP bmp = static_cast<HBITMAP>(GetCurrentObject(cv.dc, OBJ_BITMAP));
    unsigned char bits[64] = {};
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 0, 4, bits, bi, DIB_RGB_COLORS), 0);
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biBitCount = 7;
    EXPECT_EQ(SetDIBits(cv.dc, bmp, 0, 4, bits, bi, DIB_RGB_COLORS), 0);
    EXPECT_EQ(SetDIBits(cv.dc, nullptr, 0, 4, bits, bi, DIB_RGB_COLORS), 0);
}

TEST(Dib, SetDIBitsToDeviceClipped) {
    std::vector<unsigned char> mem;
    BITMAPINFO* bi = dib_header(mem, 2, 2, 32, 0);
    uint32_t px[4] = {0xaa0000, 0xbb0000, 0xcc0000, 0xdd0000};  // bottom row first
    Canvas cv(4, 4);
    EXPECT_EQ(SetDIBitsToDevice(cv.dc, 3, 2, 2, 2, 0, 0, 0, 2, px, bi, DIB_RGB_COLORS), 2);
    EXPECT_EQ(cv.at(3, 2), 0xcc0000u);  // top row of the picture
    EXPECT_EQ(cv.at(3, 3), 0xaa0000u);
    EXPECT_EQ(cv.lit().size(), 2u);     // column 4 lies outside
}

TEST(Dib, BmpFileBytesBecomeABitmap) {
    // A 2x2 8-bit BMP file: header, 2 palette entries, rows padded to 4 bytes.
    std::vector<unsigned char> f(14 + 40 + 8 + 8, 0);
    f[0] = 'B';
    f[1] = 'M';
    uint32_t off = 14 + 40 + 8, size = static_cast<uint32_t>(f.size());
    std::memcpy(&f[2], &size, 4);
    std::memcpy(&f[10], &off, 4);
    BITMAPINFOHEADER ih{};
    ih.biSize = 40;
    ih.biWidth = 2;
    ih.biHeight = 2;
    ih.biPlanes = 1;
    ih.biBitCount = 8;
    ih.biClrUsed = 2;
    std::memcpy(&f[14], &ih, 40);
    f[54 + 4 + 2] = 0xff;                // palette 1: red
    f[off + 0] = 1;                      // bottom-left red
    f[off + 4 + 1] = 1;                  // top-right red
    HBITMAP b = layer::create_bitmap_from_bmp(f.data(), f.size());
    ASSERT_NE(b, nullptr);
    layer::Surface* s = layer::bitmap_surface(b);
    EXPECT_EQ(s->row(1)[0], 0xff0000u);
    EXPECT_EQ(s->row(0)[1], 0xff0000u);
    EXPECT_EQ(s->row(0)[0], 0u);
    DeleteObject(b);
    EXPECT_EQ(layer::create_bitmap_from_bmp(f.data(), 20), nullptr);  // cut short
    // A header that claims to be longer than the data is refused, not read past.
    std::vector<unsigned char> g(f.begin(), f.begin() + 60);
    uint32_t big = 108;
    std::memcpy(&g[14], &big, 4);
    EXPECT_EQ(layer::create_bitmap_from_bmp(g.data(), g.size()), nullptr);
}

// A bitmap whose pixel rows the file does not hold is refused before anything
// is allocated: 118 bytes claiming 8192 x 8192 at 4 bits, and a picture one
// byte short of its last row.
TEST(Dib, BmpFileMissingRowsIsRefused) {
    auto file = [](int w, int h, size_t pixelBytes) {
        std::vector<unsigned char> f(14 + 40 + 64 + pixelBytes, 0);
        f[0] = 'B';
        f[1] = 'M';
        uint32_t off = 14 + 40 + 64, size = static_cast<uint32_t>(f.size());
        std::memcpy(&f[2], &size, 4);
        std::memcpy(&f[10], &off, 4);
        BITMAPINFOHEADER ih{};
        ih.biSize = 40;
        ih.biWidth = w;
        ih.biHeight = h;
        ih.biPlanes = 1;
        ih.biBitCount = 4;
        std::memcpy(&f[14], &ih, 40);
        return f;
    };
    std::vector<unsigned char> huge = file(8192, 8192, 0);
    EXPECT_EQ(huge.size(), 118u);
    EXPECT_EQ(layer::create_bitmap_from_bmp(huge.data(), huge.size()), nullptr);
    // 5 x 3 at 4 bits: rows of 4 bytes, 12 in all
    std::vector<unsigned char> whole = file(5, 3, 12), cut = file(5, 3, 11);
    HBITMAP b = layer::create_bitmap_from_bmp(whole.data(), whole.size());
    EXPECT_NE(b, nullptr);
    DeleteObject(b);
    EXPECT_EQ(layer::create_bitmap_from_bmp(cut.data(), cut.size()), nullptr);
    cut[2] = 0;   // bfSize does not matter: the data's own length does
    EXPECT_EQ(layer::create_bitmap_from_bmp(cut.data(), cut.size()), nullptr);
}

}  // namespace
