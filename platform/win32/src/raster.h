// raster.h - the software rasteriser: shapes turned into rows of pixel spans,
// and spans written into 32-bit 0x00RRGGBB pixels with a binary raster
// operation.  It knows nothing about windows or device contexts.
//
// Geometry is done in 64-bit integers or doubles throughout, so coordinates
// anywhere in the 32-bit range are safe; every shape is cut to a window of
// rows and columns (the clip's bounding box) before it is scanned, so a shape
// far larger than the surface costs no more than the part that can show.
//
// Conventions: the pixel (x, y) is the unit square [x, x+1) x [y, y+1); the
// rules each shape follows are given with its function below.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    // The same, joined to the span added last to its row when the two overlap
    // or touch: for shapes whose spans mostly follow on from one another.
    void add_joined(int64_t y, int64_t x0, int64_t x1);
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

namespace detail {
// Four pixels at a time through the compiler's generic vectors (plain loops are
// not vectorised at -O2).
typedef uint32_t Quad __attribute__((vector_size(16)));

inline void fill_pixels(uint32_t* p, size_t n, uint32_t c) {
    const Quad v = {c, c, c, c};
    // Single pixels up to a 16-byte boundary, then aligned blocks of 16.
    while (n && (reinterpret_cast<uintptr_t>(p) & 15u)) {
        *p++ = c;
        --n;
    }
    size_t i = 0;
    uint32_t* a = static_cast<uint32_t*>(__builtin_assume_aligned(p, 16));
    for (; i + 16 <= n; i += 16) {
        std::memcpy(a + i, &v, 16);
        std::memcpy(a + i + 4, &v, 16);
        std::memcpy(a + i + 8, &v, 16);
        std::memcpy(a + i + 12, &v, 16);
    }
    for (; i + 4 <= n; i += 4) std::memcpy(a + i, &v, 16);
    for (; i < n; ++i) a[i] = c;
}
}  // namespace detail

// Writes [x0, x1) of row y with the operation (no clipping here).
void apply_span(const Canvas& c, int y, int x0, int x1, int op, uint32_t color);
// Writes the spans of a row through the clip.
void clip_span(const Canvas& c, const Clip& clip, int y, int x0, int x1, int op, uint32_t color);
// The same, with short spans through a one-rectangle clip written in place
// (the pen's dots and the rows of steep strokes).
// A copied span through the clip, written in place when the clip is one
// rectangle (the rows of filled shapes).
inline void clip_span_copy(const Canvas& c, const Clip& clip, int y, int x0, int x1, uint32_t color) {
    if (clip.simple()) {
        if (y < clip.bounds.top || y >= clip.bounds.bottom) return;
        if (x0 < clip.bounds.left) x0 = clip.bounds.left;
        if (x1 > clip.bounds.right) x1 = clip.bounds.right;
        if (x0 < x1) detail::fill_pixels(c.row(y) + x0, static_cast<size_t>(x1 - x0), color);
        return;
    }
    clip_span(c, clip, y, x0, x1, 13, color);  // R2_COPYPEN
}
inline void clip_span_short(const Canvas& c, const Clip& clip, int y, int x0, int x1, int op, uint32_t color) {
    if (op == 13 && clip.simple() && x1 - x0 <= 8) {  // R2_COPYPEN
        if (y < clip.bounds.top || y >= clip.bounds.bottom) return;
        if (x0 < clip.bounds.left) x0 = clip.bounds.left;
        if (x1 > clip.bounds.right) x1 = clip.bounds.right;
        uint32_t* p = c.row(y);
        for (int x = x0; x < x1; ++x) p[x] = color;
        return;
    }
    clip_span(c, clip, y, x0, x1, op, color);
}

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

// Filled shapes sample each pixel at its integer point (x, y): a pixel is in a
// polygon when that point is inside it, a point on a left or top edge counting
// as inside and one on a right or bottom edge as outside, so a polygon meets
// its own 1-pixel outline (drawn through the same integer points) with neither
// gap nor leak.
//
// polygon_spans calls span(y, x0, x1) for the interior [x0, x1) of each row y of
// the polygon (ALTERNATE or WINDING) inside the window [wx0, wx1) x [wy0, wy1),
// rows in increasing order; spans of one row do not overlap.
template <class SpanFn>
void polygon_spans(const int64_t* xy, int n, bool winding, int wx0, int wy0, int wx1, int wy1, SpanFn span);
// The same, into a span set (its window).
void polygon_fill(SpanSet& s, const int64_t* xy, int n, bool winding);

// Ellipses are inscribed in the box [l, r) x [t, b).  ellipse_span gives the
// pixels [xa, xb] (inclusive) of row y of the whole figure drawn with a 1-pixel
// pen (outline and inside); false for a row with none.  For boxes at least 3
// wide and high, with A = r - l - 1, B = b - t - 1 and, for pixel (x, y),
// U = 2 (x - l) - A and V = 2 (y - t) - B (twice its offset from the centre),
// the figure is a trace of the quarter U, V >= 0 with
//   f(U, V) = B^2 U^2 + A^2 V^2 - A^2 B^2,
// from the side point (A, B mod 2) up and in, mirrored to the other quarters:
// from (U, V) it goes up to (U, V + 2), in to (U - 2, V) or diagonally to
// (U - 2, V + 2), whichever of the two nearest the curve has the smaller |f|:
//   f(D) < 0:  up when f(up) + f(D) < 0, else diagonally;
//   f(D) >= 0: in when f(in) + f(D) > 0, else diagonally;
// (D the diagonal point), and stops when U < 0 or V > B.  Each row spans
// -U..U for the first (widest) U the trace reaches on it; rows it never
// reaches stay empty, so thin ellipses lose their tips (3 x N keeps
// V <= B / sqrt 2, then one row of one pixel).  The trace is not the same
// across the diagonal: a box and its transpose can differ.  Boxes whose width
// plus height passes 2^18 (far larger than any window) are not traced but
// take a per-pixel rule that gives the same figure but for a pixel here and
// there: the pixel is in when the ideal ellipse with semi-axes A/2, B/2
// passes the nearest pixel row or column beyond it, one way or the other:
//   B^2 (A^2 - U^2) > A^2 (|V| - 1)^2   or   A^2 (B^2 - V^2) > B^2 (|U| - 1)^2
// (each side trivially true for V = 0 or U = 0).  Thinner boxes are filled
// whole, except a box of 1 x 1, which draws nothing.
bool ellipse_span(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y, int64_t& xa, int64_t& xb);
// The points (x, y) the trace above reaches, appended to `xy` in order
// around the figure, clockwise on the screen: the lower right quarter from
// the side point to the bottom, the lower left back to the side, the upper
// left to the top and the upper right back to the side; a point the same as
// the one before it is left out (so is the last when it is the first).  A box
// on a middle row or column (B or A even) passes that row's or column's
// points twice, out and back.  Boxes at least 3 wide and high whose width
// plus height is at most 2^18; nothing for others.
void ellipse_trace_points(int64_t l, int64_t t, int64_t r, int64_t b, std::vector<int64_t>& xy);
// The same points in the order of an arc, counter-clockwise on the screen,
// quarter by quarter, each quarter whole: the upper right from the side point
// to the top, the upper left back to the side, the lower left to the bottom
// and the lower right back to the side, so that each of the four holds the
// same number of points, and a point where two quarters meet (on the middle
// row or column) comes twice in a row.
// Any box at least 1 x 1 whose width plus height is at most 2^18 (a box
// under 3 wide or high gives the trace's points as they come: a box 1 or 2
// wide, the one or two pixels of its middle rows); nothing for others.
void ellipse_arc_points(int64_t l, int64_t t, int64_t r, int64_t b, std::vector<int64_t>& xy);
// The figure without a pen: the same as above for boxes at least 3 wide and
// high; a thinner box is filled one pixel smaller to the right and below.
bool ellipse_fill_span(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y, int64_t& xa, int64_t& xb);
// The outline of a pen of width w (2 <= w <= 256) along the polygon of
// ellipse_trace_points into `stroke` and the polygon's inside into `fill`
// (either may be null; both, if given, with the same window): the pixels of
// wide_segment along each of its sides and of polygon_fill (ALTERNATE) of it.
// Every side is a unit step, so the stroke is the stroke of one unit step in
// each of the eight directions, moved along the polygon (a whole row's run at
// once), and each row of the inside runs between the upper ends of the two
// steps that leave the row, one down the right side and one up the left.
// Boxes as for ellipse_trace_points; nothing for others.  The cost grows with
// the rows of the window the figure reaches and the rows of its trace, not
// with its width.
void ellipse_wide(SpanSet* stroke, SpanSet* fill, int64_t l, int64_t t, int64_t r, int64_t b, int w);

// Rows of the ideal ellipse inscribed in [l, r) x [t, b) (real coordinates):
// for each row, the pixels whose centres lie inside it or on it.  Used for the
// ring of pens wider than 1 pixel.  Returns false for an empty row.
bool ellipse_row(double l, double t, double r, double b, int64_t y, int64_t& xa, int64_t& xb);

// A stroke of a pen of width w >= 2 along the segment from (ax, ay) to (bx, by):
// a dot at each end (the 1-pixel-pen figure of the ellipse in the w x w box
// whose corner is the end point less w/2) and between them the parallelogram
// whose sides run through the end points offset by the pen's half width
// across the segment, rounded to whole pixels (the offset pointing right rounds
// away from zero, the other to nearest; an exact half is rounded as such, so
// a band of odd width w along an axis is w pixels wide everywhere), filled
// as a polygon.  segment_rows
// calls row(y, x0, x1) once for each row y in [wy0, wy1) with pixels [x0, x1)
// (cut to [wx0, wx1); at most three disjoint spans per row, increasing x).
template <class Row>
void segment_rows(int64_t ax, int64_t ay, int64_t bx, int64_t by, int w, int wx0, int wy0, int wx1, int wy1, Row row);
// The same into a span set (its window), for chains of segments.
void wide_segment(SpanSet& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int w);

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

namespace detail {

// One polygon edge stepped row by row: x is the first pixel at or right of its
// crossing with the current row (ceil of the crossing), kept exactly as
// crossing = x - r / dy with 0 <= r < dy.
struct EdgeStep {
    int64_t yb = 0;         // the rows of the edge end before yb
    int64_t x = 0, r = 0;
    int64_t dy = 1, sq = 0, sr = 0;  // per row: x += sq, r -= sr (with borrow)
    int dir = 0;            // +1 running down, -1 running up
    // The edge from (xa, ya) to (xb, yb) with ya < yb, on row y (ya <= y < yb).
    void start(int64_t xa, int64_t ya, int64_t xb, int64_t ybb, int64_t y) {
        yb = ybb;
        dy = ybb - ya;
        const int64_t dx = xb - xa;
        sq = dx / dy;
        if (dx % dy < 0) --sq;  // floor
        sr = dx - sq * dy;
        int64_t num;
        if (!__builtin_mul_overflow(y - ya, dx, &num)) {
            int64_t q = num / dy;
            if (num % dy > 0) ++q;  // ceil
            x = xa + q;
            r = q * dy - num;
            return;
        }
        const __int128 wide = static_cast<__int128>(y - ya) * dx;
        const __int128 q = ceil_div(wide, dy);
        x = xa + static_cast<int64_t>(q);
        r = static_cast<int64_t>(q * dy - wide);
    }
    void step() {
        x += sq;
        r -= sr;
        if (r < 0) {
            r += dy;
            ++x;
        }
    }
};

// The edges of a polygon that cross rows of [wy0, wy1), each started on its
// first row in the window, in order of that row (the `top` of each).
void polygon_edges(const int64_t* xy, int n, int wy0, int wy1, std::vector<EdgeStep>& edges,
                   std::vector<int64_t>& tops);

// The rows of the dot of a pen of width w (2 <= w <= 256), relative to the dot box's corner:
// row j (0 <= j < w) holds pixels [x0, x1) of that row.
const std::vector<Span>& make_pen_dot(int w);
// Row j of the dot of a pen of width w (see make_pen_dot): from a table for
// the widths pens have, worked out row by row for wider ones.
struct PenDot {
    int w = 0;
    const std::vector<Span>* rows = nullptr;
    explicit PenDot(int width) : w(width) {
        static int last_w = 0;
        static const std::vector<Span>* last = nullptr;
        if (w > 256) return;
        if (w != last_w) {  // pens of one width follow one another
            last = &make_pen_dot(w);
            last_w = w;
        }
        rows = last;
    }
    Span row(int64_t j) const {
        if (rows) return (*rows)[static_cast<size_t>(j)];
        int64_t xa, xb;
        if (!ellipse_span(0, 0, w, w, j, xa, xb)) return Span{0, 0};
        return Span{static_cast<int>(xa), static_cast<int>(xb + 1)};
    }
};

// The offset across a segment of a wide pen, rounded as the pen rounds it.
void pen_offset(double cx, double cy, int64_t& ox, int64_t& oy);

}  // namespace detail

template <class SpanFn>
void polygon_spans(const int64_t* xy, int n, bool winding, int wx0, int wy0, int wx1, int wy1, SpanFn span) {
    if (n < 3 || wx0 >= wx1 || wy0 >= wy1) return;
    static std::vector<detail::EdgeStep> edges, act;  // all edges; the active ones, by value
    static std::vector<int64_t> tops;
    detail::polygon_edges(xy, n, wy0, wy1, edges, tops);
    if (edges.empty()) return;
    act.clear();
    size_t next = 0;
    int64_t y = tops[0];
    while (y < wy1) {
        while (next < edges.size() && tops[next] == y) {
            // Insert in order of x, so the list stays sorted.
            act.push_back(edges[next++]);
            for (size_t k = act.size() - 1; k > 0 && act[k - 1].x > act[k].x; --k) std::swap(act[k - 1], act[k]);
        }
        if (act.empty()) {
            if (next == edges.size()) break;
            y = tops[next];
            continue;
        }
        const int yi = static_cast<int>(y);
        auto emit = [&](int64_t a, int64_t b) {
            if (a < wx0) a = wx0;
            if (b > wx1) b = wx1;
            if (a < b) span(yi, static_cast<int>(a), static_cast<int>(b));
        };
        const size_t na = act.size();
        if (!winding) {
            for (size_t k = 0; k + 1 < na; k += 2) emit(act[k].x, act[k + 1].x);
        } else {
            int wn = 0;
            for (size_t k = 0; k + 1 < na; ++k) {
                wn += act[k].dir;
                if (wn != 0) emit(act[k].x, act[k + 1].x);
            }
        }
        // Next row: drop the edges that end, step the rest; they stay sorted
        // unless two cross, which is rare.
        ++y;
        size_t m = 0;
        bool sorted = true;
        for (size_t k = 0; k < na; ++k) {
            if (act[k].yb <= y) continue;
            if (m != k) act[m] = act[k];
            act[m].step();
            if (m > 0 && act[m - 1].x > act[m].x) sorted = false;
            ++m;
        }
        act.resize(m);
        if (!sorted)
            for (size_t k = 1; k < m; ++k)
                for (size_t j = k; j > 0 && act[j - 1].x > act[j].x; --j) std::swap(act[j - 1], act[j]);
    }
}

template <class Row>
void segment_rows(int64_t ax, int64_t ay, int64_t bx, int64_t by, int w, int wx0, int wy0, int wx1, int wy1, Row row) {
    if (w < 2 || wx0 >= wx1 || wy0 >= wy1) return;
    const detail::PenDot dot(w);
    const int64_t h = w / 2;
    const int64_t dax = ax - h, day = ay - h, dbx = bx - h, dby = by - h;  // dot box corners
    if (ax == bx && ay == by) {
        // A dot alone.
        const int64_t ya = std::max<int64_t>(day, wy0), yb = std::min<int64_t>(day + w, wy1);
        for (int64_t y = ya; y < yb; ++y) {
            const Span s = dot.row(y - day);
            const int64_t a = std::max<int64_t>(dax + s.x0, wx0), b = std::min<int64_t>(dax + s.x1, wx1);
            if (a < b) row(static_cast<int>(y), static_cast<int>(a), static_cast<int>(b));
        }
        return;
    }
    int64_t ylo = std::min(day, dby), yhi = std::max(day, dby) + w;       // rows [ylo, yhi)
    // The body: corners a + o1, b + o1, b + o2, a + o2.
    const bool body = ax != bx || ay != by;
    detail::EdgeStep e[4];
    int64_t etop[4];
    int ne = 0;
    if (body) {
        const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
        // The half width across the segment, w d / (2 |d|), divided last, so
        // that along an axis it is exactly w / 2 (a factor w / (2 |d|) taken
        // first is rounded, and 3.5 could come out as 3.4999999999999996).
        const double len2 = 2 * std::sqrt(dx * dx + dy * dy), ww = w;
        const double ox = -dy * ww / len2, oy = dx * ww / len2;
        int64_t o1x, o1y, o2x, o2y;
        detail::pen_offset(ox, oy, o1x, o1y);
        detail::pen_offset(-ox, -oy, o2x, o2y);
        const int64_t cx[4] = {ax + o1x, bx + o1x, bx + o2x, ax + o2x};
        const int64_t cy[4] = {ay + o1y, by + o1y, by + o2y, ay + o2y};
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) & 3;
            int64_t x0 = cx[i], y0 = cy[i], x1 = cx[j], y1 = cy[j];
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            ylo = std::min(ylo, y0);
            yhi = std::max(yhi, y1);
            etop[ne] = std::max<int64_t>(y0, wy0);
            if (etop[ne] >= y1) continue;  // wholly above the window
            e[ne].start(x0, y0, x1, y1, etop[ne]);
            ++ne;
        }
    }
    const int64_t y0 = std::max<int64_t>(ylo, wy0), y1 = std::min<int64_t>(yhi, wy1);
    for (int64_t y = y0; y < y1; ++y) {
        int64_t sp[3][2];
        int ns = 0;
        auto dot_row = [&](int64_t cxl, int64_t cyt) {
            const int64_t j = y - cyt;
            if (j < 0 || j >= w) return;
            const Span s = dot.row(j);
            sp[ns][0] = cxl + s.x0;
            sp[ns][1] = cxl + s.x1;
            ++ns;
        };
        dot_row(dax, day);
        if (body) {
            dot_row(dbx, dby);
            // A convex body: the least and the greatest crossing of this row.
            int64_t lo = INT64_MAX, hi = INT64_MIN;
            for (int i = 0; i < ne; ++i) {
                if (y < etop[i] || y >= e[i].yb) continue;
                lo = std::min(lo, e[i].x);
                hi = std::max(hi, e[i].x);
                if (y + 1 < e[i].yb) e[i].step();
            }
            if (lo < hi) {
                sp[ns][0] = lo;
                sp[ns][1] = hi;
                ++ns;
            }
        }
        if (ns == 0) continue;
        // Merge the (at most three) spans and cut them to the window.
        for (int i = 1; i < ns; ++i)
            for (int j = i; j > 0 && sp[j - 1][0] > sp[j][0]; --j) {
                std::swap(sp[j - 1][0], sp[j][0]);
                std::swap(sp[j - 1][1], sp[j][1]);
            }
        int64_t a = sp[0][0], b = sp[0][1];
        for (int i = 1; i <= ns; ++i) {
            if (i < ns && sp[i][0] <= b) {
                b = std::max(b, sp[i][1]);
                continue;
            }
            const int64_t ca = std::max<int64_t>(a, wx0), cb = std::min<int64_t>(b, wx1);
            if (ca < cb) row(static_cast<int>(y), static_cast<int>(ca), static_cast<int>(cb));
            if (i < ns) {
                a = sp[i][0];
                b = sp[i][1];
            }
        }
    }
}

}  // namespace raster
}  // namespace layer
