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

// ---- the patches, worked out here: grids, bases, the test curve ----

// The cubic Bernstein and uniform B-spline weights of index i at t.
double Bern(int i, double t) {
    const double w[4] = {(1 - t) * (1 - t) * (1 - t), 3 * t * (1 - t) * (1 - t), 3 * t * t * (1 - t), t * t * t};
    return w[i];
}

struct Net {
    Vec P[4][4];
    bool bezier;
    Vec At(double u, double v) const {
        Vec M = {0, 0, 0};
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                double w = bezier ? Bern(i, u) * Bern(j, v) : Bs(i, u) * Bs(j, v);
                M.x += w * P[i][j].x;
                M.y += w * P[i][j].y;
                M.z += w * P[i][j].z;
            }
        return M;
    }
};

// The rosette: t = k 6.28 / 99, rho = 0.5 cos^2 4t, (cos t rho + 0.5, sin t rho + 0.5).
void Rosette(int k, double& u, double& v) {
    double t = k * 0.06343434343434344, rho = (0.5 * cos(4 * t)) * cos(4 * t);
    u = cos(t) * rho + 0.5;
    v = sin(t) * rho + 0.5;
}

// patch02: azimuth 30 i, polar angle 15 + 20 j, radius 3, Bernstein;
// patch04: azimuth 40 i, polar angle 20 + j 70/3, radius 4, B-spline.
Net Elementary(bool bezier) {
    Net n;
    n.bezier = bezier;
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            n.P[i][j] = bezier ? G(3, 30.0 * i, 15 + 20.0 * j) : G(4, 40.0 * i, 20 + j * (70.0 / 3));
    return n;
}

// The composite grids [row][column]: patch03 7 x 19 (azimuth 20 i, polar 30 +
// 10 j, radius 3); patch05 5 x 6 (24 i, 30 + 20 j, radius 4) with border
// columns and then rows extrapolated as 2 P1 - P2; patch06 5 x 15 (30 (i - 1),
// 30 + 20 j) with columns 0 and 14 copies of 12 and 2, rows extrapolated.
struct Grid {
    int rows, cols, rowWindows, colWindows, step;   // step: 3 for patch03, 1 for the others
    bool bezier;
    std::vector<std::vector<Vec>> g;
    Net Window(int jp, int ip) const {
        Net n;
        n.bezier = bezier;
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 4; b++) n.P[a][b] = g[step * jp + a][step * ip + b];
        return n;
    }
};
Vec Ext(const Vec& a, const Vec& b) { return {2 * a.x - b.x, 2 * a.y - b.y, 2 * a.z - b.z}; }

Grid Composite(const std::string& program) {
    Grid G3;
    if (program == "patch03") {
        G3 = {7, 19, 2, 6, 3, true, {}};
        G3.g.assign(7, std::vector<Vec>(19));
        for (int i = 0; i < 19; i++)
            for (int j = 0; j < 7; j++) G3.g[j][i] = G(3, 20.0 * i, 30 + 10.0 * j);
    } else if (program == "patch05") {
        G3 = {5, 6, 2, 3, 1, false, {}};
        G3.g.assign(5, std::vector<Vec>(6));
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 5; j++) G3.g[j][i] = G(4, 24.0 * i, 30 + 20.0 * j);
        for (int j = 1; j <= 3; j++) {
            G3.g[j][0] = Ext(G3.g[j][1], G3.g[j][2]);
            G3.g[j][5] = Ext(G3.g[j][4], G3.g[j][3]);
        }
        for (int i = 0; i < 6; i++) {
            G3.g[0][i] = Ext(G3.g[1][i], G3.g[2][i]);
            G3.g[4][i] = Ext(G3.g[3][i], G3.g[2][i]);
        }
    } else {
        G3 = {5, 15, 2, 12, 1, false, {}};
        G3.g.assign(5, std::vector<Vec>(15));
        for (int i = 1; i <= 13; i++)
            for (int j = 0; j < 5; j++) G3.g[j][i] = G(4, 30.0 * (i - 1), 30 + 20.0 * j);
        for (int j = 1; j <= 3; j++) {
            G3.g[j][0] = G3.g[j][12];
            G3.g[j][14] = G3.g[j][2];
        }
        for (int i = 0; i < 15; i++) {
            G3.g[0][i] = Ext(G3.g[1][i], G3.g[2][i]);
            G3.g[4][i] = Ext(G3.g[3][i], G3.g[2][i]);
        }
    }
    return G3;
}

std::pair<int, int> Pix(const expect::View& v, const Vec& P) { return {v.col(P.x, P.y, P.z), v.row(P.x, P.y, P.z)}; }

// The patches' pens: red (255 - 100 ip) mod 256, green (255 - 100 jp) mod 256,
// blue (100 ip) mod 256, the wrapped ones included.
int Low8(int v) { return ((v % 256) + 256) % 256; }
uint32_t PatchPen(int ip, int jp) { return harness::rgb(Low8(255 - 100 * ip), Low8(255 - 100 * jp), Low8(100 * ip)); }

// Each patch's own test curve is drawn in its pen: most of the rosette's
// vertices, where no later patch or the white net lies over them, show the
// colour of that patch (ip, jp) and of no other.
TEST(SurfacePrograms, PatchColours) {
    EXPECT_EQ(PatchPen(3, 0), harness::rgb(211, 255, 44));   // patch06's fourth column of patches
    EXPECT_EQ(PatchPen(3, 1), harness::rgb(211, 155, 44));
    expect::View v = expect::SurfaceView(30, 60);
    for (const char* program : {"patch03", "patch05", "patch06"}) {
        harness::RunResult r = RunViewer(program, "snap a.png\n");
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        Grid grid = Composite(program);
        for (int jp = 0; jp < grid.rowWindows; jp++)
            for (int ip = 0; ip < grid.colWindows; ip++) {
                Net n = grid.Window(jp, ip);
                int own = 0, seen = 0;
                for (int k = 1; k < 99; k++) {
                    double a, b;
                    Rosette(k, a, b);
                    auto px = Pix(v, n.At(a, b));
                    if (px.first < 175 || px.first >= 475 || px.second < 75 || px.second >= 375) continue;
                    seen++;
                    own += img.at(px.first, px.second) == PatchPen(ip, jp);
                }
                EXPECT_GE(own, seen / 2) << program << " ip " << ip << " jp " << jp << " (" << own << " of " << seen << ")";
            }
    }
}

// The test curve of the elementary patches: its vertices in the blue pen,
// unless the white net or the grey box (drawn after the surface) lies over one.
TEST(SurfacePrograms, RosetteOnTheElementaryPatches) {
    expect::View v = expect::SurfaceView(30, 60);
    const uint32_t Blue = harness::rgb(100, 100, 255), White = harness::rgb(255, 255, 255),
                   BoxGrey = harness::rgb(160, 160, 160);
    for (const char* program : {"patch02", "patch04"}) {
        harness::RunResult r = RunViewer(program, "snap a.png\n");
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        Net n = Elementary(std::string(program) == "patch02");
        int blue = 0;
        for (int k = 1; k < 99; k++) {
            double a, b;
            Rosette(k, a, b);
            auto px = Pix(v, n.At(a, b));
            uint32_t c = img.at(px.first, px.second);
            EXPECT_TRUE(c == Blue || c == White || c == BoxGrey) << program << " vertex " << k << ": " << std::hex << c;
            blue += c == Blue;
        }
        EXPECT_GE(blue, 85) << program;
        // the curve starts at the middle of the side u = 1
        double a, b;
        Rosette(0, a, b);
        EXPECT_EQ(a, 1.0);
        EXPECT_EQ(b, 0.5);
    }
}

// patch05 and patch06 draw only the inner net (rows 1 to 3 and columns 1 to
// 4, or 1 to 13); the extrapolated border rows and columns stay undrawn, and
// patch06's rows close the ring from azimuth 330 to 360.
TEST(SurfacePrograms, InnerNetOnly) {
    expect::View v = expect::SurfaceView(30, 60);
    const uint32_t White = harness::rgb(255, 255, 255);
    // the middle of the line between the two nodes' pixels, and whether a
    // white pixel lies within one of it
    auto mid = [&](const Vec& a, const Vec& b) {
        auto p = Pix(v, a), q = Pix(v, b);
        return std::pair<int, int>{(p.first + q.first) / 2, (p.second + q.second) / 2};
    };
    auto whiteNear = [&](const harness::Image& img, std::pair<int, int> p) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (img.at(p.first + dx, p.second + dy) == White) return true;
        return false;
    };
    auto inView = [](std::pair<int, int> p) { return p.first > 175 && p.first < 474 && p.second > 75 && p.second < 374; };
    for (const char* program : {"patch05", "patch06"}) {
        harness::RunResult r = RunViewer(program, "snap a.png\n");
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok());
        Grid grid = Composite(program);
        int lastCol = grid.cols - 2, nodes = 0, bare = 0;
        for (int j = 1; j <= 3; j++)
            for (int i = 1; i <= lastCol; i++) {
                if (j == 3 && i == lastCol) continue;   // the end pixel of both its lines
                auto p = Pix(v, grid.g[j][i]);
                if (!inView(p)) continue;
                EXPECT_EQ(img.at(p.first, p.second), White) << program << " node row " << j << " column " << i;
                nodes++;
            }
        EXPECT_GE(nodes, 10) << program;
        // the drawn net's lines in pixels, to keep the checks of the border clear of them
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> drawn;
        for (int j = 1; j <= 3; j++)
            for (int i = 1; i <= lastCol; i++) {
                if (i < lastCol) drawn.push_back({Pix(v, grid.g[j][i]), Pix(v, grid.g[j][i + 1])});
                if (j < 3) drawn.push_back({Pix(v, grid.g[j][i]), Pix(v, grid.g[j + 1][i])});
            }
        auto clear = [&](std::pair<int, int> p) {
            for (const auto& d : drawn) {
                double ax = d.first.first, ay = d.first.second, dx = d.second.first - ax, dy = d.second.second - ay;
                double len = dx * dx + dy * dy, u = len > 0 ? ((p.first - ax) * dx + (p.second - ay) * dy) / len : 0;
                u = u < 0 ? 0 : u > 1 ? 1 : u;
                if (hypot(p.first - ax - u * dx, p.second - ay - u * dy) < 3) return false;
            }
            return true;
        };
        // the middles of the border rows' segments: no net there
        for (int j : {0, 4})
            for (int i = 0; i + 1 < grid.cols; i++) {
                auto p = mid(grid.g[j][i], grid.g[j][i + 1]);
                if (!inView(p) || !clear(p)) continue;
                EXPECT_FALSE(whiteNear(img, p)) << program << " border row " << j << " at column " << i;
                bare++;
            }
        if (std::string(program) == "patch05") {
            for (int j = 1; j <= 3; j++)
                for (int i : {0, 4}) {
                    auto p = mid(grid.g[j][i], grid.g[j][i + 1]);
                    if (!inView(p) || !clear(p)) continue;
                    EXPECT_FALSE(whiteNear(img, p)) << program << " border column at row " << j;
                    bare++;
                }
        } else {
            for (int j = 1; j <= 3; j++) {
                auto p = mid(grid.g[j][12], grid.g[j][13]);   // azimuth 330 to 360
                EXPECT_TRUE(whiteNear(img, p)) << program << " ring closed on row " << j;
            }
        }
        EXPECT_GE(bare, 4) << program;
    }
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
