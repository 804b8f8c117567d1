// The curve viewers run headless: header, keys, the NOT-XOR drag box, the
// pictures' marks, arrows and labels at the pixels worked out from their
// formulas, and steady GDI object counts.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <map>
#include <string>

#include "expect_view.h"
#include "harness.h"

namespace {

using expect::Text;

const char* const programs[] = {"strand01", "strand02", "strand03", "strand04", "strand05"};

harness::RunResult RunViewer(const std::string& program, const std::string& script) {
    harness::RunResult r = harness::run_program(program, script);
    EXPECT_FALSE(r.timed_out) << program;
    EXPECT_EQ(r.exit_code, 0) << program << r.stderr_text;
    return r;
}

std::vector<std::string> Headers(const harness::RunResult& r) {
    std::vector<std::string> out;
    for (const Text& t : expect::Texts(r))
        if (t.s.compare(0, 4, "fi =") == 0) out.push_back(t.s);
    return out;
}

std::string LastTeta(const harness::RunResult& r) {
    std::string s;
    for (const Text& t : expect::Texts(r))
        if (t.s.compare(0, 6, "teta =") == 0) s = t.s;
    return s;
}

const uint32_t silver = harness::rgb(192, 192, 192);
const uint32_t boxGrey = harness::rgb(160, 160, 160);
// NOT (pen XOR screen) of the blue pen 0x0000ff
uint32_t NotXorBlue(uint32_t screen) { return ~(0x0000ffu ^ screen) & 0xffffffu; }

// ---- the frame ----
TEST(CurvePrograms, FirstPaint) {
    for (const char* p : programs) {
        harness::RunResult r = RunViewer(p, "snap a.png\n");
        std::vector<Text> texts = expect::Texts(r);
        ASSERT_GE(texts.size(), 2u) << p;
        EXPECT_EQ(texts[0].s, "fi =   30") << p;
        EXPECT_EQ(texts[0].x, 245);   // (175 + 475) / 2 - 80, 75 - 25
        EXPECT_EQ(texts[0].y, 50);
        EXPECT_EQ(texts[0].fg, 0x000080u);
        EXPECT_EQ(texts[0].bg, 0xc0c0c0u);
        EXPECT_EQ(texts[1].s, "teta =   60") << p;
        EXPECT_EQ(texts[1].x, 345);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        // the magenta frame of the header region (235, 45)-(425, 73), not filled
        EXPECT_EQ(img.at(235, 45), harness::rgb(255, 0, 255)) << p;
        EXPECT_EQ(img.at(424, 72), harness::rgb(255, 0, 255)) << p;
        EXPECT_EQ(img.at(238, 60), silver) << p;
        // the viewport's black outline, rows 75 and 374, columns 175 and 474
        EXPECT_EQ(img.at(175, 75), 0u) << p;
        EXPECT_EQ(img.at(474, 300), 0u) << p;
        EXPECT_EQ(img.at(300, 374), 0u) << p;
        EXPECT_EQ(img.at(176, 370), silver) << p;   // not filled: the window's own background
        EXPECT_EQ(img.at(100, 100), silver) << p;
        // the grey box: corner (-2, 2, -2) at (461, 294), (-2, 2, 2) at (461, 121)
        EXPECT_EQ(img.at(461, 200), boxGrey) << p;
    }
}

TEST(CurvePrograms, KeysRepaint) {
    const struct { std::string keys; const char* fi; const char* teta; size_t paints; } cases[] = {
        {"key left\n", "fi =   40", "teta =   60", 2},
        {expect::Repeat("key left", 36), "fi =  390", "teta =   60", 37},
        {"key right\nkey up\nkey down\nkey down\n", "fi =   20", "teta =   50", 5},
        {"key space\nkey a\nkey f2\n", "fi =   30", "teta =   60", 1},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunViewer("strand02", c.keys + "wait 50\n");
        std::vector<std::string> h = Headers(r);
        ASSERT_FALSE(h.empty());
        EXPECT_EQ(h.back(), c.fi) << c.keys;
        EXPECT_EQ(LastTeta(r), c.teta) << c.keys;
        EXPECT_EQ(h.size(), c.paints) << c.keys;
    }
}

// Angles needing more than four places are cut after the ninth and eleventh
// character: fi = 30 + 997 * 10 = 10000 shows "1000", teta = 60 - 106 * 10 =
// -1000 shows "-100".
TEST(CurvePrograms, LongAnglesAreCut) {
    harness::RunResult r = RunViewer("strand01", expect::Repeat("key left", 997) + expect::Repeat("key down", 106) + "wait 50\n");
    EXPECT_EQ(Headers(r).back(), "fi = 1000");
    EXPECT_EQ(LastTeta(r), "teta = -100");
}

// With the button up a mouse move draws nothing.
TEST(CurvePrograms, MovesWithoutButtonDrawNothing) {
    harness::RunResult r = RunViewer("strand03", "snap a.png\n" + expect::Moves(200, 100, 9, 7, 20) + "snap b.png\n");
    EXPECT_EQ(Headers(r).size(), 1u);
    EXPECT_TRUE(r.snap("a.png").px == r.snap("b.png").px);
}

// The blue box in NOT-XOR: drawn over the grey box at the press, moved away
// and back it leaves exactly the same pixels; the release repaints the
// picture as it was.
TEST(CurvePrograms, NotXorBoxToggles) {
    harness::RunResult r = RunViewer("strand01",
        "snap a.png\nmove 300 200\nwait 20\ndown\nwait 20\nsnap b.png\nmove 305 200\nwait 20\nsnap c.png\n"
        "move 300 200\nwait 20\nsnap d.png\nup\nwait 20\nsnap e.png\n");
    harness::Image a = r.snap("a.png"), b = r.snap("b.png"), c = r.snap("c.png"), d = r.snap("d.png"),
                   e = r.snap("e.png");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok() && d.ok() && e.ok());
    EXPECT_EQ(a.at(461, 200), boxGrey);
    EXPECT_EQ(b.at(461, 200), NotXorBlue(boxGrey));   // (95, 95, 160)
    EXPECT_EQ(c.at(461, 200), boxGrey);               // the box moved 5 degrees away
    EXPECT_FALSE(b.px == a.px);
    EXPECT_TRUE(d.px == b.px);
    EXPECT_TRUE(e.px == a.px);
    // nothing but the box moves during the drag: one paint before, one after
    std::vector<std::string> h = Headers(r);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1], "fi =   30");
}

// A repaint during a drag drops the blue box; the next move then draws the
// box at the drag's angles instead of erasing it, so two blue boxes stand.
TEST(CurvePrograms, SecondBoxAfterRepaintDuringDrag) {
    harness::RunResult r = RunViewer("strand02",
        "move 300 200\nwait 20\ndown\nwait 20\nkey left\nwait 20\nsnap f.png\nmove 301 200\nwait 20\nsnap g.png\n"
        "up\nwait 20\nsnap h.png\n");
    harness::Image f = r.snap("f.png"), g = r.snap("g.png"), h = r.snap("h.png");
    ASSERT_TRUE(f.ok() && g.ok() && h.ok());
    EXPECT_EQ(f.at(461, 200), silver);              // the fi = 40 picture has no box edge here
    EXPECT_EQ(g.at(461, 200), NotXorBlue(silver));  // the box at fi = 30 is back: (63, 63, 192)
    EXPECT_FALSE(h.px == g.px);
    std::vector<std::string> hd = Headers(r);
    EXPECT_EQ(hd.back(), "fi =   39");
}

TEST(CurvePrograms, DragEqualsKeys) {
    for (const char* p : programs) {
        harness::RunResult drag = RunViewer(p, expect::kDragTurn);
        harness::RunResult keys = RunViewer(p, expect::kKeysTurn);
        EXPECT_EQ(Headers(drag).back(), "fi =   50") << p;
        EXPECT_EQ(LastTeta(drag), "teta =   30") << p;
        harness::Image a = drag.snap("v.png"), b = keys.snap("v.png");
        ASSERT_TRUE(a.ok() && b.ok());
        EXPECT_TRUE(a.px == b.px) << p;
    }
}

// A release outside the window is never seen: the box keeps turning when the
// pointer comes back, until a release inside repaints.
TEST(CurvePrograms, DragGoesOnAfterReleaseOutside) {
    harness::RunResult r = RunViewer("strand04",
        "move 300 200\nwait 20\ndown\nwait 20\nmove 320 200\nwait 20\nmove 900 200\nwait 20\nup\nwait 20\n"
        "move 310 210\nwait 20\nmove 300 220\nwait 20\nsnap m.png\nup\nwait 20\n");
    std::vector<std::string> h = Headers(r);
    ASSERT_EQ(h.size(), 2u);   // no paint until the release inside
    EXPECT_EQ(h[1], "fi =   30");   // 30 - 20 + 10 + 10
    EXPECT_EQ(LastTeta(r), "teta =   40");
}

// ---- the pictures ----

struct Vec { double x, y, z; };

// DrawVector's label: 20 pixels beyond the tip along the shaft, 5 left and up:
// (x1 + trunc((2k + 1) dx) - 5, y1 + trunc((2k + 1) dy) - 5), k = 10 / |d|.
std::pair<int, int> LabelCorner(int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    double k = 10 / sqrt((double)(dx * dx + dy * dy));
    return {x1 + (int)((2 * k + 1) * dx) - 5, y1 + (int)((2 * k + 1) * dy) - 5};
}

void ExpectText(const std::vector<Text>& texts, const std::string& s, int x, int y, size_t count = 1) {
    std::vector<Text> t = expect::Find(texts, s);
    ASSERT_EQ(t.size(), count) << s;
    for (const Text& one : t) {
        EXPECT_EQ(one.x, x) << s;
        EXPECT_EQ(one.y, y) << s;
        EXPECT_EQ(one.fg, 0x787878u) << s;
        EXPECT_EQ(one.bg, 0xc0c0c0u) << s;
    }
}

// Everything drawn as text must be one of these (no empty label is drawn).
void ExpectOnlyTexts(const std::vector<Text>& texts, std::vector<std::string> allowed) {
    allowed.insert(allowed.end(), {"fi =   30", "teta =   60", "X", "Y", "Z"});
    for (const Text& t : texts)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), t.s), allowed.end()) << "\"" << t.s << "\"";
}

// strand01: node r at t = r / 12 of (x, y, z) = (-5u, 2 exp(-60 u^2), 5u), u = t - 0.5,
// labelled "V%d" at its pixel + (15, -10).
TEST(CurvePrograms, InterpolationNodes) {
    harness::RunResult r = RunViewer("strand01", "snap a.png\n");
    std::vector<Text> texts = expect::Texts(r);
    expect::View v = expect::CurveView(30, 60);
    std::vector<std::string> labels;
    for (int i = 0; i <= 12; i++) {
        double u = i * (1.0 / 12) - 0.5;
        Vec P = {-5 * u, 2 * exp(-60 * u * u), 5 * u};
        std::string label = "V" + std::to_string(i);
        ExpectText(texts, label, v.col(P.x, P.y, P.z) + 15, v.row(P.x, P.y, P.z) - 10);
        labels.push_back(label);
    }
    ExpectOnlyTexts(texts, labels);
}

// strand01's interpolating curve: the Lagrange polynomial of degree 12
// through the nodes, worked out here, drawn in a 2-pixel pen RGB(100, 100,
// 255) through the samples t = 2k / 15, k = 0..90; it swings below the bell
// (y about -1.32 at t = 0.5) where no node is.
TEST(CurvePrograms, InterpolatingCurve) {
    harness::RunResult r = RunViewer("strand01", "snap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    expect::View v = expect::CurveView(30, 60);
    Vec node[13];
    for (int i = 0; i <= 12; i++) {
        double u = i * (1.0 / 12) - 0.5;
        node[i] = {-5 * u, 2 * exp(-60 * u * u), 5 * u};
    }
    auto lagrange = [&](double t) {
        Vec P = {0, 0, 0};
        for (int i = 0; i < 13; i++) {
            double w = 1;
            for (int j = 0; j < 13; j++)
                if (j != i) w *= (t - j) / (i - j);
            P.x += w * node[i].x;
            P.y += w * node[i].y;
            P.z += w * node[i].z;
        }
        return P;
    };
    EXPECT_NEAR(lagrange(0.5).y, -1.32, 0.01);
    const uint32_t blue = harness::rgb(100, 100, 255);
    int checked = 0;
    for (int k = 0; k <= 90; k++) {
        Vec P = lagrange(k * 0.13333333333333333);
        int x = v.col(P.x, P.y, P.z), y = v.row(P.x, P.y, P.z);
        bool clear = true;   // of the node discs and their labels, drawn before the curve but near it
        for (const Vec& n : node) {
            int nx = v.col(n.x, n.y, n.z), ny = v.row(n.x, n.y, n.z);
            if (abs(x - nx) <= 7 && abs(y - ny) <= 7) clear = false;
            if (x >= nx + 13 && x <= nx + 45 && y >= ny - 12 && y <= ny + 12) clear = false;
        }
        if (!clear || x < 177 || x > 473 || y < 77 || y > 373) continue;   // clipped at the viewport
        checked++;
        bool found = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) found = found || img.at(x + dx, y + dy) == blue;
        EXPECT_TRUE(found) << "sample " << k << " at " << x << "," << y;
    }
    EXPECT_GE(checked, 35);
    // the lowest swing, t = 4/15 (k = 2): y about -1.75, far below the nodes
    Vec low = lagrange(4.0 / 15);
    EXPECT_NEAR(low.y, -1.75, 0.01);
}

// strand02: P0 (1, 1, 0), P1 (3, 1, 0), T0 (2, 6, 0), T1 (-1, -3, 0); arrows to
// P + 0.15 T labelled D0 and D3, discs V0 and V3 drawn last.
TEST(CurvePrograms, HermiteArrowsAndDiscs) {
    harness::RunResult r = RunViewer("strand02", "snap a.png\n");
    std::vector<Text> texts = expect::Texts(r);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    expect::View v = expect::CurveView(30, 60);
    const struct { Vec P, T; const char* d; const char* vl; } ends[] = {
        {{1, 1, 0}, {2, 6, 0}, "D0", "V0"}, {{3, 1, 0}, {-1, -3, 0}, "D3", "V3"}};
    for (const auto& e : ends) {
        int x1 = v.col(e.P.x, e.P.y, e.P.z), y1 = v.row(e.P.x, e.P.y, e.P.z);
        Vec tip = {e.P.x + 0.15 * e.T.x, e.P.y + 0.15 * e.T.y, e.P.z + 0.15 * e.T.z};
        int x2 = v.col(tip.x, tip.y, tip.z), y2 = v.row(tip.x, tip.y, tip.z);
        auto corner = LabelCorner(x1, y1, x2, y2);
        ExpectText(texts, e.d, corner.first, corner.second);
        ExpectText(texts, e.vl, x1 + 15, y1 - 10);
        // the disc over the arrow's start: Ellipse(x - 4, y - 4, x + 4, y + 4), all
        // green but where the box, drawn later, crosses it
        int green = 0;
        for (int y = y1 - 4; y < y1 + 4; y++)
            for (int x = x1 - 4; x < x1 + 4; x++) green += img.at(x, y) == harness::rgb(100, 255, 0);
        EXPECT_GE(green, 36) << e.vl;
        EXPECT_EQ(img.at(x1 + 4, y1), silver) << e.vl;   // the ellipse's right edge is outside
        // the head's first barb: base 10 pixels back from the tip, 5 across
        int dx = x2 - x1, dy = y2 - y1;
        double k = 10 / sqrt((double)(dx * dx + dy * dy));
        int xb = x2 - (int)(k * dx), yb = y2 - (int)(k * dy);
        EXPECT_EQ(img.at(xb - (int)(0.5 * k * dy), yb + (int)(0.5 * k * dx)), harness::rgb(255, 255, 0)) << e.d;
    }
    ExpectOnlyTexts(texts, {"D0", "D3", "V0", "V3"});
}

// strand03: the joints' arrows are drawn twice, once by each segment, on the
// same pixels with the same label.
TEST(CurvePrograms, CompoundHermiteLabels) {
    harness::RunResult r = RunViewer("strand03", "");
    std::vector<Text> texts = expect::Texts(r);
    expect::View v = expect::CurveView(30, 60);
    // (P, T) at the ends: (2,0,0)+(10,10,0); (0,2,1)+(-10,-5,0); (-1,0,2)+(0,-10,0); (0,-2,-1)+(0,5,10)
    const struct { Vec P, T; const char* d; const char* vl; size_t times; } ends[] = {
        {{2, 0, 0}, {10, 10, 0}, "D0", "V0", 1}, {{0, 2, 1}, {-10, -5, 0}, "D3", "V3", 2},
        {{-1, 0, 2}, {0, -10, 0}, "D6", "V6", 2}, {{0, -2, -1}, {0, 5, 10}, "D9", "V9", 1}};
    for (const auto& e : ends) {
        int x1 = v.col(e.P.x, e.P.y, e.P.z), y1 = v.row(e.P.x, e.P.y, e.P.z);
        Vec tip = {e.P.x + 0.15 * e.T.x, e.P.y + 0.15 * e.T.y, e.P.z + 0.15 * e.T.z};
        auto corner = LabelCorner(x1, y1, v.col(tip.x, tip.y, tip.z), v.row(tip.x, tip.y, tip.z));
        ExpectText(texts, e.d, corner.first, corner.second, e.times);
        ExpectText(texts, e.vl, x1 + 15, y1 - 10);
    }
    ExpectOnlyTexts(texts, {"D0", "D3", "D6", "D9", "V0", "V3", "V6", "V9"});
}

// strand04: tangent tips P + tLen D1 / |D1| with D1(0) = 3 (V1 - V0) = (-6, 6, 6),
// tLen 1.5, and D1(1) = 3 (V3 - V2) = (6, -6, 6), tLen 2.  The curvature arrows
// have length 0: no shaft, no head, no label, no red pixel at all.
TEST(CurvePrograms, BezierTangentsAndNoCurvatureArrow) {
    harness::RunResult r = RunViewer("strand04", "snap a.png\n");
    std::vector<Text> texts = expect::Texts(r);
    expect::View v = expect::CurveView(30, 60);
    const Vec V[4] = {{2, 0, 0}, {0, 2, 2}, {-2, 0, 0}, {0, -2, 2}};
    for (int i = 0; i < 4; i++)
        ExpectText(texts, "V" + std::to_string(i), v.col(V[i].x, V[i].y, V[i].z) - 20, v.row(V[i].x, V[i].y, V[i].z) - 10);
    const struct { Vec P, D; double len; const char* label; } tangents[] = {
        {V[0], {-6, 6, 6}, 1.5, "T0"}, {V[3], {6, -6, 6}, 2.0, "T1"}};
    for (const auto& t : tangents) {
        double J = sqrt(t.D.x * t.D.x + t.D.y * t.D.y + t.D.z * t.D.z);
        Vec tip = {t.P.x + t.len * t.D.x / J, t.P.y + t.len * t.D.y / J, t.P.z + t.len * t.D.z / J};
        int x1 = v.col(t.P.x, t.P.y, t.P.z), y1 = v.row(t.P.x, t.P.y, t.P.z);
        auto corner = LabelCorner(x1, y1, v.col(tip.x, tip.y, tip.z), v.row(tip.x, tip.y, tip.z));
        ExpectText(texts, t.label, corner.first, corner.second);
    }
    ExpectOnlyTexts(texts, {"V0", "V1", "V2", "V3", "T0", "T1"});
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    int red = 0;
    for (uint32_t p : img.px) red += p == harness::rgb(255, 0, 0);
    EXPECT_EQ(red, 0);
}

// strand05: no arrow carries a label; the curvature arrows are red.  At the
// joint (0, 1.8, 0) the tangent tip is (-1, 1.8, 0) and the curvature tip
// (0, 1.8 - 1.75 * 10.8 / 20.25, 0): D2 = (0, -10.8, 0), |D1|^2 = 20.25.
TEST(CurvePrograms, CompoundBezierVectors) {
    harness::RunResult r = RunViewer("strand05", "snap a.png\n");
    std::vector<Text> texts = expect::Texts(r);
    expect::View v = expect::CurveView(30, 60);
    const Vec V[7] = {{1, -2, -2}, {1.5, 0, 0}, {1.5, 1.8, 0}, {0, 1.8, 0}, {-1.5, 1.8, 0}, {-1.5, 0, 0}, {-1, -2, 2}};
    std::vector<std::string> labels;
    for (int i = 0; i < 7; i++) {
        labels.push_back("V" + std::to_string(i));
        ExpectText(texts, labels.back(), v.col(V[i].x, V[i].y, V[i].z) - 20, v.row(V[i].x, V[i].y, V[i].z) - 10);
    }
    ExpectOnlyTexts(texts, labels);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    // the K arrow at the joint points from (0, 1.8, 0) towards -y; its shaft's middle is red
    int x1 = v.col(0, 1.8, 0), y1 = v.row(0, 1.8, 0);
    double ky = 1.8 - 1.75 * 10.8 / 20.25;
    int x2 = v.col(0, ky, 0), y2 = v.row(0, ky, 0);
    EXPECT_EQ(img.at((x1 + x2) / 2, (y1 + y2) / 2), harness::rgb(255, 0, 0));
    // and the T arrow's towards -x is yellow
    int x3 = v.col(-1, 1.8, 0), y3 = v.row(-1, 1.8, 0);
    EXPECT_EQ(img.at((x1 + x3) / 2, (y1 + y3) / 2), harness::rgb(255, 255, 0));
}

// Uncovering repaints the picture as it was; a larger window is repainted
// whole with the viewport where it stood.
TEST(CurvePrograms, UncoverAndResizeRepaint) {
    harness::RunResult r = RunViewer("strand05",
        "snap a.png\nuncover 100 20 300 300\nwait 20\nsnap b.png\nresize 700 520\nwait 20\nsnap c.png\n");
    harness::Image a = r.snap("a.png"), b = r.snap("b.png"), c = r.snap("c.png");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    EXPECT_TRUE(a.px == b.px);
    ASSERT_EQ(c.w, 700);
    for (int y = 40; y < 380; y++)
        for (int x = 170; x < 480; x++) ASSERT_EQ(c.at(x, y), a.at(x, y)) << x << " " << y;
    EXPECT_EQ(Headers(r).size(), 3u);
}

// ---- resources ----
TEST(CurvePrograms, NoObjectLeak) {
    std::string script = "drag 200 200 300 260 20\nwait 20\n" + expect::Repeat("key left\nwait 20", 15) +
                         "move 250 250\nwait 20\ndown\nwait 20\n" + expect::Moves(250, 250, -3, 2, 10) +
                         "up\nwait 20\nuncover 0 0 300 300\nwait 20\nresize 500 400\nwait 20\n";
    for (const char* p : programs) {
        harness::RunResult r = RunViewer(p, script);
        std::vector<std::pair<int, int>> objects = expect::Objects(r);
        ASSERT_GT(objects.size(), 10u) << p;
        for (const auto& o : objects) {
            EXPECT_EQ(o.first, 0) << p;
            EXPECT_EQ(o.second, 0) << p;
        }
    }
}

}  // namespace
