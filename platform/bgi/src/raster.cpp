// raster.cpp - the primitives on the active page, in absolute pixels.
//
// Every primitive first cuts its work down to the clipping rectangle and only
// then scans, so coordinates and radii anywhere in the int range cost no more
// than the pixels that can change.  Sums run in 64 bits (128 where a product
// of two coordinates is formed), so nothing overflows.
#include <algorithm>
#include <cmath>

#include "bgi.h"

namespace bgi {

void plot(int64_t x, int64_t y, int color, int mode) {
    Rect c = clip_rect();
    if (x < c.l || x > c.r || y < c.t || y > c.b) return;
    uint8_t& p = active_page()[static_cast<size_t>(y) * g.width + static_cast<size_t>(x)];
    p = static_cast<uint8_t>(mode == 1 ? (p ^ color) & 15 : color & 15);
    touch_active();
}

void fill_rect(int64_t l, int64_t t, int64_t r, int64_t b, int color) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    Rect c = clip_rect();
    l = std::max<int64_t>(l, c.l);
    r = std::min<int64_t>(r, c.r);
    t = std::max<int64_t>(t, c.t);
    b = std::min<int64_t>(b, c.b);
    if (l > r || t > b) return;
    uint8_t* pg = active_page();
    for (int64_t y = t; y <= b; y++)
        std::fill(pg + y * g.width + l, pg + y * g.width + r + 1, static_cast<uint8_t>(color & 15));
    touch_active();
}

// The line from (x0, y0) to (x1, y1): along its major axis one pixel per step,
// and at step i the minor coordinate moves by floor((2 i d + n) / (2 n)) where
// n and d are the major and minor extents (the nearest pixel, halves upward).
// Only the steps whose pixels fall inside the clipping rectangle are visited.
void thin_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int color, int mode) {
    Rect c = clip_rect();
    if (c.l > c.r || c.t > c.b) return;
    bool xmajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Work in (major, minor) coordinates.
    int64_t a0 = xmajor ? x0 : y0, a1 = xmajor ? x1 : y1;
    int64_t b0 = xmajor ? y0 : x0, b1 = xmajor ? y1 : x1;
    int64_t alo = xmajor ? c.l : c.t, ahi = xmajor ? c.r : c.b;
    int64_t blo = xmajor ? c.t : c.l, bhi = xmajor ? c.b : c.r;
    int64_t n = std::llabs(a1 - a0), d = std::llabs(b1 - b0);
    int sa = a1 >= a0 ? 1 : -1, sb = b1 >= b0 ? 1 : -1;
    auto off = [&](int64_t i) -> int64_t {
        if (n == 0) return 0;
        __int128 num = static_cast<__int128>(2) * i * d + n;
        return static_cast<int64_t>(num / (static_cast<__int128>(2) * n));
    };
    // Steps whose major coordinate is inside.
    int64_t lo, hi;
    if (sa > 0) { lo = std::max<int64_t>(0, alo - a0); hi = std::min<int64_t>(n, ahi - a0); }
    else        { lo = std::max<int64_t>(0, a0 - ahi); hi = std::min<int64_t>(n, a0 - alo); }
    if (lo > hi) return;
    // The minor offset grows with i: keep the steps where it lies in [A, B].
    int64_t A = sb > 0 ? blo - b0 : b0 - bhi;
    int64_t B = sb > 0 ? bhi - b0 : b0 - blo;
    if (A > B) return;
    int64_t first = lo, last = hi;
    // Both ends inside across the major axis: so is every step between.
    bool inside = std::min(b0, b1) >= blo && std::max(b0, b1) <= bhi;
    if (!inside) {   // first step with off >= A
        int64_t l = lo, h = hi + 1;
        while (l < h) { int64_t m = l + (h - l) / 2; if (off(m) >= A) h = m; else l = m + 1; }
        first = l;
    }
    if (!inside) {   // last step with off <= B
        int64_t l = lo - 1, h = hi;
        while (l < h) { int64_t m = h - (h - l) / 2; if (off(m) <= B) l = m; else h = m - 1; }
        last = l;
    }
    if (first > last) return;
    uint8_t* pg = active_page();
    // off(i) stepped: the quotient q and remainder r of 2 i d + n by 2 n,
    // the remainder growing by 2 d a step (d <= n: at most one carry).
    int64_t q = 0, r = n, twoN = 2 * n, twoD = 2 * d;
    if (first != 0 && n != 0) {
        q = off(first);
        r = static_cast<int64_t>((static_cast<__int128>(2) * first * d + n) % twoN);
    }
    for (int64_t i = first; i <= last; i++) {
        int64_t a = a0 + sa * i, b = b0 + sb * q;
        int64_t x = xmajor ? a : b, y = xmajor ? b : a;
        uint8_t& p = pg[y * g.width + x];
        p = static_cast<uint8_t>(mode == 1 ? (p ^ color) & 15 : color & 15);
        r += twoD;
        if (r >= twoN && n != 0) {
            r -= twoN;
            q++;
        }
    }
    touch_active();
}

// A line in the current colour, thickness and write mode.  A thick line is
// three thin ones side by side, one pixel apart across the major axis.
void styled_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    if (g.thickness != 3) {
        thin_line(x0, y0, x1, y1, g.color, g.writemode);
        return;
    }
    bool xmajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    for (int k = -1; k <= 1; k++) {
        if (xmajor) thin_line(x0, y0 + k, x1, y1 + k, g.color, g.writemode);
        else        thin_line(x0 + k, y0, x1 + k, y1, g.color, g.writemode);
    }
}

// Even-odd fill of the polygon through the pixel centres: on each row of the
// clipping rectangle the crossings with the edges (each edge taken half-open
// in y) pair up into spans.
void fill_polygon(const std::vector<int64_t>& xy, int color) {
    size_t n = xy.size() / 2;
    if (n < 2) return;
    Rect c = clip_rect();
    int64_t ymin = xy[1], ymax = xy[1];
    for (size_t k = 0; k < n; k++) { ymin = std::min(ymin, xy[2 * k + 1]); ymax = std::max(ymax, xy[2 * k + 1]); }
    int64_t top = std::max<int64_t>(ymin, c.t), bottom = std::min<int64_t>(ymax, c.b);
    std::vector<double> xs;
    for (int64_t y = top; y <= bottom; y++) {
        xs.clear();
        for (size_t k = 0; k < n; k++) {
            size_t k2 = (k + 1) % n;
            double xa = double(xy[2 * k]), ya = double(xy[2 * k + 1]);
            double xb = double(xy[2 * k2]), yb = double(xy[2 * k2 + 1]);
            if (ya == yb) continue;
            double lo = std::min(ya, yb), hi = std::max(ya, yb);
            double yc = double(y);
            if (yc < lo || yc >= hi) continue;
            xs.push_back(xa + (yc - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            double l = std::ceil(xs[k]), r = std::floor(xs[k + 1]);
            l = std::max(l, double(c.l));
            r = std::min(r, double(c.r));
            if (l <= r) fill_rect(int64_t(l), y, int64_t(r), y, color);
        }
    }
}

// Half-width of the ellipse's row dy rows from the centre, -1 outside it.
static int64_t ellipse_span(int64_t rx, int64_t ry, int64_t dy) {
    if (dy < -ry || dy > ry) return -1;
    if (ry == 0) return rx;
    double q = double(dy) / double(ry);
    double w = double(rx) * std::sqrt(std::max(0.0, 1.0 - q * q));
    return static_cast<int64_t>(std::floor(w + 0.5));
}

void fill_ellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int color) {
    rx = std::llabs(rx);
    ry = std::llabs(ry);
    Rect c = clip_rect();
    int64_t top = std::max<int64_t>(cy - ry, c.t), bottom = std::min<int64_t>(cy + ry, c.b);
    for (int64_t y = top; y <= bottom; y++) {
        int64_t w = ellipse_span(rx, ry, y - cy);
        fill_rect(cx - w, y, cx + w, y, color);
    }
}

// The ellipse's boundary: on each row the pixels of its span that the spans
// of both neighbouring rows do not cover, and at least the span's two ends.
void ellipse_outline(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int color) {
    rx = std::llabs(rx);
    ry = std::llabs(ry);
    Rect c = clip_rect();
    int64_t top = std::max<int64_t>(cy - ry, c.t), bottom = std::min<int64_t>(cy + ry, c.b);
    for (int64_t y = top; y <= bottom; y++) {
        int64_t dy = y - cy;
        int64_t w = ellipse_span(rx, ry, dy);
        int64_t inner = std::min(ellipse_span(rx, ry, dy - 1), ellipse_span(rx, ry, dy + 1));
        inner = std::min(inner, w - 1);   // -1 on the top and bottom rows: the whole span
        fill_rect(cx - w, y, cx - inner - 1, y, color);
        fill_rect(cx + inner + 1, y, cx + w, y, color);
    }
}

}  // namespace bgi
