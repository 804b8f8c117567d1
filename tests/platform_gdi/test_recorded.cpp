// test_recorded.cpp - polygons, ellipses (1-pixel and wide pens), arcs,
// rectangles, wide-pen lines, joins and dots against the pixels a reference
// Win32 implementation draws for the same calls.  The expected pixels in
// recorded/wine_probe.txt, wine_probe_wide_pens.txt and wine_probe_arcs.txt
// were recorded with tools/probe/gdiprobe.cpp, cross-built with mingw-w64 and
// run by Debian's wine64 under Xvfb (each case on its own white DIB section,
// pixels dumped as text); the files' headers give the format and the sets.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gdi_test_util.h"
#include "raster.h"

#if !defined(GDI_RECORDED) || !defined(GDI_RECORDED_WIDE_PENS) || !defined(GDI_RECORDED_ARCS) || \
    !defined(GDI_RECORDED_ROP)
#error "GDI_RECORDED, GDI_RECORDED_WIDE_PENS, GDI_RECORDED_ARCS and GDI_RECORDED_ROP must name the recorded pixels files"
#endif

namespace {

// How a case is drawn: raster operation, pen, brush and canvas colours
// (0x00RRGGBB), as an "@ rop=N pen=RRGGBB brush=RRGGBB bg=RRGGBB" line before
// it sets them (a key left out keeps its default).
struct Style {
    int rop = R2_COPYPEN;
    uint32_t pen = 0x000000, brush = 0xff0000, bg = 0xffffff;
};

Style parse_style(const std::string& line) {
    Style st;
    std::istringstream ss(line.substr(1));
    std::string kv;
    while (ss >> kv) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) continue;
        const std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
        if (k == "rop") st.rop = std::stoi(v);
        else if (k == "pen") st.pen = static_cast<uint32_t>(std::stoul(v, nullptr, 16));
        else if (k == "brush") st.brush = static_cast<uint32_t>(std::stoul(v, nullptr, 16));
        else if (k == "bg") st.bg = static_cast<uint32_t>(std::stoul(v, nullptr, 16));
    }
    return st;
}

struct Case {
    std::string name, brush, op;
    int pen = 1;
    std::vector<int> args;
    Style style;
    int x0 = 0, y0 = 0, w = 0, h = 0;  // w == 0: nothing drawn
    std::vector<std::string> rows;     // w characters each
    std::map<std::pair<int, int>, uint32_t> odd;  // the value of each '?' pixel
};

void load(const char* file, std::vector<Case>& out) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::string line;
    Style style;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            style = parse_style(line);
            continue;
        }
        if (line[0] == '?') {
            // "? x y RRGGBB": a pixel of the case before that is none of the four
            std::istringstream ss(line.substr(1));
            int x = 0, y = 0;
            std::string v;
            ss >> x >> y >> v;
            if (!out.empty()) out.back().odd[{x, y}] = static_cast<uint32_t>(std::stoul(v, nullptr, 16));
            continue;
        }
        Case c;
        c.style = style;
        std::istringstream ss(line);
        ss >> c.name >> c.pen >> c.brush >> c.op;
        int v;
        while (ss >> v) c.args.push_back(v);
        std::getline(in, line);
        std::istringstream hs(line);
        std::string eq, first;
        hs >> eq >> first;
        if (first != "empty") {
            c.x0 = std::stoi(first);
            hs >> c.y0 >> c.w >> c.h;
            for (int j = 0; j < c.h; ++j) {
                std::getline(in, line);
                std::string r;
                for (size_t i = 0; i < line.size();) {
                    char ch = line[i++];
                    size_t k = i;
                    while (k < line.size() && isdigit(static_cast<unsigned char>(line[k]))) ++k;
                    r.append(static_cast<size_t>(std::stoi(line.substr(i, k - i))), ch);
                    i = k;
                }
                c.rows.push_back(r);
            }
        }
        out.push_back(c);
    }
}

const std::vector<Case>& cases() {
    static const std::vector<Case> c = [] {
        std::vector<Case> all;
        for (const char* f : {GDI_RECORDED, GDI_RECORDED_WIDE_PENS, GDI_RECORDED_ARCS, GDI_RECORDED_ROP})
            load(f, all);
        return all;
    }();
    return c;
}

constexpr int kW = 1024, kH = 768;   // the probe's canvas
constexpr uint32_t kWhite = 0xffffff, kBlack = 0, kRed = 0xff0000;

COLORREF colorref(uint32_t rgb) { return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

void draw(HDC dc, const Case& c) {
    HPEN pen = c.pen < 0 ? nullptr : CreatePen(PS_SOLID, c.pen, colorref(c.style.pen));
    HBRUSH brush = c.brush == "r" ? CreateSolidBrush(colorref(c.style.brush)) : nullptr;
    Tools t(dc, pen, brush);
    SetROP2(dc, c.style.rop);
    const std::vector<int>& a = c.args;
    std::vector<POINT> p;
    for (size_t i = 0; i + 1 < a.size(); i += 2) p.push_back(POINT{a[i], a[i + 1]});
    SetPolyFillMode(dc, c.op == "wpoly" ? WINDING : ALTERNATE);
    const int n = static_cast<int>(p.size());
    if (c.op == "poly" || c.op == "wpoly") Polygon(dc, p.data(), n);
    else if (c.op == "pline") Polyline(dc, p.data(), n);
    else if (c.op == "lines") {
        MoveToEx(dc, p[0].x, p[0].y, nullptr);
        for (int i = 1; i < n; ++i) LineTo(dc, p[i].x, p[i].y);
    } else if (c.op == "rect") Rectangle(dc, a[0], a[1], a[2], a[3]);
    else if (c.op == "ellipse") Ellipse(dc, a[0], a[1], a[2], a[3]);
    else if (c.op == "arc") Arc(dc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    SetROP2(dc, R2_COPYPEN);
}

// The part of the canvas a case can touch: its points (an arc's box, not its
// radials) and its recorded pixels, with a margin wider than any pen.
RECT reach(const Case& c) {
    RECT r{kW, kH, 0, 0};
    auto take = [&](int x, int y) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
    };
    const size_t n = c.op == "arc" ? std::min<size_t>(c.args.size(), 4) : c.args.size();
    for (size_t i = 0; i + 1 < n; i += 2) take(c.args[i], c.args[i + 1]);
    if (c.w > 0) {
        take(c.x0, c.y0);
        take(c.x0 + c.w - 1, c.y0 + c.h - 1);
    }
    const int m = 16;
    return RECT{std::max<LONG>(r.left - m, 0), std::max<LONG>(r.top - m, 0), std::min<LONG>(r.right + m, kW),
                std::min<LONG>(r.bottom + m, kH)};
}

// The differences between what we draw and the recorded pixels, as text (empty
// when they agree), over the part of the canvas the case can touch.  With
// c(x, d) the raster operation of colour x on d, a recorded pixel is '.' for
// the canvas colour bg, '#' for c(pen, bg), 'o' for c(brush, bg), '*' for
// c(pen, c(brush, bg)) (the first that matches) and '?' for a value of its
// own.
std::string compare(Canvas& cv, const Case& c, const RECT& r) {
    const Style& st = c.style;
    const uint32_t cpen = layer::raster::rop2(st.rop, st.pen, st.bg);
    const uint32_t cbrush = layer::raster::rop2(st.rop, st.brush, st.bg);
    const uint32_t cboth = layer::raster::rop2(st.rop, st.pen, cbrush);
    auto value = [&](char ch, int x, int y) {
        switch (ch) {
        case '.': return st.bg;
        case '#': return cpen;
        case 'o': return cbrush;
        case '*': return cboth;
        default: {
            auto it = c.odd.find({x, y});
            return it == c.odd.end() ? 0xff000000u : it->second;  // none: never a pixel's value
        }
        }
    };
    std::ostringstream o;
    int bad = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            char want = '.';
            if (c.w > 0 && x >= c.x0 && x < c.x0 + c.w && y >= c.y0 && y < c.y0 + c.h)
                want = c.rows[static_cast<size_t>(y - c.y0)][static_cast<size_t>(x - c.x0)];
            const uint32_t p = cv.at(x, y);
            if (p != value(want, x, y) && bad++ < 8)
                o << " (" << x << "," << y << ") is " << std::hex << p << std::dec << " not " << want << ";";
        }
    if (bad) o << " " << bad << " pixels differ";
    return o.str();
}

// Every recorded case of the kinds named by `prefixes` (name prefixes).
void run_kind(const std::vector<std::string>& prefixes) {
    Canvas cv(kW, kH, RGB(255, 255, 255));
    uint32_t bg = kWhite;
    const int objects = layer::live_gdi_objects();
    int n = 0;
    for (const Case& c : cases()) {
        bool mine = false;
        for (const std::string& p : prefixes) mine = mine || c.name.compare(0, p.size(), p) == 0;
        if (!mine) continue;
        ++n;
        if (c.style.bg != bg) {
            bg = c.style.bg;
            cv.clear(colorref(bg));
        }
        const RECT r = reach(c);
        draw(cv.dc, c);
        std::string d = compare(cv, c, r);
        EXPECT_TRUE(d.empty()) << c.name << ":" << d;
        HBRUSH back = CreateSolidBrush(colorref(bg));
        FillRect(cv.dc, &r, back);
        DeleteObject(back);
    }
    EXPECT_GT(n, 0) << "no recorded cases";
    EXPECT_EQ(layer::live_gdi_objects(), objects);
}

// Ellipses under R2_XORPEN and R2_NOTXORPEN (and other operations) and other
// colours (recorded/wine_probe_rop.txt), with pens of 1 to 3 pixels and none:
// a 1-pixel outline goes over the figure the brush filled whole, a wider one
// where the brush does not reach; and thin and random boxes with pens up to 8.
TEST(Recorded, EllipsesUnderRasterOperations) { run_kind({"EX", "EF"}); }
TEST(Recorded, PolygonFillsWithAndWithoutPen) { run_kind({"P_", "PWd_", "PR"}); }
// Every box up to 40 x 40 with and without pen, boxes at odd places or given
// right to left, thin ones up to 600 long, large and random ones, and the
// outline alone.
TEST(Recorded, EllipsesSmallAndLarge) { run_kind({"E_", "Eoff_", "Erev", "Ebig_", "Ernd_", "E0_", "E1_", "Eh_"}); }
// A wide pen strokes the ellipse along the pixels of its 1-pixel outline.
TEST(Recorded, EllipsesWithWidePens) { run_kind({"EW_", "EWn_", "EWrnd_", "EWh_", "EL_"}); }
// Arcs follow the points of the ellipse's trace, from the start radial to short
// of the end one: circles and ellipses of odd and even sizes, radials every 30, 5
// and 2 degrees, along and just off the axes and on the diagonals (where the
// pixels next to a radial decide), between random radials, half and whole
// arcs, pens of 1 to 4 pixels.
TEST(Recorded, ArcsFromEveryKindOfRadial) { run_kind({"A_", "AX_", "AN_", "AW_", "AR_", "Arnd_", "Aend_", "Asta_"}); }
// Arcs on boxes 1 to 10 pixels thin (where the order of the trace's points,
// the points where two quarters meet and the middle pixels decide), arcs of
// one point, whole arcs from every pixel, and random arcs of pens up to 8.
TEST(Recorded, ArcsOnThinBoxes) { run_kind({"AT_", "AY_", "AZ_", "AQ_"}); }
TEST(Recorded, ArcsOfOnePointAndWholeArcs) { run_kind({"AS_", "AF_", "AG_", "AP_"}); }
TEST(Recorded, ArcsOfRandomBoxesAndPens) { run_kind({"AH_"}); }
TEST(Recorded, Rectangles) { run_kind({"R_"}); }
TEST(Recorded, LinesOfWidthsOneToEight) { run_kind({"L_", "Loff_"}); }
TEST(Recorded, JoinsPolylinesAndWidePenPolygons) { run_kind({"J", "PL", "PW_"}); }
// Pens 2 to 16 wide: lines along the axes of every length to 120 and some
// longer, at odd and even places, both ways (an odd width covers exactly its
// width across them), and lines in every direction, frames, rectangles,
// polygons and polylines.
TEST(Recorded, WidePensAlongTheAxes) { run_kind({"LV_", "LH_"}); }
TEST(Recorded, WidePenLinesFramesRectanglesAndPolygons) {
    run_kind({"LS_", "LR_", "LF_", "RW_", "RX_", "PG_", "PX_", "PY_"});
}

}  // namespace

namespace {

// Single pixels and rows of the reference implementation, at the coordinates
// it was asked to draw them (recorded as above).
TEST(RecordedPixels, TriangleFillMeetsItsOutline) {
    Canvas cv(300, 120, RGB(255, 255, 255));
    const POINT tri[3] = {{200, 10}, {240, 10}, {200, 50}};
    {
        Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
        Polygon(cv.dc, tri, 3);
    }
    EXPECT_EQ(cv.at(238, 11), kRed);
    EXPECT_EQ(cv.at(239, 11), kBlack);
    cv.clear(RGB(255, 255, 255));
    {
        Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
        Polygon(cv.dc, tri, 3);
    }
    for (int y = 10; y <= 50; ++y)
        for (int x = 195; x < 245; ++x)
            EXPECT_EQ(cv.at(x, y), y < 50 && x >= 200 && x <= 249 - y ? kRed : kWhite) << x << "," << y;
}

TEST(RecordedPixels, EllipseRowsAndTheRectangleWithoutPen) {
    Canvas cv(560, 120, RGB(255, 255, 255));
    {
        Tools t(cv.dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)), CreateSolidBrush(RGB(255, 0, 0)));
        Ellipse(cv.dc, 410, 10, 450, 50);
    }
    {
        Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
        Ellipse(cv.dc, 410, 60, 450, 100);
        Rectangle(cv.dc, 480, 60, 520, 100);
    }
    // row 17 of the outlined ellipse: outline at 415 and 444, brush between
    for (int x = 405; x < 455; ++x)
        EXPECT_EQ(cv.at(x, 17), x == 415 || x == 444 ? kBlack : x > 415 && x < 444 ? kRed : kWhite) << x;
    // its top row: 426..433 (where no sample of the ideal ellipse lies)
    for (int x = 405; x < 455; ++x) EXPECT_EQ(cv.at(x, 10), x >= 426 && x <= 433 ? kBlack : kWhite) << x;
    // row 62 of the ellipse without pen: 420..439
    for (int x = 405; x < 455; ++x) EXPECT_EQ(cv.at(x, 62), x >= 420 && x <= 439 ? kRed : kWhite) << x;
    // the rectangle without pen: 480..518 by 60..98
    for (int y = 55; y < 105; ++y)
        for (int x = 475; x < 525; ++x)
            EXPECT_EQ(cv.at(x, y), x >= 480 && x <= 518 && y >= 60 && y <= 98 ? kRed : kWhite) << x << "," << y;
}

// Under XOR a 1-pixel outline goes over the figure the brush filled whole:
// blue 0000ff over yellow c8c800 over cyan 00c8c8 is c80037 on the outline,
// c800c8 inside; a 2-pixel outline keeps the brush out, 00c837.
TEST(RecordedPixels, EllipseOutlineOverItsFillUnderXor) {
    Canvas cv(400, 400, RGB(0, 200, 200));
    for (int w : {1, 2}) {
        Tools t(cv.dc, CreatePen(PS_SOLID, w, RGB(0, 0, 255)), CreateSolidBrush(RGB(200, 200, 0)));
        SetROP2(cv.dc, R2_XORPEN);
        Ellipse(cv.dc, 140, 340 - 200 * (w - 1), 180, 372 - 200 * (w - 1));
        SetROP2(cv.dc, R2_COPYPEN);
    }
    EXPECT_EQ(cv.at(158, 340), 0xc80037u);
    EXPECT_EQ(cv.at(158, 341), 0xc800c8u);
    EXPECT_EQ(cv.at(158, 140), 0x00c837u);
    EXPECT_EQ(cv.at(158, 142), 0xc800c8u);
}

// The pixels of row y lit in black, as [first, last] (-1, -1 for none).
std::pair<int, int> black_run(const Canvas& cv, int y) {
    int a = -1, b = -1;
    for (int x = 0; x < cv.w; ++x)
        if (cv.at(x, y) == kBlack) {
            if (a < 0) a = x;
            b = x;
        }
    return {a, b};
}

TEST(RecordedPixels, WidePenBandsAndDots) {
    Canvas cv(400, 400, RGB(255, 255, 255));
    {
        // a 2-pixel line at 45 degrees through (145, 305): 4 pixels a row
        Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 0)), nullptr);
        MoveToEx(cv.dc, 140, 300, nullptr);
        LineTo(cv.dc, 150, 310);
    }
    EXPECT_EQ(black_run(cv, 305), std::make_pair(143, 146));
    for (int y = 303; y < 308; ++y) EXPECT_EQ(black_run(cv, y).second - black_run(cv, y).first + 1, 4) << y;
    struct Dot {
        int w;
        std::vector<int> rows;  // widths, top to bottom
    };
    const Dot dots[] = {{2, {2, 2}}, {3, {1, 3, 1}}, {4, {2, 4, 4, 2}}, {6, {2, 4, 6, 6, 4, 2}}};
    for (const Dot& d : dots) {
        cv.clear(RGB(255, 255, 255));
        {
            Tools t(cv.dc, CreatePen(PS_SOLID, d.w, RGB(0, 0, 0)), nullptr);
            MoveToEx(cv.dc, 100, 100, nullptr);
            LineTo(cv.dc, 100, 100);
        }
        const int top = 100 - d.w / 2;
        for (int j = -1; j <= d.w; ++j) {
            std::pair<int, int> r = black_run(cv, top + j);
            const int want = j >= 0 && j < d.w ? d.rows[static_cast<size_t>(j)] : 0;
            EXPECT_EQ(r.first < 0 ? 0 : r.second - r.first + 1, want) << "width " << d.w << " row " << j;
            if (want) {
                EXPECT_EQ(r.first + r.second, 2 * (100 - d.w / 2) + d.w - 1) << "centred, width " << d.w;
            }
        }
    }
}

// The pixels of row y lit in red, as [first, last] (-1, -1 for none).
std::pair<int, int> red_run(const Canvas& cv, int y) {
    int a = -1, b = -1;
    for (int x = 0; x < cv.w; ++x)
        if (cv.at(x, y) == kRed) {
            if (a < 0) a = x;
            b = x;
        }
    return {a, b};
}

// Thin ellipses without pen, in the patterns the recorded boxes follow (the
// trace from the side point stops once it reaches the middle column, so tall
// boxes lose their tips, while wide ones keep their side points):
//   3 x N: floor((N - 1) / 7) empty rows at each end, then one row of the
//          middle pixel, then rows of all 3;
//   4 x N (7 <= N <= 35): one empty row at each end, then floor((N - 1) / 6)
//          rows of the two middle pixels, then rows of all 4;
//   W x 3: the middle row whole, the top and bottom rows short by
//          1 + floor((W - 1) / 7) pixels at each end.
TEST(RecordedPixels, ThinEllipsesLoseTheirTips) {
    Canvas cv(200, 200, RGB(255, 255, 255));
    HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const RECT all{0, 0, 200, 200};
    auto draw_box = [&](int w, int h) {
        FillRect(cv.dc, &all, white);
        Tools t(cv.dc, nullptr, CreateSolidBrush(RGB(255, 0, 0)));
        Ellipse(cv.dc, 50, 50, 50 + w, 50 + h);
    };
    using Run = std::pair<int, int>;
    const Run none{-1, -1};
    for (int n = 8; n <= 39; ++n) {
        draw_box(3, n);
        const int e = (n - 1) / 7;
        for (int j = 0; j < n; ++j) {
            const Run want = j < e || j >= n - e ? none : j == e || j == n - 1 - e ? Run{51, 51} : Run{50, 52};
            EXPECT_EQ(red_run(cv, 50 + j), want) << "3 x " << n << " row " << j;
        }
    }
    for (int n = 7; n <= 35; ++n) {
        draw_box(4, n);
        const int k = (n - 1) / 6;
        for (int j = 0; j < n; ++j) {
            const int d = std::min(j, n - 1 - j);
            const Run want = d == 0 ? none : d <= k ? Run{51, 52} : Run{50, 53};
            EXPECT_EQ(red_run(cv, 50 + j), want) << "4 x " << n << " row " << j;
        }
    }
    for (int w = 3; w <= 40; ++w) {
        draw_box(w, 3);
        const int m = 1 + (w - 1) / 7;
        EXPECT_EQ(red_run(cv, 50), Run(50 + m, 49 + w - m)) << w << " x 3";
        EXPECT_EQ(red_run(cv, 51), Run(50, 49 + w)) << w << " x 3";
        EXPECT_EQ(red_run(cv, 52), Run(50 + m, 49 + w - m)) << w << " x 3";
    }
}

}  // namespace
