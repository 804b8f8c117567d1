// gdi_test_util.h - a memory DC with a bitmap to draw on, and pixel helpers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <set>
#include <utility>

#include "layer.h"

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    int w, h;
    Canvas(int width, int height, COLORREF fill = RGB(0, 0, 0)) : w(width), h(height) {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bmp);
        clear(fill);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    layer::Surface& surf() const { return *layer::dc_surface(dc); }
    uint32_t at(int x, int y) const { return surf().row(y)[x]; }
    void clear(COLORREF c) {
        uint32_t p = layer::pixel_from_colorref(c);
        for (auto& v : surf().px) v = p;
    }
    // The set of pixels that differ from `bg`.
    std::set<std::pair<int, int>> lit(uint32_t bg = 0) const {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) != bg) s.insert({x, y});
        return s;
    }
    size_t count(uint32_t colour) const {
        size_t n = 0;
        for (uint32_t v : surf().px) n += v == colour;
        return n;
    }
};

// Selects a new pen and brush for the lifetime of the object, then deletes them.
struct Tools {
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ op, ob;
    Tools(HDC d, HPEN p, HBRUSH b) : dc(d), pen(p), brush(b) {
        op = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(NULL_PEN));
        ob = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
    }
    ~Tools() {
        SelectObject(dc, op);
        SelectObject(dc, ob);
        if (pen) DeleteObject(pen);
        if (brush) DeleteObject(brush);
    }
};
