// region.cpp - layer::Region: a set of pixels kept as y-x banded rectangles.
//
// The rectangles are non-overlapping, right and bottom edges exclusive, sorted
// by top and then by left.  Rectangles of one band share top and bottom, and two
// vertically touching bands with the same x-intervals are merged, so every set
// of pixels has exactly one representation.  The set operations work band by
// band on the x-intervals of both operands.
#include "layer.h"

#include <algorithm>

namespace layer {

namespace {

struct Interval {
    LONG x0, x1;
};

// The x-intervals of `rects` that cover the band [y0, y1); the band must lie
// inside one band of the region (the caller splits at every edge).
void band_intervals(const std::vector<RECT>& rects, LONG y0, std::vector<Interval>& out) {
    out.clear();
    for (const RECT& r : rects) {
        if (r.top > y0) break;
        if (r.bottom > y0) out.push_back({r.left, r.right});
    }
}

// Combines two sorted lists of disjoint intervals.  op: 0 and, 1 or, 2 xor, 3 diff.
void combine(const std::vector<Interval>& a, const std::vector<Interval>& b, int op,
             std::vector<Interval>& out) {
    out.clear();
    // Sweep over all interval ends; inside-ness of each operand flips at its ends.
    std::vector<std::pair<LONG, int>> ev;
    ev.reserve(2 * (a.size() + b.size()));
    for (const Interval& i : a) { ev.push_back({i.x0, 1}); ev.push_back({i.x1, 1}); }
    for (const Interval& i : b) { ev.push_back({i.x0, 2}); ev.push_back({i.x1, 2}); }
    std::sort(ev.begin(), ev.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    bool ina = false, inb = false, was = false;
    LONG start = 0;
    size_t k = 0;
    while (k < ev.size()) {
        LONG x = ev[k].first;
        while (k < ev.size() && ev[k].first == x) {
            if (ev[k].second == 1) ina = !ina; else inb = !inb;
            ++k;
        }
        bool now = false;
        switch (op) {
        case 0: now = ina && inb; break;
        case 1: now = ina || inb; break;
        case 2: now = ina != inb; break;
        default: now = ina && !inb; break;
        }
        if (now && !was) start = x;
        if (!now && was && x > start) out.push_back({start, x});
        was = now;
    }
}

void append_band(std::vector<RECT>& out, size_t& last_band_start, bool& have_last,
                 const std::vector<Interval>& iv, LONG y0, LONG y1) {
    if (iv.empty()) return;
    // Merge with the band above when it touches and holds the same intervals.
    if (have_last) {
        size_t n = out.size() - last_band_start;
        if (n == iv.size() && out[last_band_start].bottom == y0) {
            bool same = true;
            for (size_t i = 0; i < n && same; ++i)
                same = out[last_band_start + i].left == iv[i].x0 && out[last_band_start + i].right == iv[i].x1;
            if (same) {
                for (size_t i = 0; i < n; ++i) out[last_band_start + i].bottom = y1;
                return;
            }
        }
    }
    last_band_start = out.size();
    have_last = true;
    for (const Interval& i : iv) out.push_back(RECT{i.x0, y0, i.x1, y1});
}

std::vector<RECT> combine_regions(const std::vector<RECT>& a, const std::vector<RECT>& b, int op) {
    std::vector<LONG> ys;
    ys.reserve(2 * (a.size() + b.size()));
    for (const RECT& r : a) { ys.push_back(r.top); ys.push_back(r.bottom); }
    for (const RECT& r : b) { ys.push_back(r.top); ys.push_back(r.bottom); }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RECT> out;
    std::vector<Interval> ia, ib, ic;
    size_t last = 0;
    bool have = false;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        LONG y0 = ys[k], y1 = ys[k + 1];
        band_intervals(a, y0, ia);
        band_intervals(b, y0, ib);
        combine(ia, ib, op, ic);
        append_band(out, last, have, ic, y0, y1);
    }
    return out;
}

}  // namespace

void Region::set_rect(const RECT& r) {
    rects_.clear();
    LONG l = std::min(r.left, r.right), rr = std::max(r.left, r.right);
    LONG t = std::min(r.top, r.bottom), b = std::max(r.top, r.bottom);
    if (l < rr && t < b) rects_.push_back(RECT{l, t, rr, b});
}

RECT Region::bounds() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_) {
        if (r.top > y) break;
        if (y < r.bottom && x >= r.left && x < r.right) return true;
    }
    return false;
}

void Region::unite(const Region& o) { rects_ = combine_regions(rects_, o.rects_, 1); }
void Region::intersect(const Region& o) { rects_ = combine_regions(rects_, o.rects_, 0); }
void Region::subtract(const Region& o) { rects_ = combine_regions(rects_, o.rects_, 3); }
void Region::exclusive_or(const Region& o) { rects_ = combine_regions(rects_, o.rects_, 2); }

void Region::offset(int dx, int dy) {
    // Coordinates saturate rather than wrap, so a far offset cannot turn a
    // region inside out.
    auto add = [](LONG v, int d) {
        int64_t s = static_cast<int64_t>(v) + d;
        if (s > INT32_MAX) s = INT32_MAX;
        if (s < INT32_MIN) s = INT32_MIN;
        return static_cast<LONG>(s);
    };
    std::vector<RECT> n;
    for (const RECT& r : rects_) {
        RECT m{add(r.left, dx), add(r.top, dy), add(r.right, dx), add(r.bottom, dy)};
        if (m.left < m.right && m.top < m.bottom) n.push_back(m);
    }
    rects_.swap(n);
}

}  // namespace layer
