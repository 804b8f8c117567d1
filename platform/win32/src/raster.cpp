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

void SpanSet::add_real(int64_t y, double lo, double hi) {
    if (!(lo <= hi)) return;  // also refuses NaN
    // Cut to the window before converting, so no double outside int range is cast.
    lo = std::max(lo, static_cast<double>(x0) - 1.0);
    hi = std::min(hi, static_cast<double>(x1) + 1.0);
    if (!(lo <= hi)) return;
    add(y, static_cast<int64_t>(std::ceil(lo)), static_cast<int64_t>(std::floor(hi)) + 1);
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

inline void xor_pixels(uint32_t* p, size_t n, uint32_t c, uint32_t invert) {
    const Quad v = {c ^ invert, c ^ invert, c ^ invert, c ^ invert};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Quad q;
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
    case R2_COPYPEN: fill_pixels(p, n, color); return;
    case R2_XORPEN: xor_pixels(p, n, color, 0); return;
    case R2_NOTXORPEN: xor_pixels(p, n, color, 0xffffffu); return;  // ~(p ^ d) in 24 bits
    case R2_NOP: return;
    default: for (size_t i = 0; i < n; ++i) p[i] = rop2(op, color, p[i]); return;
    }
}

void clip_span(const Canvas& c, const Clip& clip, int y, int x0, int x1, int op, uint32_t color) {
    if (y < clip.bounds.top || y >= clip.bounds.bottom) return;
    if (clip.simple()) {
        apply_span(c, y, std::max<int>(x0, clip.bounds.left), std::min<int>(x1, clip.bounds.right), op, color);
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

void capsule(SpanSet& s, int64_t ax, int64_t ay, int64_t bx, int64_t by, int w) {
    if (w < 1) w = 1;
    const double r = w / 2.0;
    const double c = (w % 2 == 0) ? 0.5 : 0.0;
    // Pixel (px, py) is in when (px + c, py + c) is closer than r to AB, that
    // is when (px, py) is closer than r to AB shifted by -c.
    const double axd = static_cast<double>(ax) - c, ayd = static_cast<double>(ay) - c;
    const double bxd = static_cast<double>(bx) - c, byd = static_cast<double>(by) - c;
    const double ex = bxd - axd, ey = byd - ayd;
    const double len = std::sqrt(ex * ex + ey * ey);
    const double ux = len > 0 ? ex / len : 0, uy = len > 0 ? ey / len : 0;
    double ylo = std::max(std::min(ayd, byd) - r, static_cast<double>(s.y0) - 1.0);
    double yhi = std::min(std::max(ayd, byd) + r, static_cast<double>(s.y1) + 1.0);
    if (!(ylo <= yhi)) return;
    int64_t ya = static_cast<int64_t>(std::floor(ylo)), yb = static_cast<int64_t>(std::ceil(yhi));
    for (int64_t py = ya; py <= yb; ++py) {
        if (!s.row_in(py)) continue;
        const double y = static_cast<double>(py);
        double lo = INFINITY, hi = -INFINITY;
        auto disc = [&](double cx, double cy) {
            double d = y - cy;
            double q = r * r - d * d;
            if (q <= 0) return;
            double h = std::sqrt(q);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(axd, ayd);
        disc(bxd, byd);
        if (len > 0) {
            // Band: |(P - A) x u| < r and 0 <= (P - A) . u <= len, linear in x.
            double a = -INFINITY, b = INFINITY;
            bool ok = true;
            auto half = [&](double k, double m, double lim_lo, double lim_hi) {
                // lim_lo < k x + m < lim_hi
                if (k == 0) {
                    if (!(m > lim_lo && m < lim_hi)) ok = false;
                    return;
                }
                double p = (lim_lo - m) / k, q = (lim_hi - m) / k;
                if (p > q) std::swap(p, q);
                a = std::max(a, p);
                b = std::min(b, q);
            };
            const double dy = y - ayd;
            // cross = (x - ax) uy - dy ux ; dot = (x - ax) ux + dy uy
            half(uy, -axd * uy - dy * ux, -r, r);
            half(ux, -axd * ux + dy * uy, -1e-9, len + 1e-9);
            if (ok && a < b) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
            }
        }
        if (lo < hi) {
            // Open interval (lo, hi): px from floor(lo) + 1 to ceil(hi) - 1.
            double l2 = std::floor(lo) + 1, h2 = std::ceil(hi) - 1;
            s.add_real(py, l2, h2);
        }
    }
}

void polygon_fill(SpanSet& s, const int64_t* xy, int n, bool winding) {
    if (n < 3) return;
    struct Edge {
        int64_t ya, yb;  // rows whose centre lies between the ends
        double x0, y0, slope;
        int dir;
    };
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        int64_t xa = xy[2 * i], ya = xy[2 * i + 1], xb = xy[2 * j], yb = xy[2 * j + 1];
        if (ya == yb) continue;
        int dir = yb > ya ? 1 : -1;
        if (ya > yb) { std::swap(xa, xb); std::swap(ya, yb); }
        // Rows py with ya <= py + 0.5 < yb: py from ya to yb - 1.
        Edge e{ya, yb - 1, static_cast<double>(xa), static_cast<double>(ya),
               static_cast<double>(xb - xa) / static_cast<double>(yb - ya), dir};
        if (e.yb < s.y0 || e.ya >= s.y1) {
            // Outside the rows, but a WINDING or ALTERNATE count needs only the
            // edges that cross a row, so this one can go.
            continue;
        }
        edges.push_back(e);
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.ya < b.ya; });
    int64_t ystart = std::max<int64_t>(s.y0, edges.front().ya);
    int64_t yend = s.y1 - 1;
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> xs;
    size_t next = 0;
    for (int64_t py = ystart; py <= yend; ++py) {
        while (next < edges.size() && edges[next].ya <= py) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Edge* e) { return e->yb < py; }),
                     active.end());
        if (active.empty()) {
            if (next == edges.size()) break;
            py = std::max(py, edges[next].ya - 1);
            continue;
        }
        xs.clear();
        const double yc = static_cast<double>(py) + 0.5;
        for (const Edge* e : active) xs.push_back({e->x0 + (yc - e->y0) * e->slope, e->dir});
        std::sort(xs.begin(), xs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Pixels with centre in [xa, xb): px from ceil(xa - 0.5) to ceil(xb - 0.5) - 1.
        auto emit = [&](double xa, double xb) {
            s.add_real(py, std::ceil(xa - 0.5), std::ceil(xb - 0.5) - 1);
        };
        if (!winding) {
            for (size_t k = 0; k + 1 < xs.size(); k += 2) emit(xs[k].first, xs[k + 1].first);
        } else {
            int wnum = 0;
            for (size_t k = 0; k + 1 < xs.size(); ++k) {
                wnum += xs[k].second;
                if (wnum != 0) emit(xs[k].first, xs[k + 1].first);
            }
        }
    }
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
