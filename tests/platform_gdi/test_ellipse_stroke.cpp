// test_ellipse_stroke.cpp - the outline of a wide pen on an ellipse, worked
// out from the rows of the figure's trace (raster::ellipse_wide), against
// what it stands for: the pen stroking each side of the closed polygon
// through the trace's points (raster::wide_segment) and the polygon filled
// (raster::polygon_fill), pixel for pixel, over every small box and pen
// width and over long boxes cut by the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "raster.h"

namespace {

using layer::raster::Span;
using layer::raster::SpanSet;

struct Window {
    int x0, y0, x1, y1;
};

// The two sets' rows that differ, as text (empty when they agree).
std::string differences(const SpanSet& want, const SpanSet& got) {
    std::ostringstream o;
    int bad = 0;
    for (int y = want.y0; y < want.y1; ++y) {
        const std::vector<Span>& a = want.row(y);
        const std::vector<Span>& b = got.row(y);
        bool same = a.size() == b.size();
        for (size_t i = 0; same && i < a.size(); ++i) same = a[i].x0 == b[i].x0 && a[i].x1 == b[i].x1;
        if (same) continue;
        if (bad++ < 4) {
            o << " row " << y << ":";
            for (const Span& s : a) o << " [" << s.x0 << "," << s.x1 << ")";
            o << " not";
            for (const Span& s : b) o << " [" << s.x0 << "," << s.x1 << ")";
            o << ";";
        }
    }
    return o.str();
}

// Stroke and fill both ways for one box and pen in one window (the rows
// first); the differences as text.
std::string compare(int64_t l, int64_t t, int64_t r, int64_t b, int w, const Window& win) {
    static SpanSet want_stroke, want_fill, got_stroke, got_fill;
    for (SpanSet* s : {&want_stroke, &want_fill, &got_stroke, &got_fill}) s->reset(win.y0, win.y1, win.x0, win.x1);
    layer::raster::ellipse_wide(&got_stroke, &got_fill, l, t, r, b, w);
    std::vector<int64_t> xy;
    layer::raster::ellipse_trace_points(l, t, r, b, xy);
    const int n = static_cast<int>(xy.size() / 2);
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        layer::raster::wide_segment(want_stroke, xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], w);
    }
    layer::raster::polygon_fill(want_fill, xy.data(), n, false);
    for (SpanSet* s : {&want_stroke, &want_fill, &got_stroke, &got_fill}) s->normalize();
    std::string d = differences(want_stroke, got_stroke);
    if (!d.empty()) return " stroke" + d;
    d = differences(want_fill, got_fill);
    return d.empty() ? d : " fill" + d;
}

TEST(EllipseWidePen, EveryBoxUpTo40By40AndPensUpTo16) {
    const int pens[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16};
    const Window win{0, 0, 200, 200};
    int n = 0;
    for (int wd = 3; wd <= 40; ++wd)
        for (int ht = 3; ht <= 40; ++ht)
            for (int pen : pens) {
                const std::string d = compare(50, 60, 50 + wd, 60 + ht, pen, win);
                EXPECT_TRUE(d.empty()) << wd << " x " << ht << ", pen " << pen << ":" << d;
                ++n;
            }
    EXPECT_EQ(n, 38 * 38 * 11);
}

// Long and large boxes, most of them reaching out of the window on some side
// (the sunset's sun is some thousands of pixels wide and 90 high).
TEST(EllipseWidePen, LongBoxesCutByTheWindow) {
    const Window win{0, 0, 720, 480};
    std::srand(18);
    for (int i = 0; i < 300; ++i) {
        const int wd = 3 + std::rand() % (i % 2 ? 9000 : 600), ht = 3 + std::rand() % (i % 3 ? 200 : 7000);
        const int l = std::rand() % 1200 - wd / 2, t = std::rand() % 900 - ht / 2;
        const int pen = 2 + std::rand() % 8;
        const std::string d = compare(l, t, l + wd, t + ht, pen, win);
        EXPECT_TRUE(d.empty()) << "box " << l << " " << t << " " << l + wd << " " << t + ht << ", pen " << pen << ":"
                               << d;
    }
    const int sun[][4] = {{-3514, 279, 4302, 366}, {-7849, 277, 8639, 370}};
    for (const auto& q : sun) EXPECT_EQ(compare(q[0], q[1], q[2], q[3], 2, win), "");
}

}  // namespace

namespace {

// The trace of the last few boxes is kept; working out a pen of a new width
// looks up the trace of its dot's box, which must not drop the trace the
// ellipse is being drawn from.  Eight new boxes fill the store, so the first
// of them is the next to go; it is then drawn again with a pen of a width
// not drawn before.
TEST(EllipseWidePen, ANewPenWidthKeepsTheTraceInUse) {
    const Window win{0, 0, 800, 800};
    SpanSet s;
    s.reset(win.y0, win.y1, win.x0, win.x1);
    for (int i = 0; i < 8; ++i) layer::raster::ellipse_wide(&s, nullptr, 10, 10, 13 + i, 523 + i, 2);
    EXPECT_EQ(compare(10, 10, 13, 523, 233, win), "");
}

}  // namespace
