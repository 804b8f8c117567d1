// GDI layer benchmarks at 640x480: a full-frame BitBlt against memcpy of the
// same bytes, a solid rectangle and polygon fills against pixman filling the
// same pixels (no anti-aliasing) and against a fill of their bounding boxes,
// TextOutA of the motion programs' prompt, 2-pixel pen segments, ellipses and arcs.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <windows.h>

#include <algorithm>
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

// Polygons without a pen against pixman compositing the same shape (as
// triangles through a 1-bit mask, no anti-aliasing) with a bounded operator
// (OVER from an opaque solid source, so only the shape's pixels are touched),
// and against a solid fill of the shape's bounding box, by both.

// A convex octagon across most of the frame.
const POINT kOct[8] = {{200, 20}, {440, 20}, {620, 160}, {620, 320}, {440, 460}, {200, 460}, {20, 320}, {20, 160}};
// The 7-point arrow of the motion programs, about 58,500 pixels: a 300 x 110
// shaft and a head 170 long and 300 across.
const POINT kArrow[7] = {{100, 185}, {400, 185}, {400, 90}, {570, 240}, {400, 390}, {400, 295}, {100, 295}};

void gdi_polygon(benchmark::State& st, const POINT* pts, int n) {
    Frame f;
    HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ ob = SelectObject(f.dc, br), op = SelectObject(f.dc, GetStockObject(NULL_PEN));
    for (auto _ : st) {
        Polygon(f.dc, pts, n);
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, ob);
    SelectObject(f.dc, op);
    DeleteObject(br);
}

// The polygon's bounding box filled by Rectangle (without a pen the fill is
// one pixel smaller to the right and below, hence the + 1).
void gdi_box(benchmark::State& st, const POINT* pts, int n) {
    RECT b = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (int i = 1; i < n; ++i) {
        b.left = std::min(b.left, pts[i].x);
        b.top = std::min(b.top, pts[i].y);
        b.right = std::max(b.right, pts[i].x);
        b.bottom = std::max(b.bottom, pts[i].y);
    }
    Frame f;
    HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ ob = SelectObject(f.dc, br), op = SelectObject(f.dc, GetStockObject(NULL_PEN));
    for (auto _ : st) {
        Rectangle(f.dc, b.left, b.top, b.right + 1, b.bottom + 1);
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, ob);
    SelectObject(f.dc, op);
    DeleteObject(br);
    st.SetItemsProcessed(st.iterations() * (b.right - b.left) * (b.bottom - b.top));
}

pixman_triangle_t tri(POINT a, POINT b, POINT c) {
    pixman_triangle_t t;
    t.p1 = {pixman_int_to_fixed(a.x), pixman_int_to_fixed(a.y)};
    t.p2 = {pixman_int_to_fixed(b.x), pixman_int_to_fixed(b.y)};
    t.p3 = {pixman_int_to_fixed(c.x), pixman_int_to_fixed(c.y)};
    return t;
}

void pixman_triangles(benchmark::State& st, const std::vector<pixman_triangle_t>& tris) {
    std::vector<uint32_t> px(W * H, 0);
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, px.data(), W * 4);
    pixman_color_t c{0xffff, 0, 0, 0xffff};
    pixman_image_t* src = pixman_image_create_solid_fill(&c);
    for (auto _ : st) {
        pixman_composite_triangles(PIXMAN_OP_OVER, src, img, PIXMAN_a1, 0, 0, 0, 0, static_cast<int>(tris.size()),
                                   tris.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(img);
}

void pixman_box(benchmark::State& st, const POINT* pts, int n) {
    int x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min<int>(x0, pts[i].x);
        y0 = std::min<int>(y0, pts[i].y);
        x1 = std::max<int>(x1, pts[i].x);
        y1 = std::max<int>(y1, pts[i].y);
    }
    std::vector<uint32_t> px(W * H, 0);
    pixman_image_t* img = pixman_image_create_bits(PIXMAN_x8r8g8b8, W, H, px.data(), W * 4);
    pixman_color_t c{0xffff, 0, 0, 0xffff};
    pixman_rectangle16_t r{static_cast<int16_t>(x0), static_cast<int16_t>(y0), static_cast<uint16_t>(x1 - x0),
                           static_cast<uint16_t>(y1 - y0)};
    for (auto _ : st) {
        pixman_image_fill_rectangles(PIXMAN_OP_SRC, img, &c, 1, &r);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(img);
    st.SetItemsProcessed(st.iterations() * (x1 - x0) * (y1 - y0));
}

void BM_Gdi_Polygon(benchmark::State& st) { gdi_polygon(st, kOct, 8); }
BENCHMARK(BM_Gdi_Polygon);
void BM_Gdi_PolygonBox(benchmark::State& st) { gdi_box(st, kOct, 8); }
BENCHMARK(BM_Gdi_PolygonBox);
void BM_Pixman_Polygon(benchmark::State& st) {
    std::vector<pixman_triangle_t> t;  // a fan from the first vertex
    for (int i = 1; i + 1 < 8; ++i) t.push_back(tri(kOct[0], kOct[i], kOct[i + 1]));
    pixman_triangles(st, t);
}
BENCHMARK(BM_Pixman_Polygon);
void BM_Pixman_PolygonBox(benchmark::State& st) { pixman_box(st, kOct, 8); }
BENCHMARK(BM_Pixman_PolygonBox);

void BM_Gdi_Arrow(benchmark::State& st) { gdi_polygon(st, kArrow, 7); }
BENCHMARK(BM_Gdi_Arrow);
void BM_Gdi_ArrowBox(benchmark::State& st) { gdi_box(st, kArrow, 7); }
BENCHMARK(BM_Gdi_ArrowBox);
void BM_Pixman_Arrow(benchmark::State& st) {
    // the shaft as two triangles, the head as one
    const POINT* a = kArrow;
    pixman_triangles(st, {tri(a[0], a[1], a[5]), tri(a[0], a[5], a[6]), tri(a[2], a[3], a[4])});
}
BENCHMARK(BM_Pixman_Arrow);
void BM_Pixman_ArrowBox(benchmark::State& st) { pixman_box(st, kArrow, 7); }
BENCHMARK(BM_Pixman_ArrowBox);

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

// The motion programs' land, a 180 x 260 ellipse, with a 1-pixel and a
// 3-pixel outline, and markers of two sizes in turn (each a new trace).
void gdi_ellipses(benchmark::State& st, int pen_w, bool markers) {
    Frame f;
    HPEN pen = CreatePen(PS_SOLID, pen_w, RGB(0, 0, 0));
    HBRUSH br = CreateSolidBrush(RGB(0, 200, 0));
    HGDIOBJ op = SelectObject(f.dc, pen), ob = SelectObject(f.dc, br);
    for (auto _ : st) {
        if (markers) {
            for (int i = 0; i < 100; ++i) {
                const int x = 60 + 5 * i, y = 100 + (i % 7) * 20;
                Ellipse(f.dc, x, y, x + 5 + (i & 1) * 2, y + 7 + (i & 1));
            }
        } else {
            Ellipse(f.dc, 210, 70, 390, 330);
        }
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, op);
    SelectObject(f.dc, ob);
    DeleteObject(pen);
    DeleteObject(br);
    st.SetItemsProcessed(st.iterations() * (markers ? 100 : 1));
}
void BM_Gdi_EllipseLand(benchmark::State& st) { gdi_ellipses(st, 1, false); }
BENCHMARK(BM_Gdi_EllipseLand);
void BM_Gdi_EllipseLandWidePen(benchmark::State& st) { gdi_ellipses(st, 3, false); }
BENCHMARK(BM_Gdi_EllipseLandWidePen);
void BM_Gdi_EllipseMarkers(benchmark::State& st) { gdi_ellipses(st, 1, true); }
BENCHMARK(BM_Gdi_EllipseMarkers);

// The submarine program's periscope, a whole circle 288 pixels across drawn by
// Arc with a 4-pixel pen, and the upper half of the land's outline (180 x 260)
// with a 1-pixel pen.
void gdi_arc(benchmark::State& st, int pen_w, bool whole) {
    Frame f;
    HPEN pen = CreatePen(PS_SOLID, pen_w, RGB(255, 255, 255));
    HGDIOBJ op = SelectObject(f.dc, pen);
    for (auto _ : st) {
        if (whole) Arc(f.dc, 236, 111, 524, 399, 236, 255, 236, 255);
        else Arc(f.dc, 210, 70, 390, 330, 390, 200, 210, 200);
        benchmark::ClobberMemory();
    }
    SelectObject(f.dc, op);
    DeleteObject(pen);
    st.SetItemsProcessed(st.iterations());
}
void BM_Gdi_ArcPeriscope(benchmark::State& st) { gdi_arc(st, 4, true); }
BENCHMARK(BM_Gdi_ArcPeriscope);
void BM_Gdi_ArcHalfLand(benchmark::State& st) { gdi_arc(st, 1, false); }
BENCHMARK(BM_Gdi_ArcHalfLand);

}  // namespace

BENCHMARK_MAIN();
