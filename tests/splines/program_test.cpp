// The spline editors and knot11 run on input scripts: menus, the dialogs and
// their bounds, the random polygon, catching and dragging, curve pixels and
// texts, worked out here from the formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace {

using harness::Image;
using harness::RunResult;

const uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kCyan = 0x00FFFF, kGrey = 0xC0C0C0;
const int W = 720, H = 520;   // the client area of a window of default size

RunResult run(const std::string& program, const std::string& script) {
    RunResult r = harness::run_program(program, script);
    EXPECT_EQ(r.exit_code, 0) << program << "\n" << r.stderr_text;
    return r;
}

struct Text {
    int x, y;
    std::string s;
};

// The journal's text lines: text x=.. y=.. fg=.. bg=.. mode=.. "..."
std::vector<Text> texts(const RunResult& r) {
    std::vector<Text> out;
    for (const std::string& l : r.journal_lines("text ")) {
        Text t;
        if (std::sscanf(l.c_str(), "text x=%d y=%d", &t.x, &t.y) != 2) continue;
        size_t q = l.find('"');
        t.s = l.substr(q + 1, l.rfind('"') - q - 1);
        out.push_back(t);
    }
    return out;
}

std::vector<Text> with(const std::vector<Text>& all, const std::string& s) {
    std::vector<Text> out;
    for (const Text& t : all)
        if (t.s == s) out.push_back(t);
    return out;
}

const Text* last_starting(const std::vector<Text>& all, const std::string& prefix) {
    const Text* found = nullptr;
    for (const Text& t : all)
        if (t.s.compare(0, prefix.size(), prefix) == 0) found = &t;
    return found;
}

// The platform's rand: x = x * 214013 + 2531011 from 1, the result bits 16 to 30.
struct Rand {
    uint32_t state = 1;
    int next() {
        state = state * 214013u + 2531011u;
        return int((state >> 16) & 0x7FFF);
    }
};

struct P {
    double x, y;
};

// The first polygon of every start: x drawn before y, both scaled by 0.75.
std::vector<P> polygon(int n) {
    Rand r;
    std::vector<P> p;
    for (int i = 0; i < n; i++) {
        double x = (r.next() * 20.0 / 32767.0 + -10.0) * 0.75;
        double y = (r.next() * 12.0 / 32767.0 + -6.0) * 0.75;
        p.push_back(P{x, y});
    }
    return p;
}

// xn, ym of the editors' picture: world -10..10 x -6..6 on the client area.
int XN(double x) { return int((x - -10.0) / (10.0 - -10.0) * double(W - 0)) + 0; }
int YM(double y) { return int((y - -6.0) / (6.0 - -6.0) * double(0 - H)) + H; }
double NX(int n) { return double(n - 0) * (10.0 - -10.0) / double(W - 0) + -10.0; }
double MY(int m) { return double(m - H) * (6.0 - -6.0) / double(0 - H) + -6.0; }

// A pixel of colour c at (x, y) or next to it (the pens are 2 pixels wide).
bool near_colour(const Image& im, int x, int y, uint32_t c) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < im.w && v < im.h && im.at(u, v) == c) return true;
        }
    return false;
}

// Curve samples to check: away from the markers and labels drawn over them.
bool clear_of(const std::vector<P>& pts, int x, int y) {
    for (size_t i = 0; i < pts.size(); i++) {
        int px = XN(pts[i].x), py = YM(pts[i].y);
        if (std::abs(x - px) <= 6 && std::abs(y - py) <= 6) return false;
        int lx = px - 20 - 2 * int(i), ly = py - 10 + int(i);
        if (x >= lx - 2 && x <= lx + 34 && y >= ly - 2 && y <= ly + 20) return false;
    }
    return true;
}

const char* kUniformCompound12 = "menu Graphics/Uinform Spline/Compound B-spline\n";
const char* kTabToField = "key tab\nkey tab\nkey tab\n";   // OK, Cancel, then the field

TEST(Splines, SamePolygonAtEveryStart) {
    const std::string script = "menu Graphics/Uinform Spline/Elementary B-spline\n";
    RunResult a = run("knot12", script), b = run("knot12", script);
    std::vector<Text> ta = texts(a), tb = texts(b);
    ASSERT_FALSE(ta.empty());
    ASSERT_EQ(ta.size(), tb.size());
    std::vector<P> pts = polygon(4);
    for (int i = 0; i < 4; i++) {
        std::vector<Text> v = with(ta, "V" + std::to_string(i));
        ASSERT_EQ(v.size(), 1u) << i;
        // "V%d" of i at (px - 20 - 2i, py - 10 + i)
        EXPECT_EQ(v[0].x, XN(pts[i].x) - 20 - 2 * i) << i;
        EXPECT_EQ(v[0].y, YM(pts[i].y) - 10 + i) << i;
        EXPECT_EQ(with(tb, v[0].s)[0].x, v[0].x);
    }
}

int knots_in(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); i++)
        if (text[i] != ' ' && text[i] != '[' && text[i] != ']' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '[')) n++;
    return n;
}

TEST(Splines, Knot12DialogBoundsTheCount) {
    struct Case { const char* typed; int nPt; };
    const Case cases[] = {{"2", 4}, {"99", 20}, {"abc", 4}, {"123456789012", 20}, {"7", 7}, {"-3", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RunResult r = run("knot12", std::string(kUniformCompound12) + kTabToField + "type " + c.typed + "\nkey enter\n");
        std::vector<Text> all = texts(r);
        const Text* k = last_starting(all, "[");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(knots_in(k->s), c.nPt + 4);
        EXPECT_EQ(int(k->s.size()), 3 * (c.nPt + 4) + 3);
        EXPECT_EQ(with(texts(r), "V" + std::to_string(c.nPt - 1)).size(), 1u);
        EXPECT_TRUE(with(texts(r), "V" + std::to_string(c.nPt)).empty());
    }
}

TEST(Splines, Knot10DialogBoundsOnlyTheTop) {
    struct Case { const char* typed; int pieces; };
    const Case cases[] = {{"99", 20}, {"0", 0}, {"2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RunResult r = run("knot10", std::string("menu Graphics/Compound B-spline\n") + kTabToField + "type " + c.typed +
                                        "\nkey enter\n");
        int last = c.pieces + 2;   // pieces + 3 points
        EXPECT_EQ(with(texts(r), "V" + std::to_string(last)).size(), 1u);
        EXPECT_TRUE(with(texts(r), "V" + std::to_string(last + 1)).empty());
    }
}

TEST(Splines, Knot09DialogBoundsOnlyTheTop) {
    // knot09 draws no labels: its control points show as red markers.
    struct Case { const char* typed; int points; };
    const Case cases[] = {{"25", 21}, {"0", 1}, {"-4", 0}};
    std::vector<P> pts = polygon(21);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RunResult r = run("knot09", std::string("menu Graphics/General Bezier Spline\n") + kTabToField + "type " +
                                        c.typed + "\nkey enter\nsnap s.png\n");
        Image im = r.snap("s.png");
        ASSERT_TRUE(im.ok());
        for (int i = 0; i < 21; i++) {
            bool marker = im.at(XN(pts[i].x), YM(pts[i].y)) == kRed;
            EXPECT_EQ(marker, i < c.points) << i;
        }
    }
}

TEST(Splines, DialogsOpenWithTheirInitialTexts) {
    // OK at once takes what the fields hold when the dialog opens.
    struct Case { const char* program; const char* menu; const char* knots; };
    const Case cases[] = {
        {"knot12", "Graphics/Uinform Spline/Compound B-spline", "[ -3 -2 -1  0  1  2  3  4 ]"},
        {"basis01", "Graphics/Uniform Spline/Arbitrary B-spline", "[ -3 -2 -1  0  1  2  3  4 ]"},
        {"basis01", "Graphics/Open Spline/Arbitrary B-spline", "[  0  0  0  0  1  1  1  1 ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        RunResult r = run(c.program, std::string("menu ") + c.menu + "\nkey enter\n");
        EXPECT_EQ(with(texts(r), c.knots).size(), 1u);
        if (std::string(c.program) == "basis01") {
            EXPECT_EQ(with(texts(r), " 0.000").size(), 1u);
            EXPECT_EQ(with(texts(r), " 0.999").size(), 1u);
        }
    }
    // knot10's field starts at 1: one piece, four points.
    RunResult k10 = run("knot10", "menu Graphics/Compound B-spline\nkey enter\n");
    EXPECT_EQ(with(texts(k10), "V3").size(), 1u);
    EXPECT_TRUE(with(texts(k10), "V4").empty());
}

TEST(Splines, CancelKeepsTheCurve) {
    RunResult r = run("knot12", "menu Graphics/Uinform Spline/Elementary B-spline\nsnap a.png\n" +
                                    std::string(kUniformCompound12) + kTabToField + "type 9\nkey esc\nsnap b.png\n" +
                                    kUniformCompound12 + "close\n");
    EXPECT_EQ(r.snap("a.png").px, r.snap("b.png").px);
    EXPECT_EQ(with(texts(r), "Nodal Vector").size(), 1u);
}

struct BasisCase {
    const char* name;
    const char* fields[5];   // number, degree, t0, tMin, tMax
    const char* knotsPrefix;
    int lastLabel;           // the highest "V%d"
    const char* from;        // the drawn range values, 6 characters each
    const char* to;
};

TEST(Splines, Basis01BringsDialogValuesIntoRange) {
    const BasisCase cases[] = {
        {"plain", {"4", "3", "-3.0", "0.0", "1.0"}, "[ -3 -2 -1  0  1  2  3  4 ]", 3, " 0.000", " 1.000"},
        {"too many points", {"99", "3", "-3", "0", "1"}, "[ -3 -2 -1  0", 30, " 0.000", " 1.000"},
        {"degree past 41 knots", {"31", "20", "0", "0", "1"}, "[  0  1  2", 30, " 0.000", " 1.000"},
        {"negatives", {"-5", "-2", "-3", "0", "1"}, "[ -3 ]", -1, " 0.000", " 1.000"},
        {"huge first knot", {"4", "3", "1e9", "0", "1"}, "[1000000", 3, " 0.000", " 1.000"},
        {"infinite first knot", {"4", "3", "-inf", "0", "1"}, "[-1000000", 3, " 0.000", " 1.000"},
        {"not a number", {"4", "3", "nan", "0", "1"}, "[  0  1  2  3  4  5  6  7 ]", 3, " 0.000", " 1.000"},
        {"huge range", {"4", "3", "-3", "1e300", "-inf"}, "[ -3", 3, "100000", "-17976"},
    };
    for (const BasisCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script = std::string("menu Graphics/Uniform Spline/Arbitrary B-spline\n") + kTabToField;
        for (int f = 0; f < 5; f++) script += std::string(f ? "key tab\n" : "") + "type " + c.fields[f] + "\n";
        script += "key enter\n";
        RunResult r = run("basis01", script);
        std::vector<Text> all = texts(r);
        const Text* k = last_starting(all, "[");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->s.compare(0, std::string(c.knotsPrefix).size(), c.knotsPrefix), 0) << k->s;
        if (c.lastLabel >= 0) {
            EXPECT_EQ(with(texts(r), "V" + std::to_string(c.lastLabel)).size(), 1u);
        }
        EXPECT_TRUE(with(texts(r), "V" + std::to_string(c.lastLabel + 1)).empty());
        EXPECT_EQ(with(texts(r), c.from).size(), 1u);
        EXPECT_EQ(with(texts(r), c.to).size(), 1u);
    }
    // The open vector ignores t0; a t0 that would give the panel no width is moved.
    RunResult o = run("basis01", std::string("menu Graphics/Open Spline/Arbitrary B-spline\n") + kTabToField +
                                     "type 4\nkey tab\ntype 3\nkey tab\ntype 3\nkey enter\ndrag 10 10 300 300\n");
    EXPECT_EQ(with(texts(o), "[  0  0  0  0  1  1  1  1 ]").size(), 1u);
}

// The open vector's end (nPt - nDegree, here 1) does not follow t0, so t0 is
// brought within 64 units of it: the panel's grid has at most 65 lines and
// its world window, t0 - 1 to tEnd + 1, shows in the end labels.
TEST(Splines, Basis01BoundsTheKnotRangeOfTheOpenVector) {
    struct Case {
        const char* t0;
        const char* left;   // "%4.1f" of t0 - 1, four characters
    };
    const Case cases[] = {{"-1000000", "-64."}, {"1000000", "64.0"}, {"-63", "-64."}, {"-64", "-64."},
                          {"-3", "-4.0"}, {"65", "64.0"}, {"0", "-1.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t0);
        RunResult r = run("basis01", std::string("menu Graphics/Open Spline/Arbitrary B-spline\n") + kTabToField +
                                         "type 4\nkey tab\ntype 3\nkey tab\ntype " + c.t0 +
                                         "\nkey enter\ndrag 10 10 300 300 20\n");
        EXPECT_FALSE(with(texts(r), c.left).empty());
        EXPECT_FALSE(with(texts(r), " 2.0").empty());   // tEnd + 1
    }
}

// Catching by the first move with the button held, within a taxicab distance below 10.
TEST(Splines, DraggedPointFollowsTheMouse) {
    std::vector<P> pts = polygon(4);
    int px = XN(pts[1].x), py = YM(pts[1].y);
    struct Case { int dx, dy; bool caught; };
    const Case cases[] = {{9, 0, true}, {10, 0, false}, {-4, 5, true}, {-5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        char script[256];
        std::snprintf(script, sizeof script,
                      "menu Graphics/Uinform Spline/Elementary B-spline\nmove 700 500\ndown\nmove %d %d\nmove 400 300\n"
                      "up\nsnap s.png\n",
                      px + c.dx, py + c.dy);
        RunResult r = run("knot12", script);
        std::vector<Text> v1 = with(texts(r), "V1");
        if (!c.caught) {
            EXPECT_EQ(v1.size(), 1u);   // no redraw at all
            continue;
        }
        ASSERT_EQ(v1.size(), 3u);   // the curve, then a redraw at each move
        // The point is the inverse image of the cursor; its marker is drawn there.
        int qx = XN(NX(400)), qy = YM(MY(300));
        EXPECT_EQ(v1.back().x, qx - 22);
        EXPECT_EQ(v1.back().y, qy - 9);
        EXPECT_TRUE(near_colour(r.snap("s.png"), qx, qy, kRed));
        EXPECT_EQ(with(texts(r), "V0").back().x, XN(pts[0].x) - 20);   // the others stay
    }
}

TEST(Splines, HighestIndexWins) {
    std::vector<P> pts = polygon(4);
    int x0 = XN(pts[0].x), y0 = YM(pts[0].y);
    int x1 = XN(pts[1].x), y1 = YM(pts[1].y);
    char script[512];
    // V1 is put 8 pixels right of V0; a press between them catches V1.
    std::snprintf(script, sizeof script,
                  "menu Graphics/Uinform Spline/Elementary B-spline\nmove 700 500\ndown\nmove %d %d\nmove %d %d\nup\n"
                  "move 700 500\ndown\nmove %d %d\nmove 300 200\nup\n",
                  x1, y1, x0 + 8, y0, x0 + 4, y0);
    RunResult r = run("knot12", script);
    std::vector<Text> v0 = with(texts(r), "V0"), v1 = with(texts(r), "V1");
    ASSERT_FALSE(v1.empty());
    EXPECT_EQ(v1.back().x, XN(NX(300)) - 22);
    EXPECT_EQ(v1.back().y, YM(MY(200)) - 9);
    EXPECT_EQ(v0.back().x, x0 - 20);
    EXPECT_EQ(v0.back().y, y0 - 10);
}

// Curve points -------------------------------------------------------------------
// The Bernstein polynomials of degree n: (n over i) t^i (1 - t)^(n - i).
double Bernstein(int n, int i, double t) {
    double c = 1;
    for (int k = 1; k <= i; k++) c = c * (n - i + k) / k;   // n over i
    return c * std::pow(t, i) * std::pow(1 - t, n - i);
}
double Bern3(int i, double t) { return Bernstein(3, i, t); }
double Uniform3(int i, double t) {   // the uniform cubic B-spline segment
    double t2 = t * t, t3 = t2 * t;
    return i == 0 ? (1 - t) * (1 - t) * (1 - t) / 6 : i == 1 ? (3 * t3 - 6 * t2 + 4) / 6
         : i == 2 ? (-3 * t3 + 3 * t2 + 3 * t + 1) / 6 : t3 / 6;
}
// Cox-de Boor, written out for the test.
double CoxDeBoor(const std::vector<double>& K, int k, int i, double t) {
    if (k == 0) return (K[i] <= t && t < K[i + 1]) ? 1.0 : 0.0;
    double a = K[i + k] - K[i], b = K[i + k + 1] - K[i + 1];
    double l = a == 0 ? 0 : (t - K[i]) / a * CoxDeBoor(K, k - 1, i, t);
    double r = b == 0 ? 0 : (K[i + k + 1] - t) / b * CoxDeBoor(K, k - 1, i + 1, t);
    return l + r;
}

struct CurveCase {
    const char* program;
    std::string script;
    int points;
    std::vector<double> ts;                            // the samples
    std::function<double(int, double)> weight;         // of point i at t
};

TEST(Splines, CurvePassesThroughTheFormulasPixels) {
    std::vector<double> knots5;   // basis01, uniform from -2, degree 2, 5 points
    for (int j = 0; j < 8; j++) knots5.push_back(j - 2.0);
    auto samples = [](int n, double from, double to) {
        std::vector<double> t;
        for (int s = 0; s < n; s++) t.push_back(from + (to - from) * s / (n - 1));
        return t;
    };
    std::vector<CurveCase> cases = {
        {"knot09", "menu Graphics/Cubic Bezier Spline\n", 4, samples(30, 0, 1), Bern3},
        {"knot10", "menu Graphics/Elementary Cubic B-spline\n", 4, samples(10, 0, 1), Uniform3},
        // the open vector 0 0 0 0 1 1 1 1: the Bezier curve of the four points
        {"knot12", "menu Graphics/Open Spline/Elementary B-spline\n", 4, samples(79, 0, 0.98), Bern3},
        // the uniform vector -3 .. 4 over [0, 1): the uniform cubic segment
        {"basis01", "menu Graphics/Uniform Spline/Cubic B-spline\n", 4, samples(100, 0, 1), Uniform3},
        {"basis01",
         std::string("menu Graphics/Uniform Spline/Arbitrary B-spline\n") + kTabToField +
             "type 5\nkey tab\ntype 2\nkey tab\ntype -2\nkey tab\ntype 0\nkey tab\ntype 2.999\nkey enter\n",
         5, samples(125, 0, 2.999), [&](int i, double t) { return CoxDeBoor(knots5, 2, i, t); }},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.program);
        RunResult r = run(c.program, c.script + "snap s.png\n");
        Image im = r.snap("s.png");
        ASSERT_TRUE(im.ok());
        std::vector<P> pts = polygon(c.points);
        int checked = 0;
        for (double t : c.ts) {
            double x = 0, y = 0;
            for (int i = 0; i < c.points; i++) {
                x += c.weight(i, t) * pts[i].x;
                y += c.weight(i, t) * pts[i].y;
            }
            int u = XN(x), v = YM(y);
            if (!clear_of(pts, u, v) || (u >= 2 * W / 3 - 5 && v <= H / 3 + 25)) continue;   // markers, labels, panel
            checked++;
            EXPECT_TRUE(near_colour(im, u, v, kGreen)) << "t=" << t << " at " << u << "," << v;
        }
        EXPECT_GT(checked, 3);
    }
}

// knot09's curve of degree n: N = 10 n samples at t = s / (N - 1), s = 0 to
// N - 1, joined by straight segments, so it leaves the first control point
// and reaches the last.  Every pixel along the first and the last segment
// that no marker covers is green (the test above leaves the samples near
// the markers out).
TEST(Splines, Knot09CurveRunsFromTheFirstPointToTheLast) {
    const std::string dialog = std::string("menu Graphics/General Bezier Spline\n") + kTabToField;
    struct Case { std::string script; int n; };
    const Case cases[] = {{"menu Graphics/Cubic Bezier Spline\n", 3},
                          {dialog + "type 1\nkey enter\n", 1},
                          {dialog + "type 5\nkey enter\n", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "degree " << c.n);
        RunResult r = run("knot09", c.script + "snap s.png\n");
        Image im = r.snap("s.png");
        ASSERT_TRUE(im.ok());
        std::vector<P> pts = polygon(c.n + 1);
        const int N = 10 * c.n;
        auto sample = [&](int s) {
            double t = s * (1.0 / (N - 1)), x = 0, y = 0;
            for (int i = 0; i <= c.n; i++) {
                x += Bernstein(c.n, i, t) * pts[i].x;
                y += Bernstein(c.n, i, t) * pts[i].y;
            }
            return std::make_pair(XN(x), YM(y));
        };
        auto marked = [&](int x, int y) {   // under a marker, 8 x 8 pixels about its point
            for (const P& p : pts)
                if (std::abs(x - XN(p.x)) <= 5 && std::abs(y - YM(p.y)) <= 5) return true;
            return false;
        };
        for (int first : {0, N - 2}) {
            std::pair<int, int> a = sample(first), b = sample(first + 1);
            int steps = std::max(std::abs(b.first - a.first), std::abs(b.second - a.second)), checked = 0;
            for (int k = 0; k <= steps; k++) {
                int x = a.first + int(std::lround(double(b.first - a.first) * k / std::max(steps, 1)));
                int y = a.second + int(std::lround(double(b.second - a.second) * k / std::max(steps, 1)));
                if (marked(x, y)) continue;
                checked++;
                EXPECT_TRUE(near_colour(im, x, y, kGreen)) << "segment from sample " << first << " at " << x << "," << y;
            }
            EXPECT_GT(checked, 3) << "segment from sample " << first;
        }
    }
}

// knot10's pieces over the points j..j + 3, alternately green and blue from
// the first, N = 10 x pieces samples each.
TEST(Splines, Knot10PiecesAlternateGreenAndBlue) {
    const int pieces = 3;
    RunResult r = run("knot10", std::string("menu Graphics/Compound B-spline\n") + kTabToField + "type 3\nkey enter\nsnap s.png\n");
    Image im = r.snap("s.png");
    ASSERT_TRUE(im.ok());
    std::vector<P> pts = polygon(pieces + 3);
    const uint32_t kBlue = 0x0000FF;
    const int n = 10 * pieces;
    for (int j = 0; j < pieces; j++) {
        uint32_t want = j % 2 ? kBlue : kGreen, other = j % 2 ? kGreen : kBlue;
        int checked = 0;
        for (int s = 3; s < n - 3; s++) {   // away from the joins, where the next piece lies over
            double t = s * (1.0 / (n - 1)), x = 0, y = 0;
            for (int k = 0; k < 4; k++) {
                x += Uniform3(k, t) * pts[j + k].x;
                y += Uniform3(k, t) * pts[j + k].y;
            }
            int u = XN(x), v = YM(y);
            if (!clear_of(pts, u, v)) continue;
            checked++;
            EXPECT_TRUE(near_colour(im, u, v, want)) << "piece " << j << " t=" << t << " at " << u << "," << v;
            EXPECT_FALSE(near_colour(im, u, v, other) && !near_colour(im, u, v, want)) << "piece " << j;
        }
        EXPECT_GT(checked, 5) << "piece " << j;
    }
}

// basis01's panel after "Cubic B-spline" under "Uniform Spline": the knots -3
// to 4, curve j the uniform cubic basis function on [j - 3, j + 1] in
// RGB(255, 100 + 155 j / 4, 0), 2 pixels wide; panel columns 480..715, rows
// 25..193 for the world -4..5 by -0.3..1.3.
TEST(Splines, Basis01PanelCurveColours) {
    RunResult r = run("basis01", "menu Graphics/Uniform Spline/Cubic B-spline\nsnap s.png\n");
    Image im = r.snap("s.png");
    ASSERT_TRUE(im.ok());
    auto pxn = [](double x) { return int((x - -4.0) / 9.0 * 235.0) + 480; };
    auto pym = [](double y) { return int((y - -0.3) / 1.6 * (25.0 - 193.0)) + 193; };
    // the uniform cubic basis function of the knots k .. k + 4, at t
    auto N = [](double k, double t) {
        double u = t - k;
        if (u < 0 || u >= 4) return 0.0;
        if (u < 1) return u * u * u / 6;
        if (u < 2) return Uniform3(2, u - 1);
        if (u < 3) return Uniform3(1, u - 2);
        return Uniform3(0, u - 3);
    };
    for (int j = 0; j < 4; j++) {
        uint32_t want = harness::rgb(255, 100 + 155 * j / 4, 0);
        // not at t = j - 1.5 or j - 0.5: there curve j crosses its neighbour
        // (the basis functions are symmetric), and the later one lies on top
        for (double t : {j - 2.5, j - 1.25, j - 1.0, j - 0.25, j + 0.5}) {
            int u = pxn(t), v = pym(N(j - 3.0, t));
            EXPECT_TRUE(near_colour(im, u, v, want)) << "curve " << j << " at t=" << t << " (" << u << "," << v << ")";
        }
    }
    EXPECT_EQ(harness::rgb(255, 100 + 155 * 3 / 4, 0), harness::rgb(255, 216, 0));
}

// Texts ---------------------------------------------------------------------------
TEST(Splines, Basis01TextsAndPanel) {
    RunResult r = run("basis01", "menu Graphics/Uniform Spline/Cubic B-spline\n");
    std::vector<Text> t = texts(r);
    struct Want { const char* s; int x, y; };
    // The main picture's viewport is the client area: nLeft 0, nRight 720, mBottom 520.
    // The panel: nLeft = 720 - 720/3 = 480, nRight = 715, mBottom = 520/3 + 20 = 193,
    // mTop = 25, world t0 - 1 = -4 to tEnd + 1 = 5 by -0.3 to 1.3.
    auto pxn = [](double x) { return int((x - -4.0) / 9.0 * 235.0) + 480; };
    auto pym = [](double y) { return int((y - -0.3) / 1.6 * (25.0 - 193.0)) + 193; };
    const Want want[] = {
        {"Nodal Vector", 10, 5},
        {"[ -3 -2 -1  0  1  2  3  4 ]", 5, 20},
        {"Normalized Basic Functions", 720 - 190, 5},
        {"Parameter t", 10, 520 - 35},
        {" 0.000", 5, 500},
        {"  <  t  <  ", 45, 500},
        {" 1.000", 95, 500},
        {"N(t)", pxn(0.5), pym(1.0) + 3},
        {"-4.0", pxn(-4.0) + 2, pym(0) + 2},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.s);
        std::vector<Text> v = with(t, w.s);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].x, w.x);
        EXPECT_EQ(v[0].y, w.y);
    }
    EXPECT_EQ(with(t, " 5.0").size(), 1u);   // after one blank, at the right
    EXPECT_EQ(with(t, "1.0").size(), 1u);
    EXPECT_EQ(with(t, "t").size(), 1u);
}

TEST(Splines, Knot12OpenVectorOfTwentyPoints) {
    RunResult r = run("knot12", std::string("menu Graphics/Open Spline/Compound B-spline\n") + kTabToField +
                                    "type 20\nkey enter\n");
    std::string want = "[  0  0  0  0";
    for (int j = 1; j <= 16; j++) {
        char b[8];
        std::snprintf(b, sizeof b, "%3d", j);
        want += b;
    }
    want += " 17 17 17 17 ]";
    ASSERT_EQ(want.size(), 75u);
    std::vector<Text> v = with(texts(r), want);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].x, 30);
    EXPECT_EQ(v[0].y, 20);
}

TEST(Splines, Knot11Picture) {
    RunResult r = run("knot11", "snap s.png\n");
    std::vector<Text> t = texts(r);
    const Text want[] = {{310, 80, "N(t)"}, {370, 310, "t"}, {152, 300, "  -3.0"},
                         {415, 300, "   5.0"}, {270, 330, "  -0.3"}, {270, 53, "   1.3"}};
    for (const Text& w : want) {
        std::vector<Text> v = with(t, w.s);
        ASSERT_EQ(v.size(), 1u) << w.s;
        EXPECT_EQ(v[0].x, w.x) << w.s;
        EXPECT_EQ(v[0].y, w.y) << w.s;
    }
    Image im = r.snap("s.png");
    ASSERT_TRUE(im.ok());
    // world -3..5 x -0.3..1.3 on pixels 150..450 x 350..50
    auto X = [](double x) { return int((x + 3.0) / 8.0 * 300.0) + 150; };
    auto Y = [](double y) { return int((y + 0.3) / 1.6 * -300.0) + 350; };
    EXPECT_EQ(im.at(20, 20), 0x808080u);                            // the grey class background
    EXPECT_TRUE(near_colour(im, 150, 200, 0x6464FFu));              // the panel's frame
    EXPECT_TRUE(near_colour(im, X(0.5), Y(0.125), kRed));           // (1 - t)^3 at 0.5
    EXPECT_TRUE(near_colour(im, X(0.8), Y(0.512), 0xFF9696u));      // t^3 at 0.8
    EXPECT_TRUE(near_colour(im, X(0.3), Y(3 * 0.3 * 0.49), 0xFF3232u));   // 3t(1 - t)^2
    EXPECT_TRUE(near_colour(im, X(-2.0), Y(0.0), 0xFF9696u));       // 0 before the knots: the last curve on the axis
    EXPECT_TRUE(near_colour(im, X(3.0), Y(0.0), 0xFF9696u));        // and after them
}

// Objects and the picture's life ------------------------------------------------
// The four editors, each with the command that makes a curve of four
// control points without a dialog.
struct Editor {
    const char* program;
    const char* curve;
};
const Editor kEditors[] = {
    {"knot09", "Graphics/Cubic Bezier Spline"},
    {"knot10", "Graphics/Elementary Cubic B-spline"},
    {"knot12", "Graphics/Uinform Spline/Elementary B-spline"},
    {"basis01", "Graphics/Uniform Spline/Cubic B-spline"},
};

TEST(Splines, NoObjectLeakOverManyDrags) {
    for (const Editor& e : kEditors) {
        SCOPED_TRACE(e.program);
        std::vector<P> pts = polygon(4);
        char script[256];
        std::snprintf(script, sizeof script, "menu %s\ndrag %d %d 600 100 80\ndrag 600 100 100 400 80\n", e.curve,
                      XN(pts[2].x), YM(pts[2].y));
        RunResult r = run(e.program, script);
        std::vector<std::string> lines = r.journal_lines("objects ");
        ASSERT_GT(lines.size(), 100u);
        for (const std::string& l : lines) ASSERT_EQ(l, "objects gdi=0 dc=0");
    }
}

// "Clean" erases the whole client area to the class's light grey; a drag
// of a control point then brings the whole picture back.
TEST(Splines, CleanThenDragBringsThePictureBack) {
    std::vector<P> pts = polygon(4);
    for (const Editor& c : kEditors) {
        SCOPED_TRACE(c.program);
        char script[256];
        std::snprintf(script, sizeof script,
                      "menu %s\nsnap curve.png\nmenu File/Clean\nsnap clean.png\ndrag %d %d %d %d 3\nsnap back.png\n",
                      c.curve, XN(pts[0].x), YM(pts[0].y), XN(pts[0].x) + 5, YM(pts[0].y));
        RunResult r = run(c.program, script);
        Image curve = r.snap("curve.png"), clean = r.snap("clean.png"), back = r.snap("back.png");
        ASSERT_TRUE(curve.ok() && clean.ok() && back.ok());
        EXPECT_TRUE(near_colour(curve, XN(pts[3].x), YM(pts[3].y), kRed));   // a marker before
        EXPECT_EQ(std::count(clean.px.begin(), clean.px.end(), kGrey), std::ptrdiff_t(clean.px.size()));
        EXPECT_TRUE(near_colour(back, XN(0), 5, kCyan));   // the y axis
        EXPECT_TRUE(near_colour(back, XN(pts[3].x), YM(pts[3].y), kRed));   // a marker
    }
}

// The class and the title of each program's window, blanks included
// (knot11's ends in one), in a window of the default size.
TEST(Splines, ClassesAndTitles) {
    const struct {
        const char* program;
        const char* cls;
        const char* title;
    } cases[] = {
        {"knot09", "Spline", "  Interactive Control   to    Bezie Spline Curves"},
        {"knot10", "Spline", "  Interactive Control   to    B-spline Curves"},
        {"knot12", "Spline", "  B-spline Curves  (Nodal Vector)"},
        {"basis01", "Spline", "  B-spline Curves  (Nodal Vector, Normalized Basic Functions)"},
        {"knot11", "Class", "     Normalized   Base   Functions   of   B-spline "},
    };
    for (const auto& c : cases) {
        RunResult r = run(c.program, "wait 20\n");
        std::vector<std::string> w = r.journal_lines("window ");
        ASSERT_EQ(w.size(), 1u) << c.program;
        std::string want = std::string("window class=\"") + c.cls + "\" classstyle=0x0 style=0xcf0000 client=720x520 title=\"" +
                           c.title + "\"";
        EXPECT_EQ(w[0], want) << c.program;
    }
}

// Exit ends the program at once: the snapshot after it is never taken (a
// program still running would take it of its open window).
TEST(Splines, ExitEndsWithZero) {
    for (const char* program : {"knot09", "knot10", "knot12", "basis01"}) {
        RunResult r = harness::run_program(program, "menu File/Exit\nwait 100\nsnap never.png\n");
        EXPECT_EQ(r.exit_code, 120) << program;
        EXPECT_TRUE(r.never_ran(2) && r.never_ran(3)) << program << "\n" << r.stderr_text;
        EXPECT_FALSE(r.snap("never.png").ok()) << program;
        EXPECT_EQ(harness::run_program(program, "menu File/Exit\n").exit_code, 0) << program;
    }
}

TEST(Splines, CurveMadeWhileMinimizedIsNotDragged) {
    // The menu by keyboard while minimized: the viewport is taken from an empty client area.
    RunResult r = run("knot12", "minimize\nkey f10\nkey right\nkey down\nkey right\nkey enter\nrestore\n"
                                "drag 100 100 400 300\ndrag 360 260 10 10\n");
    EXPECT_EQ(with(texts(r), "Nodal Vector").size(), 1u);   // drawn once, never again
}

}  // namespace

namespace {

TEST(Splines, Knot09ControlPolygonIsAGeometricPen) {
    // The first side of the control polygon runs from (90, 235) to (194, 140),
    // about 42 degrees, in a 2-pixel pen: the platform's geometric pen covers 4
    // to 5 pixels of each row there (a disc swept along it would cover 3).
    RunResult r = run("knot09", "menu Graphics/Cubic Bezier Spline\nsnap s.png\n");
    Image im = r.snap("s.png");
    ASSERT_TRUE(im.ok());
    const uint32_t white = 0xFFFFFF;
    for (int y = 150; y < 180; ++y) {
        int xc = 90 + (235 - y) * 104 / 95;
        int a = xc, b = xc;
        while (a > 0 && im.at(a - 1, y) == white) --a;
        while (b + 1 < im.w && im.at(b + 1, y) == white) ++b;
        ASSERT_EQ(im.at(xc, y), white) << "row " << y;
        EXPECT_GE(b - a + 1, 4) << "row " << y;
        EXPECT_LE(b - a + 1, 5) << "row " << y;
    }
}

}  // namespace
