// Lines: which pixels a one-pixel line covers, end rules, wide pens, and
// coordinates far outside the surface.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gdi_test_util.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a one-pixel line from (x0, y0) to (x1, y1): one per step along
// the major axis, the last point left out; the minor coordinate is the nearest
// integer to the exact one, a tie going to the smaller value.
PixelSet expected_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    PixelSet s;
    int64_t dx = x1 - x0, dy = y1 - y0;
    bool xmajor = std::llabs(dx) >= std::llabs(dy);
    int64_t n = xmajor ? std::llabs(dx) : std::llabs(dy);
    for (int64_t k = 0; k < n; ++k) {
        int64_t num = k * (xmajor ? dy : dx);  // minor offset = num / n
        int64_t q = num >= 0 ? num / n : -((-num + n - 1) / n);  // floor
        // Nearest of q and q + 1; on a tie the smaller.
        int64_t best = (2 * (num - q * n) > n) ? q + 1 : q;
        int64_t major = (xmajor ? x0 : y0) + ((xmajor ? dx : dy) > 0 ? k : -k);
        int64_t minor = (xmajor ? y0 : x0) + best;
        if (xmajor) s.insert({static_cast<int>(major), static_cast<int>(minor)});
        else s.insert({static_cast<int>(minor), static_cast<int>(major)});
    }
    return s;
}

struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

const LineCase kLines[] = {
    {"right", 3, 5, 20, 5},      {"left", 20, 5, 3, 5},        {"down", 7, 2, 7, 25},
    {"up", 7, 25, 7, 2},         {"diag_se", 2, 2, 20, 20},    {"diag_nw", 20, 20, 2, 2},
    {"diag_ne", 2, 20, 20, 2},   {"diag_sw", 20, 2, 2, 20},    {"shallow", 1, 1, 28, 9},
    {"shallow_rev", 28, 9, 1, 1}, {"steep", 4, 1, 11, 29},     {"steep_rev", 11, 29, 4, 1},
    {"tie", 0, 10, 4, 11},       {"tie_rev", 4, 11, 0, 10},    {"one_step", 5, 5, 6, 5},
    {"knight", 5, 5, 7, 6},
};

class LineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRules, FirstPixelDrawnLastNotEachOnce) {
    const LineCase& c = GetParam();
    Canvas cv(32, 32);
    // XOR on black: a pixel drawn twice would go back to black.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    Tools t(cv.dc, pen, nullptr);
    SetROP2(cv.dc, R2_XORPEN);
    MoveToEx(cv.dc, c.x0, c.y0, nullptr);
    LineTo(cv.dc, c.x1, c.y1);
    PixelSet want = expected_line(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(cv.lit(), want);
    EXPECT_EQ(want.size(), static_cast<size_t>(std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0))));
    EXPECT_EQ(cv.at(c.x0, c.y0), 0xffffffu);
    EXPECT_EQ(cv.at(c.x1, c.y1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, LineRules, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lines, ReverseCoversSamePixelsBetweenEnds) {
    for (const LineCase& c : kLines) {
        PixelSet a = expected_line(c.x0, c.y0, c.x1, c.y1), b = expected_line(c.x1, c.y1, c.x0, c.y0);
        a.erase({c.x0, c.y0});
        b.erase({c.x1, c.y1});
        EXPECT_EQ(a, b) << c.name;
    }
}

TEST(Lines, ZeroLengthDrawsNothingAndPositionMoves) {
    Canvas cv(16, 16);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    MoveToEx(cv.dc, 4, 4, nullptr);
    LineTo(cv.dc, 4, 4);
    EXPECT_TRUE(cv.lit().empty());
    LineTo(cv.dc, 8, 4);
    POINT p;
    MoveToEx(cv.dc, 0, 0, &p);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(cv.lit().size(), 4u);
}

TEST(Lines, ClosedChainTouchesEveryVertexOnce) {
    // A closed outline drawn point to point: each segment leaves out its end,
    // which the next one starts with, so in XOR mode no pixel cancels.
    const POINT pts[] = {{2, 2}, {20, 4}, {25, 18}, {6, 27}};
    Canvas cv(32, 32);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    SetROP2(cv.dc, R2_XORPEN);
    PixelSet want;
    MoveToEx(cv.dc, pts[0].x, pts[0].y, nullptr);
    for (int i = 0; i < 4; ++i) {
        const POINT& a = pts[i];
        const POINT& b = pts[(i + 1) % 4];
        LineTo(cv.dc, b.x, b.y);
        for (auto p : expected_line(a.x, a.y, b.x, b.y)) want.insert(p);
    }
    EXPECT_EQ(cv.lit(), want);
}

TEST(Lines, PolylineMatchesLineToChain) {
    const POINT pts[] = {{1, 1}, {30, 7}, {12, 30}, {3, 12}};
    Canvas a(32, 32), b(32, 32);
    {
        Tools t(a.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        Polyline(a.dc, pts, 4);
    }
    {
        Tools t(b.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
        MoveToEx(b.dc, 1, 1, nullptr);
        for (int i = 1; i < 4; ++i) LineTo(b.dc, pts[i].x, pts[i].y);
    }
    EXPECT_EQ(a.lit(), b.lit());
}

// Wide pens: a horizontal or vertical line of width w covers w rows (columns)
// across its middle; the ends are round and include both end points.
class WidePen : public ::testing::TestWithParam<int> {};

TEST_P(WidePen, CrossSectionIsTheWidth) {
    const int w = GetParam();
    Canvas cv(64, 64);
    Tools t(cv.dc, CreatePen(PS_SOLID, w, RGB(255, 255, 255)), nullptr);
    MoveToEx(cv.dc, 10, 30, nullptr);
    LineTo(cv.dc, 50, 30);
    MoveToEx(cv.dc, 30, 5, nullptr);
    LineTo(cv.dc, 30, 20);
    int rows = 0, cols = 0;
    for (int y = 0; y < 64; ++y) rows += cv.at(40, y) != 0;
    for (int x = 0; x < 64; ++x) cols += cv.at(x, 12) != 0;
    EXPECT_EQ(rows, w);
    EXPECT_EQ(cols, w);
    EXPECT_NE(cv.at(50, 30), 0u);  // the end point is inside the round end
    EXPECT_NE(cv.at(10, 30), 0u);
}

// Along an axis the band of a pen of width w covers [c - w / 2, c - w / 2 + w)
// across the line at c, as the dots at its ends do, at every length and both
// ways (as recorded from the reference: a 7-pixel pen from (260, 150) to
// (260, 100) covers x = 257..263).  Worked out as a factor w / 2 / length
// first, the half width of an odd pen came out a hair over or under its half
// at some lengths, which moved one side of the band by a pixel.
TEST_P(WidePen, BandAlongAnAxisIsTheWidthAtEveryLength) {
    const int w = GetParam();
    Canvas cv(200, 200);
    Tools t(cv.dc, CreatePen(PS_SOLID, w, RGB(255, 255, 255)), nullptr);
    auto lit_run = [&](bool across_x, int at) {  // the lit pixels of a row or column, as [first, last]
        std::pair<int, int> run{-1, -1};
        for (int i = 0; i < 200; ++i)
            if ((across_x ? cv.at(i, at) : cv.at(at, i)) != 0) {
                if (run.first < 0) run.first = i;
                run.second = i;
            }
        return run;
    };
    for (int len = 1; len <= 130; ++len) {
        for (int way = 0; way < 2; ++way) {
            const int c = 60 + len % 3, a = 30 + len % 4, e = a + len;
            cv.clear(RGB(0, 0, 0));
            MoveToEx(cv.dc, c, way ? e : a, nullptr);
            LineTo(cv.dc, c, way ? a : e);
            EXPECT_EQ(lit_run(true, a + len / 2), std::make_pair(c - w / 2, c - w / 2 + w - 1))
                << "vertical, length " << len << (way ? " up" : " down");
            cv.clear(RGB(0, 0, 0));
            MoveToEx(cv.dc, way ? e : a, c, nullptr);
            LineTo(cv.dc, way ? a : e, c);
            EXPECT_EQ(lit_run(false, a + len / 2), std::make_pair(c - w / 2, c - w / 2 + w - 1))
                << "horizontal, length " << len << (way ? " to the left" : " to the right");
        }
    }
}

TEST_P(WidePen, XorTwiceRestores) {
    const int w = GetParam();
    Canvas cv(64, 64, RGB(10, 200, 30));
    auto before = cv.surf().px;
    Tools t(cv.dc, CreatePen(PS_SOLID, w, RGB(200, 100, 255)), nullptr);
    SetROP2(cv.dc, R2_XORPEN);
    const POINT pts[] = {{3, 3}, {60, 17}, {33, 61}, {5, 40}, {50, 50}};
    for (int k = 0; k < 2; ++k) Polyline(cv.dc, pts, 5);
    EXPECT_EQ(cv.surf().px, before);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidePen, ::testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16));

// Coordinates out to +-2^30: only the visible part is scanned, and the pixels
// are those of the exact line.
struct HugeCase {
    const char* name;
    int x0, y0, x1, y1;
};
const int G = 1 << 30;
const HugeCase kHuge[] = {
    {"diagonal", -G, -G, G, G},
    {"shallow", -G, 10, G, 11},
    {"steep", 20, -G, 21, G},
    {"offscreen_start", -G, 5, 40, 5},
    {"antidiagonal", G, -G, -G, G},
};

class HugeLines : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeLines, ClippedToTheSurface) {
    const HugeCase& c = GetParam();
    Canvas cv(64, 64);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    MoveToEx(cv.dc, c.x0, c.y0, nullptr);
    LineTo(cv.dc, c.x1, c.y1);
    PixelSet want;
    // The exact line restricted to the surface; the major axis of these cases
    // is long, so walk only the visible range of it with the same formula.
    int64_t dx = static_cast<int64_t>(c.x1) - c.x0, dy = static_cast<int64_t>(c.y1) - c.y0;
    bool xmajor = std::llabs(dx) >= std::llabs(dy);
    int64_t n = xmajor ? std::llabs(dx) : std::llabs(dy);
    for (int m = 0; m < 64; ++m) {
        int64_t k = xmajor ? (dx > 0 ? m - int64_t{c.x0} : int64_t{c.x0} - m) : (dy > 0 ? m - int64_t{c.y0} : int64_t{c.y0} - m);
        if (k < 0 || k >= n) continue;
        __int128 num = static_cast<__int128>(k) * (xmajor ? dy : dx);
        __int128 q = num >= 0 ? num / n : -((-num + n - 1) / n);
        __int128 best = (2 * (num - q * n) > n) ? q + 1 : q;
        int64_t minor = (xmajor ? c.y0 : c.x0) + static_cast<int64_t>(best);
        if (minor < 0 || minor >= 64) continue;
        if (xmajor) want.insert({m, static_cast<int>(minor)});
        else want.insert({static_cast<int>(minor), m});
    }
    EXPECT_EQ(cv.lit(), want);
    EXPECT_FALSE(want.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, HugeLines, ::testing::ValuesIn(kHuge),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HugeLines, TieAtTheSurfaceEdgeGoesToTheSmallerRow) {
    // From (-2^30, 10) to (2^30, 11): at x = 0 the exact y is 10.5, a tie.
    Canvas cv(8, 16);
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)), nullptr);
    MoveToEx(cv.dc, -G, 10, nullptr);
    LineTo(cv.dc, G, 11);
    EXPECT_EQ(cv.at(0, 10), 0xffffffu);
    EXPECT_EQ(cv.at(1, 11), 0xffffffu);
}

TEST(HugeLines, WidePenFarAway) {
    Canvas cv(64, 64);
    Tools t(cv.dc, CreatePen(PS_SOLID, 3, RGB(255, 255, 255)), nullptr);
    MoveToEx(cv.dc, -G, 32, nullptr);
    LineTo(cv.dc, G, 32);
    // Rows 31..33 across the whole surface.
    EXPECT_EQ(cv.lit().size(), 3u * 64u);
    EXPECT_EQ(cv.at(0, 31), 0xffffffu);
    EXPECT_EQ(cv.at(63, 33), 0xffffffu);
}

}  // namespace
