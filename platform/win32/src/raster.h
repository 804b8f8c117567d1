// raster.h - the software rasteriser: shapes turned into rows of pixel spans,
// and spans written into 32-bit 0x00RRGGBB pixels with a binary raster
// operation.  It knows nothing about windows or device contexts.
//
// Geometry is done in 64-bit integers or doubles throughout, so coordinates
// anywhere in the 32-bit range are safe; every shape is cut to a window of
// rows and columns (the clip's bounding box) before it is scanned, so a shape
// far larger than the surface costs no more than the part that can show.
//
// Conventions: the pixel (x, y) is the unit square [x, x+1) x [y, y+1); filled
// shapes take the pixels whose centres (x + 0.5, y + 0.5) lie inside them.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "layer.h"

namespace layer {
namespace raster {

struct Span {
    int x0, x1;  // [x0, x1)
};

// The pixels of one shape, row by row, inside a window of rows [y0, y1) and
// columns [x0, x1).  add() may be called in any order and with overlapping
// spans; normalize() sorts and merges every row, so each pixel appears once.
class SpanSet {
public:
    void reset(int wy0, int wy1, int wx0, int wx1);
    void add(int64_t y, int64_t x0, int64_t x1);  // [x0, x1), cut to the window
    void add_real(int64_t y, double lo, double hi); // pixels px with lo <= px <= hi
    void normalize();
    bool row_in(int64_t y) const { return y >= y0 && y < y1; }
    // The rows that hold spans lie in [first, last).
    int first() const { return ty0; }
    int last() const { return ty1; }
    const std::vector<Span>& row(int y) const { return rows_[static_cast<size_t>(y - y0)]; }
    int y0 = 0, y1 = 0, x0 = 0, x1 = 0;

private:
    std::vector<std::vector<Span>> rows_;
    int ty0 = 0, ty1 = 0;  // rows touched since reset
};

// Pixels to draw on.
struct Canvas {
    uint32_t* px = nullptr;
    int w = 0, h = 0;
    uint32_t* row(int y) const { return px + static_cast<size_t>(y) * static_cast<size_t>(w); }
};

// The clip: banded rectangles (a layer::Region's) inside the canvas.
struct Clip {
    const std::vector<RECT>* rects = nullptr;
    RECT bounds{0, 0, 0, 0};
    bool empty() const { return !rects || rects->empty(); }
    bool simple() const { return rects && rects->size() == 1; }
    bool contains(int x, int y) const;
};
Clip make_clip(const Region& r);

// One of the 16 binary raster operations (R2_BLACK .. R2_WHITE) of pen colour p
// on destination d.
inline uint32_t rop2(int op, uint32_t p, uint32_t d) {
    uint32_t r;
    switch (op) {
    case 1: r = 0; break;                 // R2_BLACK
    case 2: r = ~(p | d); break;          // R2_NOTMERGEPEN
    case 3: r = d & ~p; break;            // R2_MASKNOTPEN
    case 4: r = ~p; break;                // R2_NOTCOPYPEN
    case 5: r = p & ~d; break;            // R2_MASKPENNOT
    case 6: r = ~d; break;                // R2_NOT
    case 7: r = p ^ d; break;             // R2_XORPEN
    case 8: r = ~(p & d); break;          // R2_NOTMASKPEN
    case 9: r = p & d; break;             // R2_MASKPEN
    case 10: r = ~(p ^ d); break;         // R2_NOTXORPEN
    case 11: r = d; break;                // R2_NOP
    case 12: r = d | ~p; break;           // R2_MERGENOTPEN
    case 13: r = p; break;                // R2_COPYPEN
    case 14: r = p | ~d; break;           // R2_MERGEPENNOT
    case 15: r = p | d; break;            // R2_MERGEPEN
    default: r = 0xffffffu; break;        // R2_WHITE
    }
    return r & 0xffffffu;
}

// Writes [x0, x1) of row y with the operation (no clipping here).
void apply_span(const Canvas& c, int y, int x0, int x1, int op, uint32_t color);
// Writes the spans of a row through the clip.
void clip_span(const Canvas& c, const Clip& clip, int y, int x0, int x1, int op, uint32_t color);

// Paints one shape: the stroke's pixels with the pen, the fill's pixels that
// the stroke does not cover with the brush, each pixel exactly once.  Either
// set may be null.
struct Paint {
    int op = 13;
    uint32_t color = 0;
};
void paint(const Canvas& c, const Clip& clip, const SpanSet* stroke, Paint pen, const SpanSet* fill, Paint brush);

// Shapes ---------------------------------------------------------------------

// A one-pixel line from (x0, y0) to (x1, y1): its first pixel is drawn, its last
// is not, and each pixel of it once.  Along the major axis every step moves one
// pixel; the minor coordinate is the exact one rounded to the nearest integer,
// a tie going to the smaller coordinate, so a line and its reverse cover the
// same pixels between their ends.  Calls plot(x, y) only for pixels inside the
// window [wx0, wx1) x [wy0, wy1), in order from the start.
template <class Plot>
void thin_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int wx0, int wy0, int wx1, int wy1, Plot plot);

// The pixels whose centres, shifted by half a pixel for even widths, lie closer
// than w/2 to the segment from (ax, ay) to (bx, by): a stroke of width w with
// round ends.
void capsule(SpanSet& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int w);

// Polygon interior (pixel centres inside; ALTERNATE or WINDING).
void polygon_fill(SpanSet& s, const int64_t* xy, int n, bool winding);

// Rows of the ellipse inscribed in [l, r) x [t, b): for each row, the pixels
// whose centres lie inside it or on it.  Returns false for an empty row.
bool ellipse_row(double l, double t, double r, double b, int64_t y, int64_t& xa, int64_t& xb);

// -----------------------------------------------------------------------------

namespace detail {
// floor(a / b) and ceil(a / b) for b > 0.
inline __int128 floor_div(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) --q;
    return q;
}
inline __int128 ceil_div(__int128 a, __int128 b) { return -floor_div(-a, b); }
}  // namespace detail

template <class Plot>
void thin_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int wx0, int wy0, int wx1, int wy1, Plot plot) {
    using detail::ceil_div;
    int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    if (wx0 >= wx1 || wy0 >= wy1) return;
    bool xmajor = std::llabs(dx) >= std::llabs(dy);
    // Work in (major, minor) coordinates: u runs along the major axis.
    int64_t u0 = xmajor ? x0 : y0, v0 = xmajor ? y0 : x0;
    int64_t du = xmajor ? dx : dy, dv = xmajor ? dy : dx;
    int64_t wu0 = xmajor ? wx0 : wy0, wu1 = xmajor ? wx1 : wy1;
    int64_t wv0 = xmajor ? wy0 : wx0, wv1 = xmajor ? wy1 : wx1;
    int64_t n = std::llabs(du);
    int su = du > 0 ? 1 : -1;
    // minor(s) = v0 + nearest(s * dv / n), ties down: ceil((2 s dv - n) / 2n).
    auto minor = [&](int64_t s) -> int64_t {
        return v0 + static_cast<int64_t>(ceil_div(static_cast<__int128>(2) * s * dv - n, static_cast<__int128>(2) * n));
    };
    // Steps s in [0, n) whose major coordinate lies in the window.
    int64_t slo, shi;  // [slo, shi)
    if (su > 0) {
        slo = wu0 - u0;
        shi = wu1 - u0;
    } else {
        slo = u0 - (wu1 - 1);
        shi = u0 - wu0 + 1;
    }
    if (slo < 0) slo = 0;
    if (shi > n) shi = n;
    if (slo >= shi) return;
    // The minor coordinate is monotone in s: cut [slo, shi) to the window's
    // minor range by bisection.
    auto inside_from_below = [&](int64_t s) {  // true once minor has passed the low edge
        int64_t v = minor(s);
        return dv >= 0 ? v >= wv0 : v < wv1;
    };
    auto still_inside = [&](int64_t s) {
        int64_t v = minor(s);
        return dv >= 0 ? v < wv1 : v >= wv0;
    };
    if (!inside_from_below(slo)) {
        int64_t lo = slo, hi = shi;  // first s with inside_from_below in (lo, hi]
        while (hi - lo > 1) {
            int64_t mid = lo + (hi - lo) / 2;
            if (inside_from_below(mid)) hi = mid; else lo = mid;
        }
        slo = hi;
        if (slo >= shi) return;
    }
    if (!still_inside(shi - 1)) {
        int64_t lo = slo, hi = shi - 1;  // last s with still_inside in [lo, hi)
        if (!still_inside(lo)) return;
        while (hi - lo > 1) {
            int64_t mid = lo + (hi - lo) / 2;
            if (still_inside(mid)) lo = mid; else hi = mid;
        }
        shi = lo + 1;
    }
    // Step along with an exact error term: N(s) = 2 s dv - n = q 2n - r, 0 <= r < 2n.
    const int64_t twon = 2 * n, step = 2 * dv;
    __int128 num = static_cast<__int128>(2) * slo * dv - n;
    __int128 q128 = ceil_div(num, twon);
    int64_t r = static_cast<int64_t>(q128 * twon - num);
    int64_t q = static_cast<int64_t>(q128);
    for (int64_t s = slo; s < shi; ++s) {
        int64_t u = u0 + su * s;
        int64_t v = v0 + q;
        if (v >= wv0 && v < wv1) {
            if (xmajor) plot(static_cast<int>(u), static_cast<int>(v));
            else plot(static_cast<int>(v), static_cast<int>(u));
        }
        r -= step;
        if (r < 0) { r += twon; ++q; }
        else if (r >= twon) { r -= twon; --q; }
    }
}

}  // namespace raster
}  // namespace layer
