// The surface viewers run headless: header texts, the rotation by keys and
// drag, one frame per mouse move, the pictures' characteristic points and
// colours, and steady GDI object counts.
#include <gtest/gtest.h>
#include <math.h>

#include <map>
#include <string>

#include "expect_view.h"
#include "harness.h"

namespace {

using expect::Text;

const char* const programs[] = {"patch01", "patch02", "patch03", "patch04", "patch05", "patch06"};

harness::RunResult RunViewer(const std::string& program, const std::string& script) {
    harness::RunResult r = harness::run_program(program, script);
    EXPECT_FALSE(r.timed_out) << program;
    EXPECT_EQ(r.exit_code, 0) << program << r.stderr_text;
    return r;
}

// The angle texts of the last frame drawn.
std::pair<std::string, std::string> LastHeader(const harness::RunResult& r) {
    std::string f, t;
    for (const Text& x : expect::Texts(r)) {
        if (x.s.compare(0, 4, "fi =") == 0) f = x.s;
        if (x.s.compare(0, 6, "teta =") == 0) t = x.s;
    }
    return {f, t};
}

int CountFi(const harness::RunResult& r) {
    int n = 0;
    for (const Text& x : expect::Texts(r))
        if (x.s.compare(0, 4, "fi =") == 0) n++;
    return n;
}

// ---- the header ----
TEST(SurfacePrograms, FirstFrameHeader) {
    for (const char* p : programs) {
        harness::RunResult r = RunViewer(p, "snap a.png\n");
        std::vector<Text> texts = expect::Texts(r);
        ASSERT_GE(texts.size(), 2u) << p;
        // "fi = %4.0lf" cut to 9 characters at ((175 + 475) / 2 - 80, 75 - 25),
        // "teta = %4.0lf" to 11 at (325 + 20, 50), navy on the strip's light blue
        EXPECT_EQ(texts[0].s, "fi =   30") << p;
        EXPECT_EQ(texts[0].x, 245);
        EXPECT_EQ(texts[0].y, 50);
        EXPECT_EQ(texts[0].fg, 0x000080u);
        EXPECT_EQ(texts[0].bg, 0xa6caf0u);
        EXPECT_EQ(texts[1].s, "teta =   60") << p;
        EXPECT_EQ(texts[1].x, 345);
        EXPECT_EQ(texts[1].y, 50);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        EXPECT_EQ(img.at(200, 60), harness::rgb(166, 202, 240)) << p;   // the strip
        EXPECT_EQ(img.at(176, 46), harness::rgb(255, 255, 192)) << p;   // its 2-pixel frame
        EXPECT_EQ(img.at(474, 72), harness::rgb(255, 255, 192)) << p;
        EXPECT_EQ(img.at(180, 370), harness::rgb(192, 192, 192)) << p;  // the viewport
        EXPECT_EQ(img.at(100, 100), harness::rgb(128, 128, 128)) << p;  // the grey class background
        EXPECT_EQ(img.at(480, 200), harness::rgb(128, 128, 128)) << p;
    }
}

struct KeyCase {
    std::string keys;
    const char* fi;
    const char* teta;
};

TEST(SurfacePrograms, HeaderFollowsTheKeys) {
    const KeyCase cases[] = {
        {"", "fi =   30", "teta =   60"},
        {expect::Repeat("key right", 5), "fi =  -20", "teta =   60"},
        {expect::Repeat("key down", 6), "fi =   30", "teta =    0"},
        {expect::Repeat("key left", 40), "fi =  430", "teta =   60"},   // never wrapped
        {expect::Repeat("key right", 40), "fi = -370", "teta =   60"},
        {expect::Repeat("key up", 12), "fi =   30", "teta =  180"},
        // cut to 9 and 11 characters: 30 + 9970 = 10000, 60 - 1060 = -1000
        {expect::Repeat("key left", 997) + expect::Repeat("key down", 106), "fi = 1000", "teta = -100"},
        {"key space\nkey a\nkey enter\nkey home\n", "fi =   30", "teta =   60"},
    };
    for (const KeyCase& c : cases) {
        harness::RunResult r = RunViewer("patch01", c.keys);
        auto h = LastHeader(r);
        EXPECT_EQ(h.first, c.fi) << c.keys;
        EXPECT_EQ(h.second, c.teta) << c.keys;
    }
}

// The side view teta = 90 (three Up presses): with pi = 3.14159, cos(teta) is
// 1.3e-6, not 0, and box corner 7 (3, -3, 3) lands on row 126 instead of 125:
// the top face's edge 7-4 starts at (188, 126) and nothing reaches (188, 125),
// where the full pi would put the corner.
TEST(SurfacePrograms, SideViewCornerRow) {
    expect::View v = expect::SurfaceView(30, 90);
    EXPECT_EQ(v.col(3, -3, 3), 188);
    EXPECT_EQ(v.row(3, -3, 3), 126);
    harness::RunResult r = RunViewer("patch02", "key up\nkey up\nkey up\nwait 20\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.at(188, 126), harness::rgb(160, 160, 160));
    EXPECT_EQ(img.at(188, 125), harness::rgb(192, 192, 192));
}

// Other keys draw nothing: one frame for the first paint only.
TEST(SurfacePrograms, OtherKeysDrawNothing) {
    harness::RunResult quiet = RunViewer("patch02", "wait 50\n");
    harness::RunResult keys = RunViewer("patch02", "key space\nkey a\nkey f5\nwait 50\n");
    EXPECT_EQ(CountFi(keys), CountFi(quiet));
    harness::RunResult arrows = RunViewer("patch02", "key left\nkey up\nwait 50\n");
    EXPECT_EQ(CountFi(arrows), CountFi(quiet) + 2);
}

// Every mouse move draws a whole frame, also without a button and without a
// change of the picture; pressing and releasing draw nothing.
TEST(SurfacePrograms, OneFramePerMouseMove) {
    for (const char* p : {"patch01", "patch03", "patch06"}) {
        harness::RunResult quiet = RunViewer(p, "wait 50\n");
        harness::RunResult moves = RunViewer(p, expect::Moves(200, 150, 7, 3, 15) + "snap b.png\n");
        EXPECT_EQ(CountFi(moves), CountFi(quiet) + 15) << p;
        auto h = LastHeader(moves);
        EXPECT_EQ(h.first, "fi =   30");
        harness::RunResult clicks = RunViewer(p, "move 300 200\nwait 20\ndown\nwait 20\nup\nwait 20\n");
        EXPECT_EQ(CountFi(clicks), CountFi(quiet) + 1) << p;   // the move only
        EXPECT_EQ(LastHeader(clicks).first, "fi =   30");
    }
}

// A drag of 20 pixels left and 30 down turns the view like two Left and three
// Down presses: fi 50, teta 30, the same picture.
TEST(SurfacePrograms, DragEqualsKeys) {
    for (const char* p : programs) {
        harness::RunResult drag = RunViewer(p, expect::kDragTurn);
        harness::RunResult keys = RunViewer(p, expect::kKeysTurn);
        auto h = LastHeader(drag);
        EXPECT_EQ(h.first, "fi =   50") << p;
        EXPECT_EQ(h.second, "teta =   30") << p;
        harness::Image a = drag.snap("v.png"), b = keys.snap("v.png");
        ASSERT_TRUE(a.ok() && b.ok());
        EXPECT_TRUE(a.px == b.px) << p;
    }
}

// A release outside the window is never seen: the view follows the pointer
// when it comes back, by the whole way from the last position handled.
TEST(SurfacePrograms, DragGoesOnAfterReleaseOutside) {
    harness::RunResult r = RunViewer("patch02",
        "move 300 200\nwait 20\ndown\nwait 20\nmove 320 200\nwait 20\nmove 900 200\nwait 20\nup\nwait 20\n"
        "move 310 210\nwait 20\nmove 300 220\nwait 20\n");
    auto h = LastHeader(r);
    EXPECT_EQ(h.first, "fi =   30");     // 30 - 20 + 10 + 10
    EXPECT_EQ(h.second, "teta =   40");  // 60 - 10 - 10
}

// ---- the pictures ----

// patch01: P0 = S(40, 41), rv = 5 (S(40, 41 + 60/9) - P0), ru = 5 (S(50, 41) - P0),
// N = ru x rv, with S(fi, teta) = (cos(c teta) 3 cos(c fi), cos(c teta) 3 sin(c fi),
// 3 sin(c teta)), c = 3.14159 / 180.  Labels at tip + (-2, -20), (5, -8), (2, -8).
struct Vec { double x, y, z; };
Vec S(double f, double t) {
    const double c = 3.14159 / 180;
    return {cos(c * t) * (3 * cos(c * f)), cos(c * t) * (3 * sin(c * f)), 3 * sin(c * t)};
}

TEST(SurfacePrograms, SphereElementArrows) {
    harness::RunResult r = RunViewer("patch01", "snap a.png\n");
    expect::View v = expect::SurfaceView(30, 60);
    Vec P0 = S(40, 41), Pv = S(40, 41 + 60.0 / 9), Pu = S(50, 41);
    Vec rv = {5 * (Pv.x - P0.x), 5 * (Pv.y - P0.y), 5 * (Pv.z - P0.z)};
    Vec ru = {5 * (Pu.x - P0.x), 5 * (Pu.y - P0.y), 5 * (Pu.z - P0.z)};
    Vec N = {ru.y * rv.z - ru.z * rv.y, ru.z * rv.x - ru.x * rv.z, ru.x * rv.y - ru.y * rv.x};
    // N points away from the centre and is about 3.44 long
    EXPECT_GT(N.x * P0.x + N.y * P0.y + N.z * P0.z, 0);
    EXPECT_NEAR(sqrt(N.x * N.x + N.y * N.y + N.z * N.z), 3.44, 0.01);
    struct Arrow { Vec d; const char* label; int lx, ly; uint32_t colour; };
    const Arrow arrows[] = {{rv, "rv", -2, -20, harness::rgb(255, 0, 0)},
                            {ru, "ru", 5, -8, harness::rgb(255, 0, 0)},
                            {N, "N", 2, -8, harness::rgb(0, 0, 255)}};
    std::vector<Text> texts = expect::Texts(r);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    int x0 = v.col(P0.x, P0.y, P0.z), y0 = v.row(P0.x, P0.y, P0.z);
    for (const Arrow& a : arrows) {
        Vec e = {P0.x + a.d.x, P0.y + a.d.y, P0.z + a.d.z};
        int xe = v.col(e.x, e.y, e.z), ye = v.row(e.x, e.y, e.z);
        std::vector<Text> t = expect::Find(texts, a.label);
        ASSERT_EQ(t.size(), 1u) << a.label;
        EXPECT_EQ(t[0].x, xe + a.lx) << a.label;
        EXPECT_EQ(t[0].y, ye + a.ly) << a.label;
        EXPECT_EQ(t[0].fg, 0x787878u);   // the colours the axes left
        EXPECT_EQ(t[0].bg, 0xc0c0c0u);
        // the head's wing: base 85% along, 7% of the shaft across
        int dx = xe - x0, dy = ye - y0;
        int xb = x0 + (int)(0.85 * dx), yb = y0 + (int)(0.85 * dy);
        EXPECT_EQ(img.at(xb - (int)(0.07 * dy), yb + (int)(0.07 * dx)), a.colour) << a.label;
        // the shaft's middle
        EXPECT_EQ(img.at(x0 + dx / 2, y0 + dy / 2), a.colour) << a.label;
    }
}

// Bernstein weights of the Bezier patch and its corner points on the sphere:
// patch02's control point [i][j] at azimuth 30 i and polar angle 15 + 20 j,
// radius 3: (r sin(c teta) cos(c fi), r sin(c teta) sin(c fi), r cos(c teta)).
Vec G(double r, double f, double t) {
    const double c = 3.14159 / 180;
    return {r * sin(c * t) * cos(c * f), r * sin(c * t) * sin(c * f), r * cos(c * t)};
}

TEST(SurfacePrograms, BezierPatchCornersOnTheNet) {
    harness::RunResult r = RunViewer("patch02", "snap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    expect::View v = expect::SurfaceView(30, 60);
    // The white net is drawn last, over the corners where the yellow boundary
    // curves begin.  Corner [3][3] ends every line that reaches it, and a
    // line leaves its last pixel out, so it is checked nowhere.
    const int corners[3][2] = {{0, 0}, {0, 3}, {3, 0}};
    for (const auto& c : corners) {
        Vec P = G(3, 30.0 * c[0], 15 + 20.0 * c[1]);
        EXPECT_EQ(img.at(v.col(P.x, P.y, P.z), v.row(P.x, P.y, P.z)), harness::rgb(255, 255, 255));
    }
}

// The uniform cubic B-spline weights (1 - 3t + 3t^2 - t^3) / 6, (4 - 6t^2 +
// 3t^3) / 6, (1 + 3t + 3t^2 - 3t^3) / 6, t^3 / 6.
double Bs(int i, double t) {
    double t2 = t * t, t3 = t2 * t;
    const double w[4] = {(1 - 3 * t + 3 * t2 - t3) / 6, (4 - 6 * t2 + 3 * t3) / 6,
                         (1 + 3 * t + 3 * t2 - 3 * t3) / 6, t3 / 6};
    return w[i];
}

// patch04's control point [i][j] at azimuth 40 i and polar angle 20 + 70 j / 3,
// radius 4.  Its surface passes through none of them: the corners (0, 1) and
// (1, 0), where boundary curves begin, are yellow pixels away from the net's.
TEST(SurfacePrograms, BSplinePatchCornersOffTheNet) {
    harness::RunResult r = RunViewer("patch04", "snap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    expect::View v = expect::SurfaceView(30, 60);
    Vec P[4][4];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) P[i][j] = G(4, 40.0 * i, 20 + j * (70.0 / 3));
    const double uv[2][2] = {{0, 1}, {1, 0}};
    const int net[2][2] = {{0, 3}, {3, 0}};
    for (int k = 0; k < 2; k++) {
        Vec M = {0, 0, 0};
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                double w = Bs(i, uv[k][0]) * Bs(j, uv[k][1]);
                M.x += w * P[i][j].x;
                M.y += w * P[i][j].y;
                M.z += w * P[i][j].z;
            }
        int x = v.col(M.x, M.y, M.z), y = v.row(M.x, M.y, M.z);
        EXPECT_EQ(img.at(x, y), harness::rgb(255, 255, 0)) << k;
        Vec C = P[net[k][0]][net[k][1]];
        int xc = v.col(C.x, C.y, C.z), yc = v.row(C.x, C.y, C.z);
        EXPECT_EQ(img.at(xc, yc), harness::rgb(255, 255, 255)) << k;
        EXPECT_GT(abs(xc - x) + abs(yc - y), 10) << k;
    }
    // the net corner (4, 0, 0) at azimuth 0, polar angle 90 lies outside the box
    Vec C = G(4, 0, 90);
    EXPECT_GT(v.col(C.x, C.y, C.z), 0);
    EXPECT_EQ(img.at(v.col(C.x, C.y, C.z), v.row(C.x, C.y, C.z)), harness::rgb(255, 255, 255));
}

// The patches' pens: red (255 - 100 ip) mod 256, green (255 - 100 jp) mod 256,
// blue (100 ip) mod 256: every colour shows, the wrapped ones included.
int Low8(int v) { return ((v % 256) + 256) % 256; }

TEST(SurfacePrograms, PatchColours) {
    const struct { const char* program; int windows; } cases[] = {{"patch03", 6}, {"patch05", 3}, {"patch06", 12}};
    for (const auto& c : cases) {
        harness::RunResult r = RunViewer(c.program, "snap a.png\n");
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        std::map<uint32_t, int> count;
        for (int y = 75; y < 375; y++)
            for (int x = 175; x < 475; x++) count[img.at(x, y)]++;
        for (int jp = 0; jp < 2; jp++)
            for (int ip = 0; ip < c.windows; ip++) {
                uint32_t colour = harness::rgb(Low8(255 - 100 * ip), Low8(255 - 100 * jp), Low8(100 * ip));
                EXPECT_GE(count[colour], 5) << c.program << " ip " << ip << " jp " << jp;
            }
    }
    // patch06's fourth column of patches: RGB(211, 255, 44) and RGB(211, 155, 44)
    EXPECT_EQ(Low8(255 - 300), 211);
}

// An uncovered part of the window is erased and the whole frame drawn and
// copied again: the picture is the same as before.
TEST(SurfacePrograms, UncoverRepaints) {
    harness::RunResult r = RunViewer("patch03", "key left\nwait 20\nsnap a.png\nuncover 150 30 200 250\nwait 20\nsnap b.png\n");
    EXPECT_EQ(CountFi(r), 3);
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_TRUE(a.px == b.px);
}

// ---- resources ----
TEST(SurfacePrograms, NoObjectLeak) {
    std::string script = expect::Moves(180, 100, 5, 4, 30) + "drag 200 200 300 260 20\nwait 20\n" +
                         expect::Repeat("key left", 20) + "uncover 0 0 300 300\nwait 20\nresize 500 400\nwait 20\n";
    for (const char* p : programs) {
        harness::RunResult r = RunViewer(p, script);
        std::vector<std::pair<int, int>> objects = expect::Objects(r);
        ASSERT_GT(objects.size(), 20u) << p;
        for (const auto& o : objects) {
            EXPECT_EQ(o.first, 0) << p;
            EXPECT_EQ(o.second, 0) << p;
        }
    }
}

}  // namespace
