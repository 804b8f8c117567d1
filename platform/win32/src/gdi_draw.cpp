// gdi_draw.cpp - lines, rectangles, ellipses, polygons, arcs, pixels and
// brush fills on a device context.
//
// Each call builds its shape as spans inside the DC's clip box (raster.h) and
// paints it once: the pen where the stroke covers a pixel, else the brush, each
// with the DC's binary raster operation, so drawing a figure twice in XOR mode
// gives back the picture under it.  When pen and brush both copy their colour
// the rows go straight to the pixels instead, the outline over the inside (the
// same pixels in the end).  An ellipse with a 1-pixel pen under another
// operation is the exception: the platform fills the whole figure and then
// draws the outline over it, so its outline pixels take both operations.
// Fills by FillRect and the region calls use the brush as it is (no raster
// operation).
//
// Outlines: a 1-pixel pen draws on the shape's edge inside its box (Rectangle
// and Ellipse leave out the right column and the bottom row of the box); a
// wider pen is the platform's geometric pen (raster.h), centred on that edge;
// for an ellipse, it runs along the pixels of the 1-pixel outline.  The pen of
// an arc, of any width, runs along the points of the ellipse's trace.
// Without a pen a rectangle's fill is one pixel smaller to the right and
// below; an ellipse's is the same as with a pen, but for boxes thinner than 3.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi_internal.h"
#include "raster.h"

namespace layer {
namespace gdi {
namespace {

using raster::Canvas;
using raster::Clip;
using raster::Paint;
using raster::SpanSet;

SpanSet& stroke_set() {
    static SpanSet s;
    return s;
}
SpanSet& fill_set() {
    static SpanSet s;
    return s;
}
SpanSet& temp_set() {
    static SpanSet s;
    return s;
}

struct Ctx {
    Dc* d = nullptr;
    Surface* s = nullptr;
    Canvas cv;
    Clip clip;
    bool ok = false;
    bool pen = false;   // a visible pen
    int pen_w = 1;
    Paint pen_paint, brush_paint;
    bool brush = false; // a filling brush
};

__attribute__((always_inline)) inline Ctx context(HDC hdc) {
    Ctx c;
    c.d = dc(hdc);
    if (!c.d) return c;
    c.s = target(c.d);
    if (!c.s || c.s->w <= 0 || c.s->h <= 0) return c;
    const Region& r = gdi::clip(c.d);
    c.clip.rects = &r.rects();
    c.clip.bounds = c.d->eff_bounds;
    c.cv.px = c.s->px.data();
    c.cv.w = c.s->w;
    c.cv.h = c.s->h;
    c.ok = !c.clip.empty();
    Pen* p = c.d->st.pen;
    c.pen = p && p->style != PS_NULL;
    c.pen_w = p ? p->width : 1;
    c.pen_paint = Paint{c.d->st.rop2, p ? pixel_from_colorref(p->color) : 0};
    Brush* b = c.d->st.brush;
    c.brush = b && !b->hollow;
    c.brush_paint = Paint{c.d->st.rop2, b ? pixel_from_colorref(b->color) : 0};
    return c;
}

void start(const Ctx& c, SpanSet& s) {
    s.reset(c.clip.bounds.top, c.clip.bounds.bottom, c.clip.bounds.left, c.clip.bounds.right);
}

void thin_into(const Ctx& c, SpanSet& s, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    raster::thin_line(x0, y0, x1, y1, c.clip.bounds.left, c.clip.bounds.top, c.clip.bounds.right,
                      c.clip.bounds.bottom, [&](int x, int y) { s.add(y, x, x + 1); });
}

// One pixel of the pen, with its operation, at (x, y) inside the clip's
// bounds; left alone where the clip region leaves it out.
void pen_pixel(const Ctx& c, int x, int y) {
    if (!c.clip.simple() && !c.clip.contains(x, y)) return;
    uint32_t* p = c.cv.row(y) + x;
    *p = raster::rop2(c.pen_paint.op, c.pen_paint.color, *p);
}

// A 1-pixel line straight onto the pixels (one line never meets itself).
void thin_direct(const Ctx& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    raster::thin_line(x0, y0, x1, y1, c.clip.bounds.left, c.clip.bounds.top, c.clip.bounds.right,
                      c.clip.bounds.bottom, [&](int x, int y) { pen_pixel(c, x, y); });
}

// A wide-pen segment straight onto the pixels, row by row (each pixel once).
void wide_direct(const Ctx& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    const RECT& b = c.clip.bounds;
    const int op = c.pen_paint.op;
    const uint32_t col = c.pen_paint.color;
    raster::segment_rows(x0, y0, x1, y1, c.pen_w, b.left, b.top, b.right, b.bottom,
                         [&](int y, int a, int e) { raster::clip_span_short(c.cv, c.clip, y, a, e, op, col); });
}

// Whether a figure may be written part by part, later parts over earlier ones:
// when pen and brush copy their colour, the pixels end the same as when each
// is written once.
bool overdraw_ok(const Ctx& c) {
    return (!c.pen || c.pen_paint.op == R2_COPYPEN) && (!c.brush || c.brush_paint.op == R2_COPYPEN);
}

// The outline of a closed or open chain of points as a stroke set.
void chain_stroke(const Ctx& c, SpanSet& s, const int64_t* xy, int n, bool closed) {
    int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        int j = (i + 1) % n;
        if (c.pen_w > 1) {
            raster::wide_segment(s, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], c.pen_w);
            continue;
        }
        const int64_t dx = xy[2 * j] - xy[2 * i], dy = xy[2 * j + 1] - xy[2 * i + 1];
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1) thin_into(c, s, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
        else if (dx != 0 || dy != 0) s.add(xy[2 * i + 1], xy[2 * i], xy[2 * i] + 1);  // one step: its first pixel
    }
    if (c.pen_w > 1 && n == 1) raster::wide_segment(s, xy[0], xy[1], xy[0], xy[1], c.pen_w);
}

void finish(const Ctx& c, const SpanSet* stroke, const SpanSet* fill) {
    raster::paint(c.cv, c.clip, stroke, c.pen_paint, fill, c.brush_paint);
    c.s->touch();
}

// Row y of the ellipse in [l, r) x [t, b) split into its 1-pixel outline and
// its inside: false when the row has no pixel; else the figure spans [a, bb]
// and the inside [ia, ib] (empty when ia > ib, the whole row then outline).
// The outline is the figure's pixels with a 4-neighbour outside it.
bool ellipse_outline_row(int64_t l, int64_t t, int64_t r, int64_t b, int64_t y, int64_t& a, int64_t& bb,
                         int64_t& ia, int64_t& ib) {
    int64_t a0, b0, a1, b1;
    if (!raster::ellipse_span(l, t, r, b, y, a, bb)) return false;
    const bool up = raster::ellipse_span(l, t, r, b, y - 1, a0, b0);
    const bool dn = raster::ellipse_span(l, t, r, b, y + 1, a1, b1);
    ia = a + 1;
    ib = bb - 1;
    if (up && dn) {
        ia = std::max({ia, a0, a1});
        ib = std::min({ib, b0, b1});
    } else {
        ia = 1;
        ib = 0;
    }
    return true;
}

// The centre of the 1-pixel outline of the ellipse in [l, r) x [t, b) and its
// half-axes (at least half a pixel), for the angle of an outline pixel about
// the centre with the ellipse scaled to a circle, counter-clockwise on the
// screen (y up).
struct OutlineFrame {
    double cx, cy, ax, ay;
    OutlineFrame(int64_t l, int64_t t, int64_t r, int64_t b)
        : cx((static_cast<double>(l) + static_cast<double>(r) - 1) / 2),
          cy((static_cast<double>(t) + static_cast<double>(b) - 1) / 2),
          ax(std::max(static_cast<double>(r - l - 1) / 2, 0.5)),
          ay(std::max(static_cast<double>(b - t - 1) / 2, 0.5)) {}
    double angle(double x, double y) const { return std::atan2(-(y - cy) / ay, (x - cx) / ax); }
};

// The pixels of the 1-pixel outline of the ellipse in [l, r) x [t, b) (those
// of the figure with a 4-neighbour outside it), appended to `xy` as points in
// order of their angle about the centre (scaled to a circle), from the
// rightmost point on, clockwise on the screen.  A 1 x 1 box gives its one pixel.
void ellipse_outline_points(int64_t l, int64_t t, int64_t r, int64_t b, std::vector<int64_t>& xy) {
    xy.clear();
    if (r - l == 1 && b - t == 1) {
        xy.push_back(l);
        xy.push_back(t);
        return;
    }
    struct Pt {
        double key;
        int64_t x, y;
    };
    static std::vector<Pt> pts;
    pts.clear();
    const OutlineFrame f(l, t, r, b);
    const double two_pi = 6.283185307179586;
    auto take = [&](int64_t x, int64_t y) {
        double k = -f.angle(static_cast<double>(x), static_cast<double>(y));
        k = std::fmod(k, two_pi);
        if (k < 0) k += two_pi;
        pts.push_back(Pt{k, x, y});
    };
    for (int64_t y = t; y < b; ++y) {
        int64_t a, bb, ia, ib;
        if (!ellipse_outline_row(l, t, r, b, y, a, bb, ia, ib)) continue;
        if (ia > ib) {
            for (int64_t x = a; x <= bb; ++x) take(x, y);
        } else {
            for (int64_t x = a; x < ia; ++x) take(x, y);
            for (int64_t x = ib + 1; x <= bb; ++x) take(x, y);
        }
    }
    std::stable_sort(pts.begin(), pts.end(), [](const Pt& p, const Pt& q) { return p.key < q.key; });
    xy.reserve(2 * pts.size());
    for (const Pt& p : pts) {
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
}

// A heading from the middle of an ellipse's box, x to the right and y up,
// and an infinitesimal turn off it: rank > 0 a little counter-clockwise of
// (a, b), rank < 0 a little clockwise.  Headings are compared as the ellipse
// scaled to a circle would compare them, which is the same order, the
// scaling keeping the sense of every turn.
struct Heading {
    int64_t a = 1, b = 0;
    int rank = 0;
};

// The turn counter-clockwise from a heading s (of rank 0) to a heading v, in
// a form that compares exactly: the half turn it lies in (0 from s, 1 from
// -s; 2 for a full turn), its place in that half (0 on the half's first
// heading, 1 inside it, 2 a little short of its end) and the heading.
struct Turn {
    int half = 0, place = 0;
    Heading v;
};

__int128 cross(const Heading& p, const Heading& q) {
    return static_cast<__int128>(p.a) * q.b - static_cast<__int128>(p.b) * q.a;
}

Turn turn_to(const Heading& s, const Heading& v) {
    Turn t;
    t.v = v;
    const __int128 c = cross(s, v);
    if (c != 0) {
        t.half = c > 0 ? 0 : 1;
        t.place = 1;
        return t;
    }
    const bool along = static_cast<__int128>(s.a) * v.a + static_cast<__int128>(s.b) * v.b > 0;
    if (v.rank >= 0) {
        t.half = along ? 0 : 1;
        t.place = 0;
    } else {
        t.half = along ? 1 : 0;
        t.place = 2;
    }
    return t;
}

// Whether a turn is none at all: the heading is s itself.
bool no_turn(const Turn& t) { return t.half == 0 && t.place == 0 && t.v.rank == 0; }

// -1, 0 or 1 as the turn p is shorter than, the same as or longer than q.
int compare(const Turn& p, const Turn& q) {
    if (p.half != q.half) return p.half < q.half ? -1 : 1;
    if (p.place != q.place) return p.place < q.place ? -1 : 1;
    if (p.place == 1) {
        const __int128 c = cross(p.v, q.v);
        if (c != 0) return c > 0 ? -1 : 1;
    }
    return p.v.rank < q.v.rank ? -1 : p.v.rank > q.v.rank ? 1 : 0;
}

// The heading of the point (x, y) of the ellipse in [l, r) x [t, b) that an
// arc passes in quarter q (0 upper right, 1 upper left, 2 lower left, 3 lower
// right), as the platform takes it: from the pixel's place in its quarter,
// counted from the middle column and row next to it, so that the pixels of
// the middle column and row lie on the axes.  Of those, the ones at the top
// and at the left count as just past their axis (the left one of two middle
// columns and the lower of two middle rows the further), the ones at the
// bottom as just short of it (the left one of two the further), and at the
// right each on its own side of the axis, or on it when the middle row is one.
// A pixel in the middle column and row (a box under 3 high) counts as the top
// in the upper right quarter, the bottom in the lower right and the left in
// the left ones.
Heading outline_heading(int64_t l, int64_t t, int64_t r, int64_t b, int64_t x, int64_t y, int q) {
    const int64_t w = r - l, h = b - t;
    const int64_t mx0 = l + (w - 1) / 2, mx1 = l + w / 2, my0 = t + (h - 1) / 2, my1 = t + h / 2;
    const bool mid_col = x >= mx0 && x <= mx1, mid_row = y >= my0 && y <= my1;
    if (mid_col && (!mid_row || q == 0 || q == 3)) {
        const int further = mx0 != mx1 && x == mx0 ? 2 : 1;
        const bool top = mid_row ? q == 0 : y < my0;
        return top ? Heading{0, 1, further} : Heading{0, -1, -further};
    }
    if (mid_row) {
        if (x <= mx1) return Heading{-1, 0, my0 != my1 && y == my1 ? 2 : 1};
        return Heading{1, 0, my0 == my1 ? 0 : y == my0 ? 1 : -1};
    }
    const int64_t U = 2 * (x - l) - (w - 1), V = 2 * (y - t) - (h - 1);
    const int64_t X = ((U < 0 ? -U : U) - ((w - 1) & 1)) / 2, Y = ((V < 0 ? -V : V) - ((h - 1) & 1)) / 2;
    return Heading{U < 0 ? -X : X, V > 0 ? -Y : Y, 0};
}

// The largest box (width plus height) whose wide-pen outline is stroked along
// the figure's trace; larger ones are drawn as the ring of the ideal ellipse
// (the same figure to a pixel or two), at a cost that does not grow with the
// part of the outline outside the clip.
constexpr int64_t kTracedEllipse = 16384;

// Ellipse inscribed in [l, r) x [t, b): the outline of width w (0: none) into
// `stroke` and the inside into `fill` (either may be null).  A 1-pixel outline
// is the figure's pixels that have a 4-neighbour outside it (raster.h gives
// the figure).  A wider pen strokes the closed polygon through the points the
// figure's trace reaches, quarter by quarter around the figure, as it strokes
// any polygon (round joins), and the brush fills that polygon where the
// stroke does not reach (raster::ellipse_wide works both out from the trace's
// rows; for boxes under 3 wide or high, and pens wider than 256, the polygon
// is stroked side by side, through the pixels of the 1-pixel outline in order
// around the centre for the thin boxes); for very large boxes, the ring
// between the ideal ellipse grown and shrunk by the pen.
void ellipse_shape(SpanSet* stroke, SpanSet* fill, const SpanSet& win, int64_t l, int64_t t, int64_t r,
                   int64_t b, int w) {
    if (w <= 0) {
        if (!fill) return;
        for (int64_t y = std::max<int64_t>(t, win.y0); y < std::min<int64_t>(b, win.y1); ++y) {
            int64_t xa, xb;
            if (raster::ellipse_fill_span(l, t, r, b, y, xa, xb)) fill->add(y, xa, xb + 1);
        }
        return;
    }
    if (w == 1) {
        for (int64_t y = std::max<int64_t>(t, win.y0); y < std::min<int64_t>(b, win.y1); ++y) {
            int64_t a, bb, ia, ib;
            if (!ellipse_outline_row(l, t, r, b, y, a, bb, ia, ib)) continue;
            if (ia > ib) {
                if (stroke) stroke->add(y, a, bb + 1);
            } else {
                if (stroke) {
                    stroke->add(y, a, ia);
                    stroke->add(y, ib + 1, bb + 1);
                }
                if (fill) fill->add(y, ia, ib + 1);
            }
        }
        return;
    }
    if (r - l >= 3 && b - t >= 3 && (r - l) + (b - t) <= kTracedEllipse && w <= 256) {
        raster::ellipse_wide(stroke, fill, l, t, r, b, w);
        return;
    }
    if ((r - l) + (b - t) <= kTracedEllipse) {
        static std::vector<int64_t> xy;
        if (r - l >= 3 && b - t >= 3) raster::ellipse_trace_points(l, t, r, b, xy);
        else ellipse_outline_points(l, t, r, b, xy);
        const int n = static_cast<int>(xy.size() / 2);
        if (n == 0) return;
        if (stroke) {
            for (int i = 0; i < n; ++i) {
                const int j = i + 1 < n ? i + 1 : 0;
                raster::wide_segment(*stroke, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], w);
            }
        }
        if (fill && n >= 3) raster::polygon_fill(*fill, xy.data(), n, false);
        return;
    }
    const double L = static_cast<double>(l), T = static_cast<double>(t);
    const double R = static_cast<double>(r), B = static_cast<double>(b);
    const int64_t e0 = (w - 1) / 2, e1 = w - e0;
    const double OL = L - e0, OT = T - e0, OR = R + e0, OB = B + e0;
    const double IL = L + e1, IT = T + e1, IR = R - e1, IB = B - e1;
    for (int64_t y = std::max<int64_t>(t - e0, win.y0); y < std::min<int64_t>(b + e0, win.y1); ++y) {
        int64_t a, bb, ia, ib;
        if (!raster::ellipse_row(OL, OT, OR, OB, y, a, bb)) continue;
        bool inner = IL < IR && IT < IB && raster::ellipse_row(IL, IT, IR, IB, y, ia, ib);
        if (!inner) {
            if (stroke) stroke->add(y, a, bb + 1);
        } else {
            if (stroke) {
                stroke->add(y, a, ia);
                stroke->add(y, ib + 1, bb + 1);
            }
            if (fill) fill->add(y, ia, ib + 1);
        }
    }
}

}  // namespace
}  // namespace gdi

void fill_region(Surface* s, const Region& rgn, HBRUSH hbrush) {
    gdi::Brush* b = gdi::brush(hbrush);
    if (!s || !b || b->hollow || s->w <= 0 || s->h <= 0) return;
    Region r(RECT{0, 0, s->w, s->h});
    r.intersect(rgn);
    raster::Canvas cv{s->px.data(), s->w, s->h};
    uint32_t col = pixel_from_colorref(b->color);
    for (const RECT& q : r.rects())
        for (int y = q.top; y < q.bottom; ++y) raster::apply_span(cv, y, q.left, q.right, R2_COPYPEN, col);
    s->touch();
}

}  // namespace layer

using namespace layer;
using namespace layer::gdi;

namespace {

// Pixels p of `r` with every p + j (dx, dy) inside `r`, for j from -k to k
// (k = dx + dy, one of them 0).  Intersections of shifted copies, doubled up so
// the cost grows with log k.
Region erode(const Region& r, int dx, int dy) {
    int64_t k = dx ? dx : dy;
    if (k <= 0 || r.empty()) return r;
    const int ux = dx ? 1 : 0, uy = dy ? 1 : 0;
    auto shifted = [&](const Region& a, int64_t by) {
        Region b = a;
        int64_t s = std::min<int64_t>(by, INT32_MAX);
        b.offset(static_cast<int>(ux * s), static_cast<int>(uy * s));
        return b;
    };
    // T(n) holds p when p - i u is in r for i from 0 to n - 1.
    int64_t n = 2 * k + 1;
    Region acc;          // T(m) for the bits taken so far
    int64_t m = 0;
    Region pw = r;       // T(2^bit)
    int64_t pwn = 1;
    while (n > 0) {
        if (n & 1) {
            if (m == 0) acc = pw;
            else acc.intersect(shifted(pw, m));
            m += pwn;
            if (acc.empty()) return acc;
        }
        n >>= 1;
        if (n) {
            Region next = pw;
            next.intersect(shifted(pw, pwn));
            pw = next;
            pwn *= 2;
            if (pw.empty() && n) return Region();
        }
    }
    return shifted(acc, -k);
}

// Fills a region (device coordinates) through the DC's clip with a brush.
BOOL fill_through_clip(HDC hdc, const Region& rgn, Brush* b) {
    Dc* d = dc(hdc);
    if (!d || !b) return FALSE;
    Surface* s = target(d);
    if (!s) return FALSE;
    if (b->hollow) return TRUE;
    Region r = rgn;
    r.intersect(clip(d));
    raster::Canvas cv{s->px.data(), s->w, s->h};
    uint32_t col = pixel_from_colorref(b->color);
    for (const RECT& q : r.rects())
        for (int y = q.top; y < q.bottom; ++y) raster::apply_span(cv, y, q.left, q.right, R2_COPYPEN, col);
    s->touch();
    return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    Dc* d = dc(hdc);
    if (!d) return FALSE;
    if (lppt) *lppt = d->st.pos;
    d->st.pos = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    Ctx c = context(hdc);
    if (!c.d) return FALSE;
    POINT from = c.d->st.pos;
    c.d->st.pos = POINT{x, y};
    if (!c.ok || !c.pen) return TRUE;
    if (c.pen_w <= 1) {
        thin_direct(c, from.x, from.y, x, y);
        c.s->touch();
        return TRUE;
    }
    wide_direct(c, from.x, from.y, x, y);
    c.s->touch();
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
    Ctx c = context(hdc);
    if (!c.d || !apt || cpt < 2) return FALSE;
    if (!c.ok || !c.pen) return TRUE;
    if (c.pen_w <= 1) {
        for (int i = 0; i + 1 < cpt; ++i) thin_direct(c, apt[i].x, apt[i].y, apt[i + 1].x, apt[i + 1].y);
        c.s->touch();
        return TRUE;
    }
    std::vector<int64_t> xy(2 * static_cast<size_t>(cpt));
    for (int i = 0; i < cpt; ++i) { xy[2 * i] = apt[i].x; xy[2 * i + 1] = apt[i].y; }
    SpanSet& s = stroke_set();
    start(c, s);
    chain_stroke(c, s, xy.data(), cpt, false);
    s.normalize();
    finish(c, &s, nullptr);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Ctx c = context(hdc);
    if (!c.d) return FALSE;
    if (!c.ok) return TRUE;
    int64_t l = std::min(left, right), r = std::max(left, right);
    int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (r - l < 1 || b - t < 1) return TRUE;
    if (c.pen && c.pen_w <= 1 && r - l == 1 && b - t == 1) return TRUE;  // a 1 x 1 outline draws nothing
    if (c.pen && c.pen_w > 1) {
        // A wide pen strokes the closed path through the corner pixels, with
        // round joins; the brush fills the box inside the stroke.
        SpanSet& st = stroke_set();
        SpanSet& fi = fill_set();
        start(c, st);
        start(c, fi);
        const int64_t xy[8] = {l, t, r - 1, t, r - 1, b - 1, l, b - 1};
        chain_stroke(c, st, xy, 4, true);
        st.normalize();
        const int64_t hi = (c.pen_w - 1) / 2, lo = c.pen_w / 2;
        if (c.brush)
            for (int64_t y = std::max<int64_t>(t + hi + 1, fi.y0); y <= std::min<int64_t>(b - lo - 2, fi.y1 - 1); ++y)
                fi.add(y, l + hi + 1, r - lo - 1);
        finish(c, &st, c.brush ? &fi : nullptr);
        return TRUE;
    }
    // The ring of the pen and the box of the brush never overlap, so each row
    // is written straight away: pen, brush, pen.
    int64_t ol, ot, orr, ob, il, it, ir, ib;  // outer and inner boxes, inclusive
    if (c.pen) {
        const int64_t lo = c.pen_w / 2, hi = (c.pen_w - 1) / 2;
        ol = l - lo, ot = t - lo, orr = r - 1 + hi, ob = b - 1 + hi;
        il = l + hi + 1, it = t + hi + 1, ir = r - lo - 2, ib = b - lo - 2;
    } else {
        ol = il = l, ot = it = t, orr = ir = r - 2, ob = ib = b - 2;
    }
    const RECT& cb = c.clip.bounds;
    const int64_t y0 = std::max<int64_t>(ot, cb.top), y1 = std::min<int64_t>(ob, cb.bottom - 1);
    auto span = [&](int64_t y, int64_t a, int64_t e, const Paint& p) {  // [a, e] inclusive
        a = std::max<int64_t>(a, cb.left);
        e = std::min<int64_t>(e, cb.right - 1);
        if (a <= e)
            raster::clip_span(c.cv, c.clip, static_cast<int>(y), static_cast<int>(a), static_cast<int>(e + 1), p.op,
                              p.color);
    };
    const bool hole = il <= ir && it <= ib;
    for (int64_t y = y0; y <= y1; ++y) {
        const bool inner = hole && y >= it && y <= ib;
        if (!inner) {
            if (c.pen) span(y, ol, orr, c.pen_paint);
            continue;
        }
        if (c.pen) span(y, ol, il - 1, c.pen_paint);
        if (c.brush) span(y, il, ir, c.brush_paint);
        if (c.pen) span(y, ir + 1, orr, c.pen_paint);
    }
    c.s->touch();
    return TRUE;
}

namespace {

// An ellipse with a 1-pixel pen under a raster operation that does not copy:
// the brush fills the whole figure and the pen then draws the outline over it,
// as a closed chain of 1-pixel lines through the points of the figure's trace
// (raster.h; for a box under 3 wide or high, through its corner pixels, the
// brush then drawing nothing).  So each pixel of the outline takes the
// brush's operation and then the pen's, and a pixel the chain passes twice
// (on the middle row or column of some boxes, between the ends of a box 1
// pixel wide or high) takes the pen's twice.  The chain's points are the
// pixels of the 1-pixel outline of ellipse_shape, so with the copy operation
// the two give the same picture.
void ellipse_over_fill(const Ctx& c, int64_t l, int64_t t, int64_t r, int64_t b) {
    const RECT& cb = c.clip.bounds;
    const bool thin = r - l < 3 || b - t < 3;
    if (c.brush && !thin) {
        for (int64_t y = std::max<int64_t>(t, cb.top); y < std::min<int64_t>(b, cb.bottom); ++y) {
            int64_t xa, xb;
            if (!raster::ellipse_span(l, t, r, b, y, xa, xb)) continue;
            xa = std::max<int64_t>(xa, cb.left);
            xb = std::min<int64_t>(xb + 1, cb.right);
            if (xa < xb)
                raster::clip_span(c.cv, c.clip, static_cast<int>(y), static_cast<int>(xa), static_cast<int>(xb),
                                  c.brush_paint.op, c.brush_paint.color);
        }
    }
    if (thin) {
        const int64_t xy[8] = {r - 1, t, r - 1, b - 1, l, b - 1, l, t};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) & 3;
            thin_direct(c, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
        }
        c.s->touch();
        return;
    }
    static std::vector<int64_t> xy;
    raster::ellipse_trace_points(l, t, r, b, xy);
    if (xy.empty()) {
        // a box too large to trace: its outline once
        SpanSet& st = stroke_set();
        start(c, st);
        ellipse_shape(&st, nullptr, st, l, t, r, b, 1);
        finish(c, &st, nullptr);
        return;
    }
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        if (xy[i] < cb.left || xy[i] >= cb.right || xy[i + 1] < cb.top || xy[i + 1] >= cb.bottom) continue;
        pen_pixel(c, static_cast<int>(xy[i]), static_cast<int>(xy[i + 1]));
    }
    c.s->touch();
}

}  // namespace

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    Ctx c = context(hdc);
    if (!c.d) return FALSE;
    if (!c.ok) return TRUE;
    int64_t l = std::min(left, right), r = std::max(left, right);
    int64_t t = std::min(top, bottom), b = std::max(top, bottom);
    if (r - l < 1 || b - t < 1) return TRUE;
    if (c.pen && c.pen_w <= 1 && !overdraw_ok(c)) {
        ellipse_over_fill(c, l, t, r, b);
        return TRUE;
    }
    SpanSet& st = stroke_set();
    SpanSet& fi = fill_set();
    start(c, st);
    start(c, fi);
    ellipse_shape(c.pen ? &st : nullptr, c.brush ? &fi : nullptr, st, l, t, r, b, c.pen ? c.pen_w : 0);
    if (c.pen && c.pen_w > 1) {
        st.normalize();
        fi.normalize();
    }
    finish(c, c.pen ? &st : nullptr, c.brush ? &fi : nullptr);
    return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt) {
    Ctx c = context(hdc);
    if (!c.d || !apt || cpt < 2) return FALSE;
    if (!c.ok) return TRUE;
    std::vector<int64_t> xy(2 * static_cast<size_t>(cpt));
    for (int i = 0; i < cpt; ++i) { xy[2 * i] = apt[i].x; xy[2 * i + 1] = apt[i].y; }
    const bool winding = c.d->st.fill_mode == WINDING;
    if (overdraw_ok(c) && (!c.pen || c.pen_w <= 1)) {
        // The inside straight through the clip, then the outline over it.
        if (c.brush) {
            const RECT& b = c.clip.bounds;
            const uint32_t col = c.brush_paint.color;
            raster::polygon_spans(xy.data(), cpt, winding, b.left, b.top, b.right, b.bottom,
                                  [&](int y, int x0, int x1) { raster::clip_span_copy(c.cv, c.clip, y, x0, x1, col); });
        }
        if (c.pen)
            for (int i = 0; i < cpt; ++i) {
                const int j = i + 1 < cpt ? i + 1 : 0;
                thin_direct(c, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1]);
            }
        c.s->touch();
        return TRUE;
    }
    SpanSet& st = stroke_set();
    SpanSet& fi = fill_set();
    start(c, st);
    start(c, fi);
    if (c.brush) raster::polygon_fill(fi, xy.data(), cpt, winding);
    if (c.pen) {
        chain_stroke(c, st, xy.data(), cpt, true);
        st.normalize();
    }
    fi.normalize();
    finish(c, c.pen ? &st : nullptr, c.brush ? &fi : nullptr);
    return TRUE;
}

BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Ctx c = context(hdc);
    if (!c.d) return FALSE;
    if (!c.ok || !c.pen) return TRUE;
    int64_t l = std::min(x1, x2), r = std::max(x1, x2);
    int64_t t = std::min(y1, y2), b = std::max(y1, y2);
    if (r - l < 1 || b - t < 1) return TRUE;
    if ((r - l) + (b - t) <= kTracedEllipse) {
        // The pen follows the points of the ellipse's trace in the order of
        // an arc (raster.h), from the first past the start radial to the
        // last short of the end radial, as a polyline: a 1-pixel pen leaves
        // out its last point, and a single point draws nothing with any pen
        // (the point where two quarters meet counts twice, and so draws the
        // dot of a wider pen).  When no point lies between the radials, or
        // they coincide, it goes once round, from the first point past the
        // start radial to the one before it, never closed.  A radial is taken
        // from the middle of the box rounded down to whole pixels and compared
        // exactly with the points' headings (outline_heading), as the ellipse
        // scaled to a circle would compare them.  A point on a radial counts
        // as past it when it comes in an upper quarter, short of it in a lower
        // one; where several points in a row have the same heading (the
        // middle row passed out and back, a point where two quarters meet),
        // the arc starts at the first of them.
        static std::vector<int64_t> all, xy;
        raster::ellipse_arc_points(l, t, r, b, all);
        const size_t np = all.size() / 2;
        if (np == 0) return TRUE;
        auto floor_half = [](int64_t v) { return v >= 0 ? v / 2 : -((1 - v) / 2); };
        const int64_t rx = floor_half(l + r), ry = floor_half(t + b);
        auto radial = [&](int64_t x, int64_t y) {
            Heading h{x - rx, ry - y, 0};
            if (h.a == 0 && h.b == 0) h.a = 1;
            return h;
        };
        const Heading hs = radial(x3, y3);
        const Turn end = turn_to(hs, radial(x4, y4));
        const bool full = (x3 == x4 && y3 == y4) || no_turn(end);
        struct Pt {
            Turn d;
            bool lower;  // from a lower quarter
        };
        static std::vector<Pt> pts;
        pts.resize(np);
        size_t first = 0;
        for (size_t i = 0; i < np; ++i) {
            Pt& p = pts[i];
            const int q = static_cast<int>(4 * i / np);
            p.lower = q >= 2;
            p.d = turn_to(hs, outline_heading(l, t, r, b, all[2 * i], all[2 * i + 1], q));
            if (p.lower && no_turn(p.d)) p.d.half = 2;  // on the start radial: short of it
            if (i > 0 && compare(p.d, pts[first].d) < 0) first = i;
        }
        // back to the first of a run of points of the same heading
        size_t back = 0;
        while (back + 1 < np && compare(pts[(first + np - 1) % np].d, pts[first].d) == 0) {
            first = (first + np - 1) % np;
            ++back;
        }
        if (back + 1 == np) first = 0;
        auto in_arc = [&](const Pt& p) {
            const int o = compare(p.d, end);
            return o < 0 || (o == 0 && p.lower);
        };
        size_t n = 0;
        if (!full && in_arc(pts[first])) {
            while (n < np && in_arc(pts[(first + n) % np])) ++n;
        } else {
            // No point between the radials: once round, unless they hold the
            // heading to the right between them, past the start radial (only
            // a box under 3 wide has no point there): then nothing.
            const Turn right = turn_to(hs, Heading{});
            if (full || no_turn(right) || compare(right, end) > 0) n = np;
        }
        if (n < 2) return TRUE;
        xy.resize(2 * n);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % np;
            xy[2 * k] = all[2 * i];
            xy[2 * k + 1] = all[2 * i + 1];
        }
        SpanSet& st = stroke_set();
        start(c, st);
        chain_stroke(c, st, xy.data(), static_cast<int>(n), false);
        st.normalize();
        finish(c, &st, nullptr);
        return TRUE;
    }
    SpanSet& ring = temp_set();
    start(c, ring);
    ellipse_shape(&ring, nullptr, ring, l, t, r, b, c.pen_w);
    ring.normalize();
    // Angles with y up, from the centre; the arc runs counter-clockwise from the
    // start radial to the end radial, the whole outline when they coincide.
    const double cx = (static_cast<double>(l) + static_cast<double>(r)) / 2;
    const double cy = (static_cast<double>(t) + static_cast<double>(b)) / 2;
    const double two_pi = 6.283185307179586;
    auto angle = [&](double x, double y) {
        double a = std::atan2(-(y - cy), x - cx);
        return a < 0 ? a + two_pi : a;
    };
    const double as = angle(x3 + 0.5, y3 + 0.5), ae = angle(x4 + 0.5, y4 + 0.5);
    double sweep = ae - as;
    if (sweep <= 0) sweep += two_pi;
    const bool full = (x3 == x4 && y3 == y4) || sweep >= two_pi;
    SpanSet& st = stroke_set();
    start(c, st);
    for (int y = ring.first(); y < ring.last(); ++y) {
        for (const raster::Span& sp : ring.row(y)) {
            if (full) {
                st.add(y, sp.x0, sp.x1);
                continue;
            }
            for (int x = sp.x0; x < sp.x1; ++x) {
                double d = angle(x + 0.5, y + 0.5) - as;
                if (d < 0) d += two_pi;
                if (d <= sweep) st.add(y, x, x + 1);
            }
        }
    }
    st.normalize();
    finish(c, &st, nullptr);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Ctx c = context(hdc);
    if (!c.ok || !c.clip.contains(x, y)) return CLR_INVALID;
    c.cv.row(y)[x] = pixel_from_colorref(color);
    c.s->touch();
    return color & 0xffffff;
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    Ctx c = context(hdc);
    if (!c.ok || !c.clip.contains(x, y)) return CLR_INVALID;
    return colorref_from_pixel(c.cv.row(y)[x]);
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    Brush* b = brush(hbr);
    if (!lprc || !b) return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom) return 1;
    return fill_through_clip(hDC, Region(*lprc), b);
}

int WINAPI FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    Brush* b = brush(hbr);
    if (!lprc || !b) return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom) return 1;
    Region outer(*lprc);
    Region inner(RECT{lprc->left + 1, lprc->top + 1, lprc->right - 1, lprc->bottom - 1});
    if (lprc->right - lprc->left > 2 && lprc->bottom - lprc->top > 2) outer.subtract(inner);
    return fill_through_clip(hDC, outer, b);
}

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    Rgn* r = rgn(hrgn);
    Brush* b = brush(hbr);
    if (!r || !b) return FALSE;
    return fill_through_clip(hdc, r->rgn, b);
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn) {
    Dc* d = dc(hdc);
    Rgn* r = rgn(hrgn);
    if (!d || !r) return FALSE;
    return fill_through_clip(hdc, r->rgn, d->st.brush);
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
    Rgn* r = rgn(hrgn);
    Brush* b = brush(hbr);
    if (!r || !b || w < 0 || h < 0) return FALSE;
    // The frame is the region less the region eroded by w columns and h rows:
    // the pixels less than w columns or h rows away from its edge.
    Region eroded = erode(r->rgn, w, 0);
    eroded = erode(eroded, 0, h);
    const Region& src = r->rgn;
    Region frame = src;
    frame.subtract(eroded);
    return fill_through_clip(hdc, frame, b);
}

}  // extern "C"
