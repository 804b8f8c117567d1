// The OpenGL programs run headless.  Expected pixels come from the scenes'
// own projections, worked out here: a scene point goes through the modelview
// matrix P * T(0, 0, -10) * Rx(angle x) * Ry(angle y) (P the perspective of
// gluPerspective; the projection matrix is the identity), then the viewport.
// Lit scenes are checked by hue, not by exact colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"

using harness::B;
using harness::G;
using harness::R;
using harness::rgb;

namespace {

struct View {
    double fovy, aspect, zNear, zFar, angleX, angleY;
    int vx, vy, vw, vh;   // viewport, y from the bottom edge
    int height;           // of the drawable, to turn rows top-down
};

struct Pixel {
    double x, y;      // window coordinates, rows top-down
    double eyeZ;      // depth before the perspective (larger: nearer)
};

// The pixel of scene point (x, y, z).
Pixel Project(const View& v, double x, double y, double z) {
    const double pi = 3.14159265358979323846;
    double ay = v.angleY * pi / 180, ax = v.angleX * pi / 180;
    // rotation about y, then about x, then the step back by 10
    double x1 = x * cos(ay) + z * sin(ay), z1 = -x * sin(ay) + z * cos(ay), y1 = y;
    double y2 = y1 * cos(ax) - z1 * sin(ax), z2 = y1 * sin(ax) + z1 * cos(ax), x2 = x1;
    double ze = z2 - 10;
    double f = 1 / tan(v.fovy * pi / 360);
    double ndcX = (f / v.aspect * x2) / -ze, ndcY = (f * y2) / -ze;
    Pixel p;
    p.x = v.vx + (ndcX + 1) / 2 * v.vw;
    p.y = v.height - (v.vy + (ndcY + 1) / 2 * v.vh);
    p.eyeZ = ze;
    return p;
}

bool Reddish(uint32_t p) { return R(p) > G(p) + 25 && R(p) > B(p) + 25; }
bool Greyish(uint32_t p) {
    int mx = std::max({R(p), G(p), B(p)}), mn = std::min({R(p), G(p), B(p)});
    return mx - mn < 20 && mx > 20;
}
bool Greenish(uint32_t p) { return G(p) > R(p) + 20 && G(p) > B(p) + 20; }

// Checks the hue of every floor square whose centre lies well inside the
// drawable and outside the box [lo, hi] of what may stand in front of it;
// returns how many squares were checked.
struct Rect {
    int x0, y0, x1, y1;
};

// `minRadius`: squares nearer the origin are skipped; `nearer`: only squares
// at least this much nearer the viewer than the origin count (what stands on
// the floor cannot hide them); `skip`: a rectangle of the picture not checked.
int CheckFloor(const harness::Image& img, const View& v, const double lo[3], const double hi[3],
               double minRadius, const char* what, double nearer = -100, Rect skip = {0, 0, 0, 0}) {
    const double originZ = Project(v, 0, 0, 0).eyeZ;
    // the projected box of the occluder
    double bx0 = 1e9, bx1 = -1e9, by0 = 1e9, by1 = -1e9;
    for (int c = 0; c < 8; c++) {
        Pixel p = Project(v, (c & 1) ? hi[0] : lo[0], (c & 2) ? hi[1] : lo[1], (c & 4) ? hi[2] : lo[2]);
        bx0 = std::min(bx0, p.x); bx1 = std::max(bx1, p.x);
        by0 = std::min(by0, p.y); by1 = std::max(by1, p.y);
    }
    int checked = 0;
    for (int i = -5; i < 5; i++) {
        for (int j = -5; j < 5; j++) {
            double cx = j + 0.5, cz = i + 0.5;
            if (std::fabs(cx) < 1 || std::fabs(cz) < 1) continue;   // the axes on the floor
            if (std::hypot(cx, cz) < minRadius) continue;
            const double offs[5][2] = {{0, 0}, {-0.3, -0.3}, {0.3, -0.3}, {-0.3, 0.3}, {0.3, 0.3}};
            bool usable = true;
            for (const auto& o : offs) {
                Pixel p = Project(v, cx + o[0], 0, cz + o[1]);
                if (p.x < v.vx + 4 || p.x > v.vx + v.vw - 4) usable = false;
                if (p.y < v.height - v.vy - v.vh + 4 || p.y > v.height - v.vy - 4) usable = false;
                if (p.x > bx0 - 4 && p.x < bx1 + 4 && p.y > by0 - 4 && p.y < by1 + 4) usable = false;
                if (p.eyeZ < originZ + nearer) usable = false;
                if (p.x >= skip.x0 - 4 && p.x < skip.x1 + 4 && p.y >= skip.y0 - 4 && p.y < skip.y1 + 4) usable = false;
            }
            if (!usable) continue;
            // the centre and four points 0.2 inside the square's corners: a view
            // turned by a few degrees moves some of them onto a neighbour
            bool red = (i + j) % 2 == 0;   // the square at the origin is red
            for (const auto& o : offs) {
                Pixel q = Project(v, cx + o[0], 0, cz + o[1]);
                uint32_t px = img.at(static_cast<int>(q.x), static_cast<int>(q.y));
                EXPECT_TRUE(red ? Reddish(px) : Greyish(px))
                    << what << ": square i=" << i << " j=" << j << " point (" << cx + o[0] << ", " << cz + o[1]
                    << ") at (" << static_cast<int>(q.x) << ", " << static_cast<int>(q.y) << ") reads " << std::hex << px;
            }
            checked++;
        }
    }
    return checked;
}

const double kCylLo[3] = {-2, -2, -1}, kCylHi[3] = {2, 4.25, 1};     // tube and the y axis
const double kNone[3] = {0, -100, 0};   // nothing on the floor: an empty box

harness::RunResult RunLumen(const std::string& program, const std::string& script,
                       const harness::Env& env = {}) {
    harness::RunResult r = harness::run_program(program, script, env);
    EXPECT_FALSE(r.timed_out) << program;
    return r;
}

int MaxLiveContexts(const harness::RunResult& r) {
    int most = 0;
    for (const std::string& line : r.journal_lines("wgl ")) {
        size_t at = line.find("live=");
        if (at != std::string::npos) most = std::max(most, std::atoi(line.c_str() + at + 5));
    }
    return most;
}

int LastLiveContexts(const harness::RunResult& r) {
    std::vector<std::string> lines = r.journal_lines("wgl ");
    if (lines.empty()) return 0;
    size_t at = lines.back().find("live=");
    return at == std::string::npos ? -1 : std::atoi(lines.back().c_str() + at + 5);
}

// ---- menu programs ---------------------------------------------------------

// The menu through the keyboard: F10 selects "&Файл" on the menu bar, Right
// moves to "&Графика"; Down opens "&Файл" on "&Очистить", Up from there wraps
// to its last item "&Закончить".
const char kDraw[] = "key f10\nkey right\nkey enter\n";
const char kClear[] = "key f10\nkey down\nkey enter\n";
const char kFinish[] = "key f10\nkey down\nkey up\nkey enter\n";

// A menu program's picture drawn once in a w x h client area and snapped as a.png.
harness::RunResult DrawnPicture(const char* program, int w, int h) {
    return RunLumen(program, "resize " + std::to_string(w) + " " + std::to_string(h) + "\n" + kDraw + "snap a.png\n");
}

TEST(Lumen01, TriangleBetweenTheTwoRectangles) {
    // An 800 x 600 client area makes the 2D window one unit per pixel with
    // the origin at pixel (400, 300): pixel (px, py) shows x = px + 0.5 - 400,
    // y = 300 - (py + 0.5).
    harness::RunResult r = RunLumen("lumen01", std::string("resize 800 600\n") + kDraw + "snap a.png\n" + kDraw +
                                              "snap b.png\n" + kClear + "snap c.png\n" + kDraw +
                                              "resize 700 500\nsnap d.png\n");
    EXPECT_EQ(r.exit_code, 0);
    for (const char* name : {"a.png", "b.png"}) {
        harness::Image img = r.snap(name);
        ASSERT_TRUE(img.ok());
        ASSERT_EQ(img.w, 800);
        struct { int x, y; uint32_t c; const char* what; } cases[] = {
            {400, 350, rgb(0, 255, 0), "triangle, y = -50.5: half-width 75"},
            {400, 215, rgb(0, 255, 0), "triangle over the first rectangle (rows 200..249)"},
            {400, 240, rgb(255, 255, 255), "second rectangle (rows 220..269) over the triangle"},
            {100, 205, rgb(0, 0, 0), "left edge of the first rectangle"},
            {480, 230, rgb(255, 255, 255), "first rectangle right of the second"},
            {50, 240, rgb(0, 0, 0), "left edge of the second rectangle"},
            {400, 151, rgb(255, 0, 0), "outline at its apex (0, 150)"},
            {400, 430, rgb(255, 0, 0), "outline's base y = -130, 6 pixels wide"},
            {400, 420, rgb(192, 192, 192), "between the triangle and the outline's base"},
            {700, 500, rgb(192, 192, 192), "the class background"},
        };
        for (const auto& c : cases) EXPECT_EQ(img.at(c.x, c.y), c.c) << name << ": " << c.what;
    }
    harness::Image cleared = r.snap("c.png");
    ASSERT_TRUE(cleared.ok());
    EXPECT_EQ(cleared.at(400, 350), rgb(192, 192, 192));
    EXPECT_EQ(cleared.at(400, 240), rgb(192, 192, 192));
    // a new size repaints the whole client area: the picture is gone
    harness::Image resized = r.snap("d.png");
    ASSERT_TRUE(resized.ok());
    EXPECT_EQ(resized.at(350, 300), rgb(192, 192, 192));
    EXPECT_EQ(resized.at(300, 240), rgb(192, 192, 192));
    EXPECT_EQ(MaxLiveContexts(r), 1);
    EXPECT_EQ(LastLiveContexts(r), 0);
}

TEST(Lumen01, FinishEndsTheProgram) {
    harness::RunResult r = RunLumen("lumen01", std::string(kDraw) + kFinish + "snap after.png\n");
    EXPECT_EQ(r.exit_code, 120);
    EXPECT_TRUE(r.never_ran(8)) << r.stderr_text;
    EXPECT_FALSE(r.snap("after.png").ok());
    EXPECT_EQ(RunLumen("lumen01", std::string(kDraw) + kFinish).exit_code, 0);
}

TEST(Lumen06, PrimitivesGallery) {
    harness::RunResult r = DrawnPicture("lumen06", 800, 600);
    EXPECT_EQ(r.exit_code, 0);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    // pixel (px, py) shows x = px + 0.5 - 400, y = 300 - (py + 0.5)
    struct { int x, y; uint32_t c; const char* what; } cases[] = {
        {100, 100, rgb(255, 0, 0), "first point (-300, 200), 10 pixels"},
        {200, 300, rgb(0, 0, 0), "x axis line"},
        {400, 100, rgb(0, 0, 0), "y axis line"},
        {440, 80, rgb(0, 255, 0), "first triangle (10..70, 200..250)"},
        {600, 150, rgb(0, 0, 255), "the quadrilateral about (200, 150)"},
        {300, 400, rgb(0, 255, 255), "the polygon"},
        {700, 550, rgb(192, 192, 192), "nothing drawn"},
    };
    for (const auto& c : cases) EXPECT_EQ(img.at(c.x, c.y), c.c) << c.what;
}

View MenuView(int w, int h) { return View{50, h ? double(w) / h : 1.0, 1, 40, 27, -19, 0, 0, w, h, h}; }

TEST(Lumen07, PyramidOnTheFloor) {
    harness::RunResult r = DrawnPicture("lumen07", 600, 400);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    View v = MenuView(img.w, img.h);
    // unlit: the faces show their colours; front face (1, 1, 0) about its
    // centroid (0, 1.8, 4/3), right face (0.5, 0.5, 0) about (4/3, 1.8, 0)
    Pixel front = Project(v, 0, 1.8, 4.0 / 3), right = Project(v, 1.2, 1.9, 0.1);
    EXPECT_EQ(img.at(int(front.x), int(front.y)), rgb(255, 255, 0));
    uint32_t side = img.at(int(right.x), int(right.y));
    EXPECT_NEAR(R(side), 128, 1);
    EXPECT_NEAR(G(side), 128, 1);
    EXPECT_EQ(B(side), 0);
    EXPECT_EQ(img.at(2, 2), rgb(255, 255, 255));   // white clear
    const double lo[3] = {-2, 0, -2}, hi[3] = {2, 4, 2};
    int n = CheckFloor(img, v, lo, hi, 0, "lumen07");
    EXPECT_GT(n, 20);
    // unlit floor: exact colours at a near square's centre (-4.5, 0, 3.5), red
    Pixel sq = Project(v, -4.5, 0, 3.5);
    EXPECT_EQ(img.at(int(sq.x), int(sq.y)), rgb(255, 0, 0));
    Pixel grey = Project(v, 4.5, 0, 3.5);
    EXPECT_EQ(img.at(int(grey.x), int(grey.y)), rgb(204, 204, 204));
}

TEST(Lumen07, AspectFollowsTheWindow) {
    // the aspect is taken at the command: after a resize to 800 x 300 the
    // perspective gets 8 / 3 and the faces land where that projection puts them
    harness::RunResult r = RunLumen("lumen07", std::string("resize 600 400\n") + kDraw + "resize 800 300\n" +
                                              kDraw + "snap a.png\n");
    EXPECT_EQ(r.exit_code, 0);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    View v = MenuView(img.w, img.h);
    Pixel front = Project(v, 0, 1.8, 4.0 / 3);
    EXPECT_EQ(img.at(int(front.x), int(front.y)), rgb(255, 255, 0));
    const double lo[3] = {-2, 0, -2}, hi[3] = {2, 4, 2};
    EXPECT_GT(CheckFloor(img, v, lo, hi, 0, "800 x 300"), 10);
    EXPECT_EQ(LastLiveContexts(r), 0);
}

TEST(Lumen08, PyramidUnderTheSpotlight) {
    harness::RunResult r = DrawnPicture("lumen08", 600, 400);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    View v = MenuView(img.w, img.h);
    Pixel front = Project(v, 0, 1.8, 4.0 / 3);
    uint32_t f = img.at(int(front.x), int(front.y));
    // a yellow face, lit: red and green alike, no blue
    EXPECT_NEAR(R(f), G(f), 4);
    EXPECT_LT(B(f), 10);
    EXPECT_GT(R(f), 40);
    EXPECT_EQ(img.at(2, 2), rgb(255, 255, 255));
    const double lo[3] = {-2, 0, -2}, hi[3] = {2, 4, 2};
    EXPECT_GT(CheckFloor(img, v, lo, hi, 0, "lumen08"), 20);
}

TEST(Lumen09, CylinderOnTheFloorOnNavy) {
    harness::RunResult r = DrawnPicture("lumen09", 600, 400);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    View v = MenuView(img.w, img.h);
    uint32_t navy = img.at(2, 2);
    EXPECT_EQ(R(navy), 0);
    EXPECT_EQ(G(navy), 0);
    EXPECT_NEAR(B(navy), 128, 1);
    // the tube of radius 1 along z from 0 to 2: its top line (0, 1, z)
    Pixel top = Project(v, 0.3, 0.95, 1.0);
    EXPECT_TRUE(Greenish(img.at(int(top.x), int(top.y)))) << std::hex << img.at(int(top.x), int(top.y));
    const double lo[3] = {-1, -1, 0}, hi[3] = {1, 1, 2};
    EXPECT_GT(CheckFloor(img, v, lo, hi, 0, "lumen09"), 20);
}

// ---- scene viewers ----------------------------------------------------------

// The viewers' view: 90 - teta about x, -fi about y, aspect 1.
View ViewerView(double fi, double teta, int vx, int vy, int vw, int vh, int height) {
    return View{65, 1, 3, 40, 90 - teta, -fi, vx, vy, vw, vh, height};
}

void CheckViewer(const harness::Image& img, double fi, double teta, const char* what) {
    View v = ViewerView(fi, teta, 0, 0, img.w, img.h, img.h);
    EXPECT_GT(CheckFloor(img, v, kCylLo, kCylHi, 0, what), 10) << what;
    // the tube's outer surface near its top line, lit green
    Pixel top = Project(v, 0.6, std::sqrt(4 - 0.36), 0.5);
    uint32_t t = img.at(int(top.x), int(top.y));
    EXPECT_TRUE(Greenish(t)) << what << std::hex << " " << t;
}

struct TurnCase {
    const char* script;
    double fi, teta;
};

TEST(Lumen04, ViewTurnsByKeysAndDrag) {
    // keys: Left +10 fi, Right -10, Up +10 teta, Down -10; drag: 1 degree per
    // pixel, right lowers fi, down lowers teta
    const TurnCase cases[] = {
        {"", 30, 60},
        {"key left\nkey left\n", 50, 60},
        {"key right\nkey up\n", 20, 70},
        {"key down\nkey down\nkey down\n", 30, 30},
        {"drag 300 200 340 215 5\n", -10, 45},
        {"move 300 200\nmove 350 260\n", 30, 60},   // no button: no turn
    };
    for (const TurnCase& c : cases) {
        harness::RunResult r = RunLumen("lumen04", std::string(c.script) + "snap a.png\n");
        EXPECT_EQ(r.exit_code, 0);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok()) << c.script;
        CheckViewer(img, c.fi, c.teta, c.script);
        uint32_t sky = img.at(2, 2);
        EXPECT_EQ(sky & 0xffff00u, 0u) << c.script;   // navy above the floor
        EXPECT_EQ(LastLiveContexts(r), 0);
        EXPECT_EQ(MaxLiveContexts(r), 1);
    }
}

TEST(Lumen10, TurnsOnTicksAndStopsOnSpace) {
    // 0.5 degrees a tick: fi grows from the start, Space stops, Down lowers teta
    const TurnCase cases[] = {
        {"ticks 100\n", 80, 60},
        {"ticks 20\nkey space\nticks 10\n", 40, 60},
        {"key down\nticks 40\n", 30, 40},
        {"key right\nticks 40\n", 10, 60},
        {"key space\ndrag 300 200 320 200 4\n", 10, 60},
    };
    for (const TurnCase& c : cases) {
        harness::RunResult r = RunLumen("lumen10", std::string(c.script) + "snap a.png\nkey space\n");
        EXPECT_EQ(r.exit_code, 0);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok()) << c.script;
        CheckViewer(img, c.fi, c.teta, c.script);
        EXPECT_EQ(LastLiveContexts(r), 0);
    }
}

TEST(LumenViewers, NoObjectOrContextLeftOverManyFrames) {
    // every frame makes and frees its rendering context (and in lumen03 its
    // bitmap, memory DC, brushes and regions): the counts journalled at each
    // presentation stay what they were at the first
    struct { const char* program; const char* script; size_t frames; } cases[] = {
        {"lumen10", "ticks 300\n", 300},
        {"lumen03", "key left\nkey left\nkey up\ndrag 300 200 340 240 40\n", 43},
        {"lumen04", "key left\nkey left\nkey up\ndrag 300 200 340 240 40\n", 43},
        {"lumen05", "key left\nkey left\nkey up\ndrag 300 200 340 240 40\n", 43},
        {"lumen11", "ticks 200\n", 200},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunLumen(c.program, c.script);
        EXPECT_EQ(r.exit_code, 0) << c.program;
        std::vector<std::string> objects = r.journal_lines("objects ");
        ASSERT_FALSE(objects.empty()) << c.program;
        for (const std::string& line : objects) EXPECT_EQ(line, objects.front()) << c.program;
        EXPECT_EQ(objects.front().substr(0, 13), "objects gdi=0") << c.program;
        EXPECT_LE(MaxLiveContexts(r), 1) << c.program;
        EXPECT_EQ(LastLiveContexts(r), 0) << c.program;
        if (std::string(c.program) != "lumen05" && std::string(c.program) != "lumen11") {
            EXPECT_GE(r.journal_lines("wgl create").size(), c.frames) << c.program;
        }
    }
}

TEST(LumenViewers, FramesDrawnPerEvent) {
    // a frame is a rendering context made and deleted: one for the first
    // paint, one per arrow key, one per move while the left button is held
    // (none without it), one per timer tick in lumen10 (Space stops only the
    // turning)
    struct { const char* program; const char* script; size_t frames; } cases[] = {
        {"lumen04", "", 1},
        {"lumen04", "move 300 200\nmove 350 260\nmove 10 10\n", 1},
        {"lumen04", "key left\nkey up\nkey a\n", 3},
        {"lumen04", "drag 300 200 340 240 8\n", 9},
        {"lumen03", "move 300 200\nmove 350 260\nkey right\n", 2},
        {"lumen03", "down\nup\n", 1},
        {"lumen10", "key space\nticks 10\n", 11},
        {"lumen10", "key left\nmove 20 20\nticks 5\n", 6},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunLumen(c.program, c.script);
        EXPECT_EQ(r.journal_lines("wgl create").size(), c.frames) << c.program << ": " << c.script;
    }
}

TEST(Lumen03, SceneThroughTheBitmapWithHeaderAndInset) {
    harness::RunResult r = RunLumen("lumen03", "snap a.png\nkey left\nsnap b.png\nmove 300 200\ndown\nmove 310 200\nmove 320 210\nup\nsnap c.png\n");
    EXPECT_EQ(r.exit_code, 0);
    // The header over the inset: "fi = %4.0lf" at ((395 + 545) / 2 - 70, 40 - 25)
    // and "teta = %4.0lf" at ((395 + 545) / 2 + 2, 15).  The inset maps +-4.5 on
    // 150 pixels from (395, 40): xn(x) = 395 + (int)((x + 4.5) * 150 / 9),
    // ym(y) = 190 - (int)((y + 4.5) * 150 / 9).  At fi 30, teta 60 the x axis
    // ends at ViewX = -sin 30 * 4.5 = -2.25, ViewY = -cos 60 cos 30 * 4.5 =
    // -1.9486: pixel (432, 148); the z axis at ViewY = sin 60 * 4.5 = 3.897:
    // pixel (470, 51).
    const char* texts[] = {
        "text x=400 y=15 fg=000080 bg=a6caf0 mode=opaque \"fi =   30\"",
        "text x=472 y=15 fg=000080 bg=a6caf0 mode=opaque \"teta =   60\"",
        "text x=400 y=15 fg=000080 bg=a6caf0 mode=opaque \"fi =   40\"",
        "text x=400 y=15 fg=000080 bg=a6caf0 mode=opaque \"fi =   20\"",
        "text x=472 y=15 fg=000080 bg=a6caf0 mode=opaque \"teta =   50\"",
        "text x=432 y=148 fg=787878 bg=c0c0c0 mode=opaque \"X\"",
        "text x=470 y=51 fg=787878 bg=c0c0c0 mode=opaque \"Z\"",
    };
    std::vector<std::string> lines = r.journal_lines("text ");
    for (const char* t : texts) EXPECT_NE(std::find(lines.begin(), lines.end(), t), lines.end()) << t;
    const TurnCase states[] = {{"a.png", 30, 60}, {"b.png", 40, 60}, {"c.png", 20, 50}};
    for (const TurnCase& s : states) {
        harness::Image img = r.snap(s.script);
        ASSERT_TRUE(img.ok());
        // the scene's viewport: x 100..550, rows 40..440 (GL y 0..400 of the
        // 550 x 440 bitmap); outside the copied rectangle the gray background
        View v = ViewerView(s.fi, s.teta, 100, 0, 450, 400, 440);
        EXPECT_GT(CheckFloor(img, v, kCylLo, kCylHi, 0, s.script, -100, Rect{395, 10, 545, 190}), 5);
        Pixel top = Project(v, 0.6, std::sqrt(4 - 0.36), 0.5);
        EXPECT_TRUE(Greenish(img.at(int(top.x), int(top.y)))) << s.script;
        EXPECT_EQ(img.at(50, 100), rgb(128, 128, 128)) << "class background left of the frame";
        EXPECT_EQ(img.at(600, 100), rgb(128, 128, 128)) << "right of it";
        EXPECT_EQ(img.at(300, 5), rgb(128, 128, 128)) << "above row 10";
        uint32_t strip = img.at(150, 20);
        EXPECT_EQ(R(strip), 0);
        EXPECT_EQ(G(strip), 0);
        EXPECT_NEAR(B(strip), 128, 1) << "navy strip above the scene";
        EXPECT_EQ(img.at(395, 10), rgb(255, 255, 192)) << "header frame";
        EXPECT_EQ(img.at(396, 37), rgb(255, 255, 192)) << "header frame, 2 pixels";
        EXPECT_EQ(img.at(398, 13), rgb(166, 202, 240)) << "header fill";
        EXPECT_EQ(img.at(540, 185), rgb(192, 192, 192)) << "inset";
    }
}

// ---- console programs on the auxiliary library ------------------------------

TEST(Lumen02, TriangleOnNavy) {
    harness::RunResult r = RunLumen("lumen02", "snap a.png\nkey a\nsnap b.png\nkey esc\nsnap c.png\n");
    EXPECT_EQ(r.exit_code, 120);
    EXPECT_TRUE(r.never_ran(5)) << r.stderr_text;
    EXPECT_EQ(RunLumen("lumen02", "key esc\n").exit_code, 0);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    ASSERT_EQ(img.w, 600);
    ASSERT_EQ(img.h, 450);
    // 600 x 450 client: x = (px + 0.5) * 800 / 600 - 400, y = 300 - (py + 0.5) * 600 / 450
    uint32_t navy = img.at(10, 10);
    EXPECT_EQ(navy & 0xffff00u, 0u);
    EXPECT_NEAR(B(navy), 128, 1);
    EXPECT_EQ(img.at(300, 225), rgb(0, 255, 0)) << "triangle at the origin";
    EXPECT_EQ(img.at(300, 113), rgb(255, 0, 0)) << "outline apex (0, 150): row 112.5";
    EXPECT_EQ(r.snap("b.png").at(300, 225), rgb(0, 255, 0));
    EXPECT_FALSE(r.snap("c.png").ok()) << "Esc ends the program";
}

TEST(Lumen02, WindowThatCannotOpenEndsTheProgram) {
    for (const char* program : {"lumen02", "lumen05", "lumen11"}) {
        harness::RunResult r = RunLumen(program, "snap a.png\n", {{"LAYER_AUX_FAIL", "1"}});
        EXPECT_EQ(r.exit_code, 0) << program;
        EXPECT_FALSE(r.snap("a.png").ok()) << program;
        // auxQuit ends the program before the input script is read: a program
        // that went on into its loop would run the script, and its snapshot of
        // no window would be reported on standard error; nothing is drawn.
        EXPECT_EQ(r.stderr_text, "") << program;
        EXPECT_EQ(r.journal, "") << program;
    }
}

View AuxView(double xAngle, double yAngle, int w = 600, int h = 450) {
    return View{65, 1, 3, 40, 27 + xAngle, -19 + yAngle, 0, 0, w, h, h};
}

// The picture fills the window at whatever size it was last given: smaller
// than the first, larger, and smaller again after larger (the rendering
// context stays current through every resize).
TEST(AuxLibrary, ViewportFollowsTheWindowSize) {
    const struct {
        const char* resizes;
        int w, h;
    } cases[] = {
        {"resize 400 300\n", 400, 300},
        {"resize 800 600\n", 800, 600},
        {"resize 800 600\nresize 400 300\n", 400, 300},
        {"resize 300 500\nresize 700 360\n", 700, 360},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunLumen("lumen05", std::string(c.resizes) + "snap a.png\n");
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok()) << c.resizes;
        ASSERT_EQ(img.w, c.w) << c.resizes;
        EXPECT_GT(CheckFloor(img, AuxView(0, 0, c.w, c.h), kNone, kNone, 5.0, c.resizes, 1.0), 1);
        // lumen02 stretches x in [-400, 400] and y in [-300, 300] over the
        // window: pixel (px, py) is x = (px + 0.5) * 800 / w - 400,
        // y = 300 - (py + 0.5) * 600 / h.  The triangle covers the origin, the
        // outline's apex (0, 150) is on row h / 4 - 0.5, the corners are navy.
        harness::RunResult t = RunLumen("lumen02", std::string(c.resizes) + "snap a.png\n");
        harness::Image tri = t.snap("a.png");
        ASSERT_TRUE(tri.ok()) << c.resizes;
        ASSERT_EQ(tri.w, c.w) << c.resizes;
        EXPECT_EQ(tri.at(c.w / 2, c.h / 2), rgb(0, 255, 0)) << c.resizes << ": triangle at the origin";
        EXPECT_EQ(tri.at(c.w / 2, c.h / 4 + 1), rgb(255, 0, 0)) << c.resizes << ": outline at its apex";
        EXPECT_EQ(tri.at(c.w / 2, c.h / 4 - 20) & 0xffff00u, 0u) << c.resizes << ": navy above it";
        for (int corner = 0; corner < 4; corner++) {
            int x = (corner & 1) ? c.w - 1 : 0, y = (corner & 2) ? c.h - 1 : 0;
            EXPECT_EQ(tri.at(x, y), rgb(0, 0, 128)) << c.resizes << ": corner (" << x << ", " << y << ")";
        }
    }
}

// Resizing keeps memory flat: 500 resizes through 500 widths and 400 heights
// (the largest first) end with a peak within a few megabytes of 10.  In the
// sanitizer build freed memory is not held back for reuse checks here, so
// that the peak measures what the program keeps.
TEST(AuxLibrary, MemoryStaysFlatOverManyResizes) {
    auto script = [](int resizes) {
        std::string s = "resize 699 549\n";
        for (int i = 1; i < resizes; i++)
            s += "resize " + std::to_string(200 + i % 500) + " " + std::to_string(150 + i % 400) + "\n";
        return s + "snap a.png\n";
    };
    const char* asan = getenv("ASAN_OPTIONS");
    std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "quarantine_size_mb=0";
    for (const char* program : {"lumen05", "lumen02", "lumen11"}) {
        harness::RunResult few = harness::run_program(program, script(10), {{"ASAN_OPTIONS", options}});
        harness::RunResult many = harness::run_program(program, script(500), {{"ASAN_OPTIONS", options}});
        ASSERT_EQ(few.exit_code, 0) << program << few.stderr_text;
        ASSERT_EQ(many.exit_code, 0) << program << many.stderr_text;
        ASSERT_TRUE(many.snap("a.png").ok()) << program;
        EXPECT_LT(many.max_rss_kb - few.max_rss_kb, 6 * 1024)
            << program << ": peak " << few.max_rss_kb << " KB after 10 resizes, " << many.max_rss_kb << " KB after 500";
    }
}

int BluishPixels(const harness::Image& img) {
    int n = 0;
    for (int y = 100; y < 350; y++)
        for (int x = 150; x < 450; x++)
            if (B(img.at(x, y)) > R(img.at(x, y)) + 40 && G(img.at(x, y)) > R(img.at(x, y))) n++;
    return n;
}

int OrangeLinePixels(const harness::Image& img) {
    int n = 0;
    for (int y = 100; y < 350; y++)
        for (int x = 150; x < 450; x++) {
            uint32_t p = img.at(x, y);
            if (R(p) > G(p) + 20 && G(p) > B(p) + 20 && B(p) > 10) n++;   // orange, not the yellow axes
        }
    return n;
}

TEST(Lumen05, KeysAndDragTurnTheSurface) {
    struct { const char* script; double xAngle, yAngle; } cases[] = {
        {"", 0, 0},
        {"key right\nkey right\nkey right\nkey right\n", 0, 20},
        {"key up\nkey up\n", -10, 0},
        {"key left\nkey down\n", 5, -5},
        {"drag 300 200 310 204 3\n", 4, 10},
        // held 1000 ms: the press and repeats at 500, 533, ..., 995 ms, 17 key-downs
        {"hold right 1000\n", 0, 85},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunLumen("lumen05", std::string(c.script) + "snap a.png\n");
        EXPECT_EQ(r.exit_code, 0);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok()) << c.script;
        View v = AuxView(c.xAngle, c.yAngle);
        EXPECT_GT(CheckFloor(img, v, kNone, kNone, 5.0, c.script, 1.0), 1) << c.script;
        EXPECT_GT(BluishPixels(img), 1000) << "the surface, blue paling to white";
        EXPECT_LT(OrangeLinePixels(img), 50) << "filled, not a wireframe";
    }
}

TEST(Lumen05, WireframeWhileDragging) {
    harness::RunResult r = RunLumen("lumen05", "move 300 200\ndown\nmove 301 200\nsnap held.png\nup\nsnap after.png\n");
    harness::Image held = r.snap("held.png"), after = r.snap("after.png");
    ASSERT_TRUE(held.ok());
    ASSERT_TRUE(after.ok());
    EXPECT_GT(OrangeLinePixels(held), 500);
    EXPECT_LT(OrangeLinePixels(after), 50);
}

TEST(Lumen05, DragCanLeaveTheWindow) {
    // the mouse is captured while the button is held: a drag to x = -100
    // still counts, 400 pixels to the left: yAngle -400 = -40 + 360, the
    // same picture as yAngle -40
    harness::RunResult r = RunLumen("lumen05", "drag 300 200 -100 200 8\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_GT(CheckFloor(img, AuxView(0, -400), kNone, kNone, 5.0, "drag out", 1.0), 1);
}

TEST(Lumen11, IdleCallsTurnTheSurface) {
    struct { const char* script; double xAngle, yAngle; } cases[] = {
        {"ticks 40\n", 0, -20},
        {"key right\nticks 10\n", 0, 5},
        {"key space\nticks 30\n", 0, 0},
        {"key down\nticks 20\n", 10, 0},
        {"ticks 20\nkey space\nticks 20\n", 0, -10},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunLumen("lumen11", std::string(c.script) + "snap a.png\nkey space\n");
        EXPECT_EQ(r.exit_code, 0);
        harness::Image img = r.snap("a.png");
        ASSERT_TRUE(img.ok()) << c.script;
        EXPECT_GT(CheckFloor(img, AuxView(c.xAngle, c.yAngle), kNone, kNone, 5.0, c.script, 1.0), 1)
            << c.script;
        EXPECT_LE(MaxLiveContexts(r), 1);
    }
}

}  // namespace
