// GDI layer benchmarks at 640x480: a full-frame BitBlt against memcpy of the
// same bytes, a solid rectangle and a polygon fill against pixman filling the
// same pixels (no anti-aliasing), and TextOutA of the motion programs' prompt.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "layer.h"

namespace {

constexpr int W = 640, H = 480;

struct Frame {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Frame() {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, W, H);
        old = SelectObject(dc, bmp);
    }
    ~Frame() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    uint32_t* pixels() { return layer::dc_surface(dc)->px.data(); }
};

void BM_BitBlt_FullFrame(benchmark::State& st) {
    Frame a, b;
    for (auto _ : st) {
        BitBlt(a.dc, 0, 0, W, H, b.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(st.iterations() * W * H * 4);
}
BENCHMARK(BM_BitBlt_FullFrame);

void BM_Memcpy_FullFrame(benchmark::State& st) {
    std::vector<uint32_t> a(W * H, 1), b(W * H, 2);
    for (auto _ : st) {
        std::memcpy(a.data(), b.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(st.iterations() * W * H * 4);
}
BENCHMARK(BM_Memcpy_FullFrame);

// The viewport of the motion programs, (50,50)-(550,350), filled solid.
void BM_Gdi_SolidRectangle(benchmark::State& st) {
    Frame f;
    HBRUSH br = CreateSolidBrush(RGB(0, 200, 0));
    HGDIOBJ ob = SelectObject(f.dc, br), op = SelectObject(f.dc, GetStockObject(NULL_PEN));
    for (auto _ : st) {
        Rectangle(f.dc, 50, 50, 551, 351);  // without a pen: 500 x 300 pixels
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, ob);
    SelectObject(f.dc, op);
    DeleteObject(br);
    st.SetItemsProcessed(st.iterations() * 500 * 300);
}
BENCHMARK(BM_Gdi_SolidRectangle);

void BM_Pixman_SolidRectangle(benchmark::State& st) {
    std::vector<uint32_t> px(W * H, 0);
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, px.data(), W * 4);
    pixman_color_t c{0, 200 * 257, 0, 0xffff};
    pixman_rectangle16_t r{50, 50, 500, 300};
    for (auto _ : st) {
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, img, &c, 1, &r);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(img);
    st.SetItemsProcessed(st.iterations() * 500 * 300);
}
BENCHMARK(BM_Pixman_SolidRectangle);

// A convex octagon across most of the frame.
const POINT kOct[8] = {{200, 20}, {440, 20}, {620, 160}, {620, 320}, {440, 460}, {200, 460}, {20, 320}, {20, 160}};

void BM_Gdi_Polygon(benchmark::State& st) {
    Frame f;
    HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ ob = SelectObject(f.dc, br), op = SelectObject(f.dc, GetStockObject(NULL_PEN));
    for (auto _ : st) {
        Polygon(f.dc, kOct, 8);
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, ob);
    SelectObject(f.dc, op);
    DeleteObject(br);
}
BENCHMARK(BM_Gdi_Polygon);

void BM_Pixman_Polygon(benchmark::State& st) {
    // The same octagon as a fan of triangles, through a 1-bit mask (no
    // anti-aliasing), solid source over the frame.
    std::vector<uint32_t> px(W * H, 0);
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, px.data(), W * 4);
    pixman_color_t c{0xffff, 0, 0, 0xffff};
    pixman_image_t* src = pixman_image_create_solid_fill(&c);
    std::vector<pixman_triangle_t> tris;
    for (int i = 1; i + 1 < 8; ++i) {
        pixman_triangle_t t;
        t.p1 = {pixman_int_to_fixed(kOct[0].x), pixman_int_to_fixed(kOct[0].y)};
        t.p2 = {pixman_int_to_fixed(kOct[i].x), pixman_int_to_fixed(kOct[i].y)};
        t.p3 = {pixman_int_to_fixed(kOct[i + 1].x), pixman_int_to_fixed(kOct[i + 1].y)};
        tris.push_back(t);
    }
    for (auto _ : st) {
        pixman_composite_triangles(PIXMAN_OP_SRC, src, img, PIXMAN_a1, 0, 0, 0, 0, static_cast<int>(tris.size()),
                                   tris.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(img);
}
BENCHMARK(BM_Pixman_Polygon);

void BM_Gdi_TextOutPrompt(benchmark::State& st) {
    Frame f;
    SetTextColor(f.dc, RGB(230, 230, 220));
    SetBkColor(f.dc, RGB(0, 0, 0));
    for (auto _ : st) {
        TextOutA(f.dc, 225, 100, " P r e s s   a n y   k e y ", 27);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Gdi_TextOutPrompt);

// A trace of short 2-pixel segments, as the motion programs draw their paths.
void BM_Gdi_WideLineSegments(benchmark::State& st) {
    Frame f;
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 255, 0));
    HGDIOBJ op = SelectObject(f.dc, pen);
    for (auto _ : st) {
        MoveToEx(f.dc, 50, 300, nullptr);
        for (int i = 1; i <= 1000; ++i) LineTo(f.dc, 50 + i / 2, 300 - i / 5);
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, op);
    DeleteObject(pen);
    st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_Gdi_WideLineSegments);

}  // namespace

BENCHMARK_MAIN();
