// raster.cpp - spans, clipping, raster operations and the scan conversion of
// strokes, polygons and ellipses.  See raster.h for the conventions.
#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace layer {

void Surface::resize(int nw, int nh, bool keep) {
    if (nw < 0) nw = 0;
    if (nh < 0) nh = 0;
    std::vector<uint32_t> n(static_cast<size_t>(nw) * static_cast<size_t>(nh), 0u);
    if (keep) {
        int cw = std::min(w, nw), ch = std::min(h, nh);
        for (int y = 0; y < ch; ++y)
            std::copy(row(y), row(y) + cw, n.data() + static_cast<size_t>(y) * static_cast<size_t>(nw));
    }
    px.swap(n);
    w = nw;
    h = nh;
    touch();
}

namespace raster {

// SpanSet ----------------------------------------------------------------------

void SpanSet::reset(int wy0, int wy1, int wx0, int wx1) {
    if (wy1 < wy0) wy1 = wy0;
    if (wx1 < wx0) wx1 = wx0;
    // Only the rows written since the last reset need clearing.
    for (int y = ty0; y < ty1; ++y) rows_[static_cast<size_t>(y - y0)].clear();
    size_t n = static_cast<size_t>(wy1 - wy0);
    if (rows_.size() < n) rows_.resize(n);
    y0 = wy0;
    y1 = wy1;
    x0 = wx0;
    x1 = wx1;
    ty0 = ty1 = wy0;
}

void SpanSet::add(int64_t y, int64_t a, int64_t b) {
    if (y < y0 || y >= y1) return;
    if (a < x0) a = x0;
    if (b > x1) b = x1;
    if (a >= b) return;
    const int yi = static_cast<int>(y);
    if (ty0 == ty1) {
        ty0 = yi;
        ty1 = yi + 1;
    } else {
        ty0 = std::min(ty0, yi);
        ty1 = std::max(ty1, yi + 1);
    }
    rows_[static_cast<size_t>(y - y0)].push_back(Span{static_cast<int>(a), static_cast<int>(b)});
}

void SpanSet::add_joined(int64_t y, int64_t a, int64_t b) {
    if (y < y0 || y >= y1) return;
    std::vector<Span>& r = rows_[static_cast<size_t>(y - y0)];
    if (!r.empty()) {
        Span& last = r.back();
        if (a < x0) a = x0;
        if (b > x1) b = x1;
        if (a >= b) return;
        if (a <= last.x1 && b >= last.x0) {
            last.x0 = std::min(last.x0, static_cast<int>(a));
            last.x1 = std::max(last.x1, static_cast<int>(b));
            return;
        }
    }
    add(y, a, b);
}

void SpanSet::normalize() {
    for (int y = ty0; y < ty1; ++y) {
        std::vector<Span>& r = rows_[static_cast<size_t>(y - y0)];
        if (r.size() < 2) continue;
        std::sort(r.begin(), r.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        size_t k = 0;
        for (size_t i = 1; i < r.size(); ++i) {
            if (r[i].x0 <= r[k].x1) r[k].x1 = std::max(r[k].x1, r[i].x1);
            else r[++k] = r[i];
        }
        r.resize(k + 1);
    }
}

// Clip ---------------------------------------------------------------------------

Clip make_clip(const Region& r) {
    Clip c;
    c.rects = &r.rects();
    c.bounds = r.bounds();
    return c;
}

bool Clip::contains(int x, int y) const {
    if (x < bounds.left || x >= bounds.right || y < bounds.top || y >= bounds.bottom) return false;
    if (simple()) return true;
    for (const RECT& r : *rects) {
        if (r.top > y) break;
        if (y < r.bottom && x >= r.left && x < r.right) return true;
    }
    return false;
}

// Writing pixels ------------------------------------------------------------------

namespace {

inline void xor_pixels(uint32_t* p, size_t n, uint32_t c, uint32_t invert) {
    const detail::Quad v = {c ^ invert, c ^ invert, c ^ invert, c ^ invert};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        detail::Quad q;
        std::memcpy(&q, p + i, 16);
        q ^= v;
        std::memcpy(p + i, &q, 16);
    }
    for (; i < n; ++i) p[i] ^= c ^ invert;
}

}  // namespace

void apply_span(const Canvas& c, int y, int x0, int x1, int op, uint32_t color) {
    if (x0 >= x1) return;
    uint32_t* p = c.row(y) + x0;
    size_t n = static_cast<size_t>(x1 - x0);
    switch (op) {
    case R2_COPYPEN: detail::fill_pixels(p, n, color); return;
    case R2_XORPEN: xor_pixels(p, n, color, 0); return;
    case R2_NOTXORPEN: xor_pixels(p, n, color, 0xffffffu); return;  // ~(p ^ d) in 24 bits
    case R2_NOP: return;
    default: for (size_t i = 0; i < n; ++i) p[i] = rop2(op, color, p[i]); return;
    }
}

void clip_span(const Canvas& c, const Clip& clip, int y, int x0, int x1, int op, uint32_t color) {
    if (y < clip.bounds.top || y >= clip.bounds.bottom) return;
    if (clip.simple()) {
        x0 = std::max<int>(x0, clip.bounds.left);
        x1 = std::min<int>(x1, clip.bounds.right);
        if (x1 - x0 <= 8 && op == R2_COPYPEN) {
            // Short spans (pen dots and steep strokes) straight in.
            uint32_t* p = c.row(y);
            for (int x = x0; x < x1; ++x) p[x] = color;
            return;
        }
        apply_span(c, y, x0, x1, op, color);
        return;
    }
    for (const RECT& r : *clip.rects) {
        if (r.top > y) break;
        if (y >= r.bottom) continue;
        apply_span(c, y, std::max<int>(x0, r.left), std::min<int>(x1, r.right), op, color);
    }
}

void paint(const Canvas& c, const Clip& clip, const SpanSet* stroke, Paint pen, const SpanSet* fill, Paint brush) {
    if (clip.empty()) return;
    static const std::vector<Span> none;
    int ya = INT32_MAX, yb = INT32_MIN;
    if (stroke && stroke->first() < stroke->last()) { ya = std::min(ya, stroke->first()); yb = std::max(yb, stroke->last()); }
    if (fill && fill->first() < fill->last()) { ya = std::min(ya, fill->first()); yb = std::max(yb, fill->last()); }
    for (int y = ya; y < yb; ++y) {
        const std::vector<Span>& s = stroke && stroke->row_in(y) ? stroke->row(y) : none;
        for (const Span& sp : s) clip_span(c, clip, y, sp.x0, sp.x1, pen.op, pen.color);
        if (!fill || !fill->row_in(y)) continue;
        size_t k = 0;
        for (const Span& f : fill->row(y)) {
            int x = f.x0;
            while (x < f.x1) {
                while (k < s.size() && s[k].x1 <= x) ++k;
                if (k == s.size() || s[k].x0 >= f.x1) {
                    clip_span(c, clip, y, x, f.x1, brush.op, brush.color);
                    break;
                }
                if (s[k].x0 > x) clip_span(c, clip, y, x, s[k].x0, brush.op, brush.color);
                x = std::max(x, s[k].x1);
            }
        }
    }
}

// Shapes ---------------------------------------------------------------------------

namespace detail {

void polygon_edges(const int64_t* xy, int n, int wy0, int wy1, std::vector<EdgeStep>& edges,
                   std::vector<int64_t>& tops) {
    edges.clear();
    tops.clear();
    struct Raw {
        int64_t top, xa, ya, xb, yb;
        int dir;
    };
    static std::vector<Raw> raw;
    raw.clear();
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        int64_t xa = xy[2 * i], ya = xy[2 * i + 1], xb = xy[2 * j], yb = xy[2 * j + 1];
        if (ya == yb) continue;  // horizontal edges cross no row
        const int dir = yb > ya ? 1 : -1;
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        // Rows y with ya <= y < yb, cut to the window.
        const int64_t top = std::max<int64_t>(ya, wy0);
        if (top >= yb || top >= wy1) continue;
        raw.push_back(Raw{top, xa, ya, xb, yb, dir});
    }
    std::sort(raw.begin(), raw.end(), [](const Raw& p, const Raw& q) { return p.top < q.top; });
    edges.resize(raw.size());
    tops.resize(raw.size());
    for (size_t k = 0; k < raw.size(); ++k) {
        edges[k].start(raw[k].xa, raw[k].ya, raw[k].xb, raw[k].yb, raw[k].top);
        edges[k].dir = raw[k].dir;
        tops[k] = raw[k].top;
    }
}

const std::vector<Span>& make_pen_dot(int w) {
    static std::vector<Span> cache[257];  // by width; never moved, so callers may keep a pointer
    std::vector<Span>& c = cache[w];
    if (c.empty()) {
        c.assign(static_cast<size_t>(w), Span{0, 0});
        for (int j = 0; j < w; ++j) {
            int64_t xa, xb;
            if (ellipse_span(0, 0, w, w, j, xa, xb))
                c[static_cast<size_t>(j)] = Span{static_cast<int>(xa), static_cast<int>(xb + 1)};
        }
    }
    return c;
}

void pen_offset(double cx, double cy, int64_t& ox, int64_t& oy) {
    // Exact halves and whole numbers across a slanted segment round outward.
    if (cx != 0 && cy != 0) {
        cx += std::copysign(1e-9, cx);
        cy += std::copysign(1e-9, cy);
    }
    if (cx > 0) {
        ox = static_cast<int64_t>(std::ceil(cx));
        oy = static_cast<int64_t>(cy > 0 ? std::ceil(cy) : std::floor(cy));
    } else {
        ox = static_cast<int64_t>(std::floor(cx + 0.5));
        oy = static_cast<int64_t>(std::floor(cy + 0.5));
    }
}

}  // namespace detail

void polygon_fill(SpanSet& s, const int64_t* xy, int n, bool winding) {
    polygon_spans(xy, n, winding, s.x0, s.y0, s.x1, s.y1, [&](int y, int a, int b) { s.add(y, a, b); });
}

void wide_segment(SpanSet& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int w) {
    segment_rows(ax, ay, bx, by, w, s.x0, s.y0, s.x1, s.y1, [&](int y, int a, int b) { s.add(y, a, b); });
}

namespace {

// Whether U (of A's parity, 0 <= U <= A) lies in row V of the ellipse with
// doubled semi-axes A, B (see ellipse_span).  Exact in 128-bit integers while
// the products fit, else in long double.
bool ellipse_in(int64_t A, int64_t B, int64_t U, int64_t V) {
    if (V < 0) V = -V;
    if (U < 0) U = -U;
    if (V == 0 || U == 0) return true;
    if (A < (int64_t{1} << 30) && B < (int64_t{1} << 30)) {
        const __int128 a2 = static_cast<__int128>(A) * A, b2 = static_cast<__int128>(B) * B;
        const __int128 v1 = V - 1, u1 = U - 1;
        if (b2 * (a2 - static_cast<__int128>(U) * U) > a2 * v1 * v1) return true;
        return a2 * (b2 - static_cast<__int128>(V) * V) > b2 * u1 * u1;
    }
    const long double a2 = static_cast<long double>(A) * A, b2 = static_cast<long double>(B) * B;
    const long double u = static_cast<long double>(U), v = static_cast<long double>(V);
    if (b2 * (a2 - u * u) > a2 * (v - 1) * (v - 1)) return true;
    return a2 * (b2 - v * v) > b2 * (u - 1) * (u - 1);
}


// The trace of raster.h in doubled units, from the side point (A, B mod 2)
// up to the top: calls step(U, V) for each point it reaches after the first.
// f is carried from point to point by its differences, in integers of type T
// wide enough for it.
template <class T, class Step>
void ellipse_walk_in(int64_t A, int64_t B, Step step) {
    const T a2 = static_cast<T>(A) * A, b2 = static_cast<T>(B) * B;
    int64_t U = A, V = B & 1;
    T f = b2 * U * U + a2 * V * V - a2 * b2;  // f(U, V)
    for (;;) {
        const T in = -4 * b2 * (U - 1);       // f(U - 2, V) - f(U, V)
        const T up = 4 * a2 * (V + 1);        // f(U, V + 2) - f(U, V)
        const T fd = f + in + up;             // f(U - 2, V + 2)
        if (fd < 0) {
            if (f + up + fd >= 0) {
                U -= 2;
                f = fd;
            } else {
                f += up;
            }
            V += 2;
        } else {
            if (f + in + fd <= 0) {
                V += 2;
                f = fd;
            } else {
                f += in;
            }
            U -= 2;
        }
        if (U < 0 || V > B) break;
        step(U, V);
    }
}

// While A and B stay under 2^15, |f| stays under 2^62 and 64 bits hold the
// sums the walk compares.
template <class Step>
void ellipse_walk(int64_t A, int64_t B, Step step) {
    constexpr int64_t narrow = int64_t{1} << 15;
    if (A < narrow && B < narrow) ellipse_walk_in<int64_t>(A, B, step);
    else ellipse_walk_in<__int128>(A, B, step);
}

// The trace of one box row by row: row j of the quarter (V = B mod 2 + 2 j)
// holds the points U = first[j], first[j] - 2, ..., last[j] (the trace runs
// in along a row, then up or diagonally to the next); rows [0, rows) are
// reached, and first[j] is -1 for the others.
struct Trace {
    int64_t A = -1, B = -1, rows = 0;
    std::vector<int64_t> first, last;
};

// The trace of the box with doubled semi-axes A, B.  The last few boxes
// asked about are kept, since the rows of one ellipse are asked for one by
// one and a picture draws a few ellipses over and over.
const Trace& ellipse_trace(int64_t A, int64_t B) {
    static Trace kept[8];
    static size_t hit = 0, next = 0;
    if (kept[hit].A == A && kept[hit].B == B) return kept[hit];
    for (size_t i = 0; i < 8; ++i)
        if (kept[i].A == A && kept[i].B == B) return kept[hit = i];
    Trace& t = kept[hit = next];
    next = (next + 1) % 8;
    t.A = A;
    t.B = B;
    t.first.assign(static_cast<size_t>(B / 2 + 1), -1);
    t.last.assign(static_cast<size_t>(B / 2 + 1), -1);
    t.first[0] = t.last[0] = A;
    t.rows = 1;
    ellipse_walk(A, B, [&](int64_t U, int64_t V) {
        const size_t j = static_cast<size_t>((V - (B & 1)) / 2);
        if (t.first[j] < 0) {
            t.first[j] = U;
            t.rows = static_cast<int64_t>(j) + 1;
        }
        t.last[j] = U;
    });
    return t;
}

// The closed polygon through the points the trace of the box [l, r) x [t, b)
// reaches, in the order of ellipse_trace_points, as runs of equal unit steps:
// calls run(x, y, dx, dy, n) for the n steps (dx, dy) from (x, y) to
// (x + n dx, y + n dy), the first from the side point, the last back to it.
// Each row of the trace gives a run along it (none when it holds one point)
// and a step to the next; steps of one direction in a row are joined.
template <class Run>
void ellipse_runs(int64_t l, int64_t t, int64_t r, int64_t b, Run run) {
    const int64_t A = r - l - 1, B = b - t - 1;
    const Trace& tr = ellipse_trace(A, B);
    const int64_t x0 = l + A, y0 = t + (B + (B & 1)) / 2;  // the side point (the lower one)
    int64_t cx = x0, cy = y0;              // where the polygon has got to
    int64_t rx = cx, ry = cy, rdx = 0, rdy = 0, rn = 0;  // the run it is on
    auto to = [&](int64_t x, int64_t y) {
        int64_t dx = x - cx, dy = y - cy, n = 1;
        if (dx == 0 && dy == 0) return;
        if (dy == 0) {
            n = dx < 0 ? -dx : dx;
            dx = dx < 0 ? -1 : 1;
        }
        if (dx == rdx && dy == rdy) {
            rn += n;
        } else {
            if (rn) run(rx, ry, rdx, rdy, rn);
            rx = cx, ry = cy, rdx = dx, rdy = dy, rn = n;
        }
        cx = x;
        cy = y;
    };
    // the point U, V of the quarter (sx, sy) on the screen
    auto at = [&](int sx, int sy, int64_t U, int64_t V) { to(l + (A + sx * U) / 2, t + (B + sy * V) / 2); };
    const int64_t V0 = B & 1, rows = tr.rows;
    // lower right from the side point, lower left back to the side, upper
    // left from the side point and upper right back to it
    for (int64_t j = 0; j < rows; ++j) {
        at(1, 1, tr.first[static_cast<size_t>(j)], V0 + 2 * j);
        at(1, 1, tr.last[static_cast<size_t>(j)], V0 + 2 * j);
    }
    for (int64_t j = rows; j-- > 0;) {
        at(-1, 1, tr.last[static_cast<size_t>(j)], V0 + 2 * j);
        at(-1, 1, tr.first[static_cast<size_t>(j)], V0 + 2 * j);
    }
    for (int64_t j = 0; j < rows; ++j) {
        at(-1, -1, tr.first[static_cast<size_t>(j)], V0 + 2 * j);
        at(-1, -1, tr.last[static_cast<size_t>(j)], V0 + 2 * j);
    }
    for (int64_t j = rows; j-- > 0;) {
        at(1, -1, tr.last[static_cast<size_t>(j)], V0 + 2 * j);
        at(1, -1, tr.first[static_cast<size_t>(j)], V0 + 2 * j);
    }
    to(x0, y0);
    if (rn) run(rx, ry, rdx, rdy, rn);
}

// Boxes up to this width plus height are traced; larger ones (beyond any
// window) take the per-pixel rule of raster.h, the same figure to a pixel.
constexpr int64_t kTracedBox = int64_t{1} << 18;

}  // namespace

bool ellipse_span(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y, int64_t& xa, int64_t& xb) {
    if (r - l < 1 || b - t < 1 || y < t || y >= b) return false;
    const int64_t w = r - l, h = b - t;
    if (w < 3 || h < 3) {
        if (w == 1 && h == 1) return false;
        xa = l;
        xb = r - 1;
        return true;
    }
    const int64_t A = w - 1, B = h - 1, V = 2 * (y - t) - B;
    int64_t U;
    if (w + h <= kTracedBox) {
        U = ellipse_trace(A, B).first[static_cast<size_t>(((V < 0 ? -V : V) - (B & 1)) / 2)];
    } else {
        // The widest U of A's parity in [0, A] inside row V: both conditions
        // shrink as |U| grows.  Start from the real estimate and correct it exactly.
        const long double a = static_cast<long double>(A), bb = static_cast<long double>(B);
        const long double v = static_cast<long double>(V < 0 ? -V : V);
        long double est = a * std::sqrt(std::max(0.0L, 1 - (v / bb) * (v / bb))) + 1;
        if (v >= 1) est = std::max(est, a * std::sqrt(std::max(0.0L, 1 - ((v - 1) / bb) * ((v - 1) / bb))));
        U = est >= a ? A : static_cast<int64_t>(est);
        if (((U ^ A) & 1) != 0) --U;  // U has A's parity
        if (U > A) U = A;
        while (U + 2 <= A && ellipse_in(A, B, U + 2, V)) U += 2;
        while (U >= 0 && !ellipse_in(A, B, U, V)) U -= 2;
    }
    if (U < 0) return false;
    xa = l + (A - U) / 2;
    xb = l + (A + U) / 2;
    return true;
}

void ellipse_trace_points(int64_t l, int64_t t, int64_t r, int64_t b, std::vector<int64_t>& xy) {
    xy.clear();
    const int64_t A = r - l - 1, B = b - t - 1;
    if (A < 2 || B < 2 || (r - l) + (b - t) > kTracedBox) return;
    ellipse_runs(l, t, r, b, [&](int64_t x, int64_t y, int64_t dx, int64_t dy, int64_t n) {
        for (int64_t k = 0; k < n; ++k) {
            xy.push_back(x + k * dx);
            xy.push_back(y + k * dy);
        }
    });
}

namespace {

// One row of pixels [x0, x1) at y.
struct RowSpan {
    int y, x0, x1;
};

// The stroke of a pen of width w (2 <= w <= 256) along the unit step from
// (0, 0) to (dx, dy), row by row from the top.
const std::vector<RowSpan>& unit_step(int w, int dx, int dy) {
    static std::vector<RowSpan> kept[257][9];
    std::vector<RowSpan>& s = kept[w][(dy + 1) * 3 + dx + 1];
    if (s.empty())
        segment_rows(0, 0, dx, dy, w, -2 * w, -2 * w, 2 * w, 2 * w,
                     [&](int y, int a, int e) { s.push_back(RowSpan{y, a, e}); });
    return s;
}

}  // namespace

void ellipse_wide(SpanSet* stroke, SpanSet* fill, int64_t l, int64_t t, int64_t r, int64_t b, int w) {
    const int64_t A = r - l - 1, B = b - t - 1;
    if (A < 2 || B < 2 || (r - l) + (b - t) > kTracedBox || w < 2 || w > 256 || (!stroke && !fill)) return;
    const SpanSet& win = stroke ? *stroke : *fill;
    // The polygon runs down the figure's right side and up its left, so each
    // row is crossed twice, by a step down from it and a step up to it: their
    // upper ends are the ends of the row's inside.  For the rows [cy0, cy1) of
    // both box and window, cross[y - cy0] keeps the least and the greatest x.
    const int64_t cy0 = std::max<int64_t>(t, win.y0), cy1 = std::max(cy0, std::min<int64_t>(b, win.y1));
    static std::vector<std::pair<int64_t, int64_t>> cross;
    if (fill) cross.assign(static_cast<size_t>(cy1 - cy0), {INT64_MAX, INT64_MIN});
    // The strokes of the unit steps, worked out before the trace is walked
    // (working one out looks up the trace of the pen's dot, which could drop
    // the one being walked from the traces kept).
    const std::vector<RowSpan>* steps[9] = {};
    for (int d = 0; d < 9; ++d)
        if (d != 4) steps[d] = &unit_step(w, d % 3 - 1, d / 3 - 1);
    ellipse_runs(l, t, r, b, [&](int64_t x, int64_t y, int64_t dx, int64_t dy, int64_t n) {
        if (fill && dy != 0) {
            // the upper ends: points 0 to n - 1 of a run down, 1 to n of a run up
            const int64_t k0 = dy > 0 ? std::max<int64_t>(0, cy0 - y) : std::max<int64_t>(1, y - cy1 + 1);
            const int64_t k1 = dy > 0 ? std::min<int64_t>(n, cy1 - y) : std::min<int64_t>(n + 1, y - cy0 + 1);
            for (int64_t k = k0; k < k1; ++k) {
                std::pair<int64_t, int64_t>& c = cross[static_cast<size_t>(y + k * dy - cy0)];
                c.first = std::min(c.first, x + k * dx);
                c.second = std::max(c.second, x + k * dx);
            }
        }
        if (!stroke) return;
        const std::vector<RowSpan>& step = *steps[(dy + 1) * 3 + dx + 1];
        if (dy == 0) {
            // n steps along the row: each row of one step's stroke, drawn out
            const int64_t grow = n - 1;
            for (const RowSpan& s : step)
                stroke->add_joined(y + s.y, x + s.x0 - (dx < 0 ? grow : 0), x + s.x1 + (dx > 0 ? grow : 0));
            return;
        }
        // the steps whose stroke reaches a row of the window
        const int64_t top = step.front().y, bottom = step.back().y;
        int64_t k0 = 0, k1 = n;  // [k0, k1)
        if (dy > 0) {
            k0 = std::max<int64_t>(k0, win.y0 - bottom - y);
            k1 = std::min<int64_t>(k1, win.y1 - top - y);
        } else {
            k0 = std::max<int64_t>(k0, y + top - win.y1 + 1);
            k1 = std::min<int64_t>(k1, y + bottom - win.y0 + 1);
        }
        for (int64_t k = k0; k < k1; ++k)
            for (const RowSpan& s : step) stroke->add_joined(y + k * dy + s.y, x + k * dx + s.x0, x + k * dx + s.x1);
    });
    if (!fill) return;
    for (size_t i = 0; i < cross.size(); ++i)
        if (cross[i].first < cross[i].second) fill->add(cy0 + static_cast<int64_t>(i), cross[i].first, cross[i].second);
}

void ellipse_arc_points(int64_t l, int64_t t, int64_t r, int64_t b, std::vector<int64_t>& xy) {
    xy.clear();
    const int64_t A = r - l - 1, B = b - t - 1;
    if (A < 0 || B < 0 || (r - l) + (b - t) > kTracedBox) return;
    // The upper right quarter from the side point to the top, then the other
    // three mirrored from it (x to l + r - 1 - x, y to t + b - 1 - y): the
    // upper left back to the side, the lower left to the bottom and the
    // lower right back to the side.
    xy.push_back(l + A);
    xy.push_back(t + (B - (B & 1)) / 2);
    ellipse_walk(A, B, [&](int64_t U, int64_t V) {
        xy.push_back(l + (A + U) / 2);
        xy.push_back(t + (B - V) / 2);
    });
    const size_t n = xy.size() / 2;
    const int64_t mx = l + r - 1, my = t + b - 1;
    xy.resize(8 * n);
    int64_t* p = xy.data() + 2 * n;
    auto put = [&](int64_t x, int64_t y) {
        *p++ = x;
        *p++ = y;
    };
    for (size_t i = n; i-- > 0;) put(mx - xy[2 * i], xy[2 * i + 1]);
    for (size_t i = 0; i < n; ++i) put(mx - xy[2 * i], my - xy[2 * i + 1]);
    for (size_t i = n; i-- > 0;) put(xy[2 * i], my - xy[2 * i + 1]);
}

bool ellipse_fill_span(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y, int64_t& xa, int64_t& xb) {
    if (r - l >= 3 && b - t >= 3) return ellipse_span(l, t, r, b, y, xa, xb);
    if (r - l < 2 || b - t < 2 || y < t || y >= b - 1) return false;
    xa = l;
    xb = r - 2;
    return true;
}

bool ellipse_row(double l, double t, double r, double b, int64_t y, int64_t& xa, int64_t& xb) {
    const double A = (r - l) / 2, B = (b - t) / 2;
    if (A <= 0 || B <= 0) return false;
    const double cx = (l + r) / 2, cy = (t + b) / 2;
    const double v = (static_cast<double>(y) + 0.5 - cy) / B;
    if (!(v * v <= 1)) return false;
    const double hw = A * std::sqrt(1 - v * v);
    double lo = std::ceil(cx - hw - 0.5), hi = std::floor(cx + hw - 0.5);
    if (!(lo <= hi)) return false;
    // Callers cut the result to their window; keep it inside int64 safely.
    lo = std::max(lo, -9.0e18);
    hi = std::min(hi, 9.0e18);
    xa = static_cast<int64_t>(lo);
    xb = static_cast<int64_t>(hi);
    return true;
}

}  // namespace raster
}  // namespace layer
