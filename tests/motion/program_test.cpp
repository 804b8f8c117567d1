// The motion programs run headless on input scripts; the pictures are checked
// at pixels whose places and colours are worked out from the scene's formulas:
//   xn(x) = trunc((x - xLeft)/(xRight - xLeft) * (nRight - nLeft)) + nLeft
//   ym(y) = trunc((y - yBottom)/(yTop - yBottom) * (mTop - mBottom)) + mBottom
//   arrow path TrajA(t) = (t - 8, 4 - (t - 8)^2/10), t = k * dtA after k ticks
#include <gtest/gtest.h>
#include <ctype.h>
#include <math.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"

using harness::rgb;

namespace {

const uint32_t Grey = rgb(128, 128, 128), Black = rgb(0, 0, 0), White = rgb(255, 255, 255);
const uint32_t Green = rgb(0, 200, 0), Cyan = rgb(0, 255, 255), Yellow = rgb(255, 255, 0);
const uint32_t Red = rgb(255, 0, 0), PlaneFill = rgb(0, 170, 170);
const char* const PromptLine =
    "text x=225 y=100 fg=e6e6dc bg=000000 mode=opaque \" P r e s s   a n y   k e y \"";

struct View {
    double xl, xr, yb, yt;
    int nl, nr, mt, mb;
    int X(double x) const { return (int)((x - xl) / (xr - xl) * (double)(nr - nl)) + nl; }
    int Y(double y) const { return (int)((y - yb) / (yt - yb) * (double)(mt - mb)) + mb; }
};
const View V1 = {-10, 10, -6, 6, 50, 550, 50, 350};   // glide01 to glide05
const View V6 = {-10, 10, -6, 6, 50, 650, 50, 400};   // glide06

struct Pix {
    int x, y;
};

// The arrow's anchor after k ticks: t grows by dt per tick, but x stops at 9
// (xRight - 1), where t steps back.
Pix ArrowAnchor(int k, double dt) {
    double t = 0, x = -8, tx = 0;
    for (int i = 0; i < k; i++) {
        t = t + dt;
        x = t - 8;
        if (!(9 > x)) {
            x = 9;
            t = t - dt;
        }
        tx = t;
    }
    double y = 4 - (tx - 8) * (tx - 8) / 10;
    if (k == 0) y = -2.4;
    return {V1.X(x), V1.Y(y)};
}

// The plane's path: u = t - 2.5, (2u - 5 - 4 sin u, 1 - 4 cos u).
std::pair<double, double> TrajP(double t) {
    double u = t - 2.5;
    return std::make_pair(2 * u - 5 - 4 * sin(u), 1 - 4 * cos(u));
}

harness::RunResult RunProg(const std::string& prog, const std::string& script) {
    harness::RunResult r = harness::run_program(prog, script, {}, "", 900);
    EXPECT_FALSE(r.timed_out) << prog;
    EXPECT_EQ(r.exit_code, 0) << prog << "\n" << r.stderr_text;
    return r;
}

std::string Hex(uint32_t c) {
    char b[16];
    snprintf(b, sizeof b, "%06x", c);
    return b;
}

// Some pixel within `r` of (x, y) has colour c.
bool Near(const harness::Image& img, int x, int y, uint32_t c, int r) {
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            int u = x + dx, v = y + dy;
            if (u >= 0 && v >= 0 && u < img.w && v < img.h && img.at(u, v) == c) return true;
        }
    return false;
}

#define EXPECT_PIXEL(img, x, y, c) \
    EXPECT_EQ(Hex((img).at((x), (y))), Hex(c)) << "at (" << (x) << ", " << (y) << ")"

// Test names from the cases: letters, digits and '_' only.
std::string Name(std::string s) {
    for (char& c : s)
        if (!isalnum((unsigned char)c)) c = '_';
    return s;
}
std::string ProgName(const ::testing::TestParamInfo<const char*>& i) { return Name(i.param); }

int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
}

// ---- the still picture after start ----
struct StartCase {
    const char* prog;
    int x, y;
    uint32_t colour;
    const char* what;
};

class StartPicture : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPicture, Pixel) {
    const StartCase& c = GetParam();
    harness::RunResult r = RunProg(c.prog, "snap start.png\n");
    harness::Image img = r.snap("start.png");
    ASSERT_TRUE(img.ok());
    EXPECT_PIXEL(img, c.x, c.y, c.colour) << c.prog << ": " << c.what;
}

std::vector<StartCase> StartCases() {
    std::vector<StartCase> v;
    for (const char* p : {"glide01", "glide02", "glide03", "glide04", "glide05"}) {
        v.push_back({p, 10, 10, Grey, "the class brush outside the viewport"});
        v.push_back({p, 60, 60, Black, "the black field"});
        v.push_back({p, 50, 150, White, "the frame's border on column 50"});
        // ellipse box (210, 70)-(390, 330): (250, 150) lies inside
        v.push_back({p, 250, 150, Green, "inside the ellipse"});
        v.push_back({p, 100, 200, Cyan, "the x axis on row ym(0) = 200"});
        v.push_back({p, 300, 60, Cyan, "the y axis on column xn(0) = 300"});
    }
    // the first arrow: (-8, -2.4) + 0.75 P; its bottom edge from (-7.25, -2.4)
    // to (-6.5, -2.4), pixels 118..137 on row 260
    for (const char* p : {"glide01", "glide02"}) {
        v.push_back({p, 128, 260, Yellow, "the arrow's outline"});
        v.push_back({p, 100, 242, Black, "inside the outline: model (0, 1) -> (-8, -1.65)"});
    }
    for (const char* p : {"glide03", "glide04", "glide05"}) {
        v.push_back({p, 100, 242, Red, "the filled arrow, model (0, 1) -> (-8, -1.65)"});
        v.push_back({p, 100, 279, Red, "the filled arrow, model (0, -1) -> (-8, -3.15)"});
    }
    // the plane at TrajP(0) = (-7.606, 4.205) -> (109, 95), 0.3 of its size
    v.push_back({"glide05", 109, 97, PlaneFill, "the plane at its start"});
    // glide06
    v.push_back({"glide06", 10, 10, Grey, "the class brush"});
    v.push_back({"glide06", 600, 60, rgb(200, 255, 255), "the sky at t = 0"});
    v.push_back({"glide06", 600, 390, rgb(0, 100, 230), "the sea at t = 0"});
    v.push_back({"glide06", 100, 300, rgb(0, 100, 230), "the sea over the black moon"});
    v.push_back({"glide06", 100, 225, Cyan, "the horizon on row (50 + 400)/2"});
    v.push_back({"glide06", 485, 94, Yellow, "the sun's disc at TrajS(0) = (4.5, 4.5)"});
    // sunlight: at world y = -0.5 the quadrilateral is centred on x = 4.19
    v.push_back({"glide06", 475, 240, Yellow, "the light path under the sun"});
    v.push_back({"glide06", 125, 109, White, "the cloud at TrajC(0) = (-7.5, 4)"});
    // the sail's centroid: anchor (4.5, -4.5) + 0.3 (2, 7) = (5.1, -2.4)
    v.push_back({"glide06", 503, 295, rgb(230, 230, 230), "the ship's sail"});
    v.push_back({"bareframe", 10, 10, Grey, "the grey class background"});
    v.push_back({"bareframe", 300, 200, Grey, "nothing drawn"});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Programs, StartPicture, ::testing::ValuesIn(StartCases()),
                         [](const ::testing::TestParamInfo<StartCase>& i) {
                             return Name(i.param.prog) + "_" + std::to_string(i.index);
                         });

class Prompt : public ::testing::TestWithParam<const char*> {};
TEST_P(Prompt, ShownOncePerPaint) {
    harness::RunResult r = RunProg(GetParam(), "wait 100\n");
    EXPECT_EQ(Count(r.journal_lines("text "), PromptLine), 1) << r.journal;
}
INSTANTIATE_TEST_SUITE_P(Motion, Prompt,
                         ::testing::Values("glide01", "glide02", "glide03", "glide04", "glide05", "glide06"),
                         ProgName);

// ---- the keyboard toggles the timer ----
struct KeyCase {
    const char* key;
    bool starts;
};
class KeyToggle : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyToggle, Glide04) {
    // glide04's first tick covers the prompt with the off-screen picture; at
    // (260, 108) that is the ellipse's green (dx = -40, dy = -92: inside).
    harness::RunResult r = RunProg("glide04", std::string("key ") + GetParam().key + "\nwait 1000\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    if (GetParam().starts) {
        EXPECT_PIXEL(img, 260, 108, Green) << GetParam().key;
        // 1000 ms of 50 ms periods: 20 ticks, t = 2: TrajA(2) = (-6, 0.4)
        Pix a = ArrowAnchor(20, 0.1);
        EXPECT_PIXEL(img, a.x, a.y, Red) << GetParam().key;
    } else {
        EXPECT_NE(img.at(260, 108), Green) << GetParam().key;
        EXPECT_PIXEL(img, 100, 242, Red) << GetParam().key;   // still at its start
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyToggle, ::testing::Values(
    KeyCase{"space", true}, KeyCase{"shift", true}, KeyCase{"left", true}, KeyCase{"down", true},
    KeyCase{"a", true}, KeyCase{"enter", true}, KeyCase{"f1", true}, KeyCase{"ctrl", true},
    KeyCase{"alt+f", false}, KeyCase{"alt+x", false}, KeyCase{"f10", false}, KeyCase{"alt", false}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return Name(i.param.key); });

TEST(Timer, SecondKeyStopsThirdGoesOn) {
    harness::RunResult r = RunProg("glide04",
                               "key space\nticks 10\nsnap ten.png\nkey space\nwait 2000\nsnap still.png\n"
                               "key space\nticks 10\nsnap twenty.png\n");
    harness::Image ten = r.snap("ten.png"), still = r.snap("still.png"), twenty = r.snap("twenty.png");
    ASSERT_TRUE(ten.ok() && still.ok() && twenty.ok());
    EXPECT_EQ(ten.px, still.px) << "the stopped picture changed";
    Pix a10 = ArrowAnchor(10, 0.1), a20 = ArrowAnchor(20, 0.1);
    EXPECT_PIXEL(still, a10.x, a10.y, Red);
    EXPECT_PIXEL(twenty, a20.x, a20.y, Red);
    EXPECT_NE(twenty.at(a10.x, a10.y), Red);
}

// A held key repeats after 500 ms, then every 33 ms: held 516 ms it gives two
// key-downs (0, 500: started, stopped), held 550 ms three (0, 500, 533: running).
struct HoldCase {
    int ms;
    bool running;
};
class HeldKey : public ::testing::TestWithParam<HoldCase> {};
TEST_P(HeldKey, TogglesAtTheRepeatRate) {
    std::ostringstream s;
    s << "hold space " << GetParam().ms << "\nsnap a.png\nwait 1000\nsnap b.png\n";
    harness::RunResult r = RunProg("glide04", s.str());
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_PIXEL(a, 260, 108, Green);   // it ran: the prompt is covered
    EXPECT_EQ(a.px != b.px, GetParam().running) << GetParam().ms << " ms";
}
INSTANTIATE_TEST_SUITE_P(Durations, HeldKey, ::testing::Values(HoldCase{516, false}, HoldCase{550, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& i) {
                             return "ms" + std::to_string(i.param.ms);
                         });

// ---- closing ----
struct CloseCase {
    const char* prog;
    const char* script;
};
class Close : public ::testing::TestWithParam<CloseCase> {};
TEST_P(Close, ExitCodeZero) { RunProg(GetParam().prog, GetParam().script); }
INSTANTIATE_TEST_SUITE_P(States, Close, ::testing::Values(
    CloseCase{"bareframe", "close\n"}, CloseCase{"bareframe", ""},
    CloseCase{"bareframe", "key space\nclick 100 100\nwait 200\nclose\n"},
    CloseCase{"glide01", "close\n"}, CloseCase{"glide01", "key space\nticks 5\nclose\n"},
    CloseCase{"glide06", "close\n"}, CloseCase{"glide06", "key space\nticks 5\nclose\n"},
    CloseCase{"glide03", "key space\nticks 3\nkey space\nclose\n"}),
    [](const ::testing::TestParamInfo<CloseCase>& i) {
        return Name(i.param.prog) + "_" + std::to_string(i.index);
    });

// The window each program makes, as the layer records it: class name and
// style, window style (WS_OVERLAPPEDWINDOW = 0xcf0000), the default client
// area, and the exact title, trailing blanks included.
struct WindowCase {
    const char* prog;
    const char* line;
};
class MadeWindow : public ::testing::TestWithParam<WindowCase> {};
TEST_P(MadeWindow, ClassStyleAndTitle) {
    harness::RunResult r = RunProg(GetParam().prog, "");
    std::vector<std::string> lines = r.journal_lines("window ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], GetParam().line);
}
INSTANTIATE_TEST_SUITE_P(Motion, MadeWindow, ::testing::Values(
    WindowCase{"bareframe", "window class=\"Class\" classstyle=0x0 style=0xcf0000 client=720x520 title=\"Hello   API Windows\""},
    WindowCase{"glide01", "window class=\"Movement\" classstyle=0x3 style=0xcf0000 client=720x520 "
                          "title=\"Drumlin  Move, dont remove old figure \""},
    WindowCase{"glide06", "window class=\"Movement\" classstyle=0x3 style=0xcf0000 client=720x520 "
                          "title=\"Drumlin  Move, drawing in memory    Sea   and   Ship\""}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return Name(i.param.prog); });

// ---- the four ways with the old arrow ----
// The arrow after k ticks (k < 171, before the clamp): anchor TrajA(t), t the
// sum of k steps of 0.1, turned by k * 3.14/70, scaled by 0.75 * 0.995^k; a
// model point (mx, my) lies at anchor + s R (mx, my).
Pix ArrowPoint(int k, double mx, double my) {
    double t = 0;
    for (int i = 0; i < k; i++) t = t + 0.1;
    double s = 0.75 * pow(0.995, k), fi = k * (3.14 / 70);
    double x = (t - 8) + s * (mx * cos(fi) - my * sin(fi));
    double y = (4 - (t - 8) * (t - 8) / 10) + s * (mx * sin(fi) + my * cos(fi));
    return {V1.X(x), V1.Y(y)};
}
Pix ArrowTip(int k) { return ArrowPoint(k, 0, 2); }

TEST(Glide01, EveryArrowStays) {
    harness::RunResult r = RunProg("glide01", "key space\nticks 100\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_PIXEL(img, 128, 260, Yellow);   // the first arrow's bottom edge
    for (int k : {10, 30, 60, 100}) {
        Pix tip = ArrowTip(k);
        EXPECT_TRUE(Near(img, tip.x, tip.y, Yellow, 1)) << "tip of arrow " << k;
    }
}

TEST(Glide02, OldArrowsDrawnBlack) {
    harness::RunResult r = RunProg("glide02", "key space\nticks 100\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_NE(img.at(128, 260), Yellow);
    for (int k : {10, 30, 60}) {
        Pix tip = ArrowTip(k);
        EXPECT_FALSE(Near(img, tip.x, tip.y, Yellow, 1)) << "arrow " << k << " left yellow";
    }
    Pix tip = ArrowTip(100);
    EXPECT_TRUE(Near(img, tip.x, tip.y, Yellow, 1));
    // where the old arrows crossed the ellipse, black marks remain on the green:
    // arrows 40 to 85 stand over it (x = -4 .. 0.5, y = 4 - x^2/10 = 2.4 .. 4),
    // reaching some 27 pixels below the path; rows from 120 on lie below the prompt
    int black = 0;
    for (int y = 120; y < 170; y++)
        for (int x = 220; x < 330; x++) {
            double dx = (x - 300) / 85.0, dy = (y - 200) / 125.0;
            if (dx * dx + dy * dy < 1 && img.at(x, y) == Black) black++;
        }
    EXPECT_GT(black, 20);
}

// Pixels outside the boxes around two places differ nowhere.
void ExpectSameOutside(const harness::Image& a, const harness::Image& b, std::vector<Pix> around, int r) {
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    int diff = 0;
    for (int y = 0; y < a.h; y++)
        for (int x = 0; x < a.w; x++) {
            bool skip = false;
            for (Pix p : around) skip = skip || (abs(x - p.x) <= r && abs(y - p.y) <= r);
            if (!skip && a.at(x, y) != b.at(x, y)) diff++;
        }
    EXPECT_EQ(diff, 0);
}

TEST(Glide03, XorRestoresThePicture) {
    // after 100 ticks only the current arrow differs from the start picture
    // (and the start arrow, which the first tick erased); an arrow reaches at
    // most 0.75 * sqrt(5) world units = 42 pixels from its anchor
    harness::RunResult r = RunProg("glide03", "snap start.png\nkey space\nticks 100\nsnap a.png\n");
    harness::Image start = r.snap("start.png"), img = r.snap("a.png");
    ASSERT_TRUE(start.ok() && img.ok());
    ExpectSameOutside(start, img, {ArrowAnchor(0, 0.1), ArrowAnchor(100, 0.1)}, 45);
    // inside the arrow, model (0, 1) and (0, -1), the red brush XOR the picture
    // under it: over the ellipse and the prompt, t = 10: (2, 3.6)
    for (Pix p : {ArrowPoint(100, 0, 1), ArrowPoint(100, 0, -1)})
        EXPECT_PIXEL(img, p.x, p.y, start.at(p.x, p.y) ^ Red);
    EXPECT_PIXEL(img, 100, 242, Black);   // the start arrow is gone
}

struct ArrowCase {
    const char* prog;
    int ticks;
    int dx, dy;   // probe offset from the anchor
    uint32_t colour;
    const char* what;
};
class ArrowAt : public ::testing::TestWithParam<ArrowCase> {};
TEST_P(ArrowAt, Tick) {
    const ArrowCase& c = GetParam();
    std::ostringstream s;
    s << "key space\nticks " << c.ticks << "\nsnap a.png\n";
    harness::RunResult r = RunProg(c.prog, s.str());
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    double dt = std::string(c.prog) == "glide05" ? 0.04 : 0.1;
    Pix a = ArrowAnchor(c.ticks, dt);
    EXPECT_PIXEL(img, a.x + c.dx, a.y + c.dy, c.colour) << c.prog << " tick " << c.ticks << ": " << c.what;
}
INSTANTIATE_TEST_SUITE_P(Ticks, ArrowAt, ::testing::Values(
    ArrowCase{"glide03", 20, 0, 0, Red, "over the black field, TrajA(2) = (-6, 0.4)"},
    // tick 171: x would reach 9; held at (9, TrajA(16.99999999999997).y = -4.1) -> (525, 303)
    ArrowCase{"glide03", 171, 0, 0, Red, "held at the right edge"},
    ArrowCase{"glide04", 171, 0, 0, Red, "held at the right edge"},
    ArrowCase{"glide04", 300, 0, 0, Red, "still held, turning on the spot"},
    // TrajA(8) = (0, 4) -> (300, 100): on the y axis, inside the ellipse
    ArrowCase{"glide04", 80, 0, 0, Red, "the arrow over the axis"},
    ArrowCase{"glide04", 80, 3, 0, Red, "the arrow over the ellipse"},
    // glide05: dtA 0.04, so TrajA(8) on tick 200; Land covers the arrow
    ArrowCase{"glide05", 200, 0, 0, Cyan, "the y axis over the arrow"},
    ArrowCase{"glide05", 200, 3, 0, Green, "the ellipse over the arrow"},
    // TrajA(4) = (-4, 2.4), over the black field; the yellow trace ends on the
    // anchor, so the probe is the model point (0, 1): scale 0.75 * 0.997^100 =
    // 0.555, turned by 100 * 3.14/70 = 4.486: world (+0.541, -0.122), about 13
    // pixels right and 3 down, some 14 pixels inside the outline
    ArrowCase{"glide05", 100, 13, 3, Red, "TrajA(4) = (-4, 2.4): over the black field"}),
    [](const ::testing::TestParamInfo<ArrowCase>& i) {
        return Name(i.param.prog) + "_tick" + std::to_string(i.param.ticks) + "_" + std::to_string(i.index);
    });

TEST(Glide05, TracesAndPlane) {
    harness::RunResult r = RunProg("glide05", "key space\nticks 100\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    // the arrow's yellow trace from TrajA(0) = (-8, -2.4) -> (100, 260)
    EXPECT_PIXEL(img, 100, 260, Yellow);
    // the plane's white trace: vertices TrajP(j dtP) for the shrunken step
    // dtP = 0.11 * 0.99^100 while j dtP < tP, tP the sum of the first 100 steps
    double tP = 0, dtP = 0.11;
    for (int i = 0; i < 100; i++) {
        tP += dtP;
        dtP *= 0.99;
    }
    int checked = 0;
    double t = 0;
    do {
        auto p = TrajP(t);
        EXPECT_PIXEL(img, V1.X(p.first), V1.Y(p.second), White) << "trace vertex t=" << t;
        checked++;
        t += dtP;
    } while (t < tP);
    EXPECT_GT(checked, 150);   // tP/dtP = 6.97/0.0403, about 173 segments
    // the plane near its anchor TrajP(tP)
    auto p = TrajP(tP);
    EXPECT_TRUE(Near(img, V1.X(p.first), V1.Y(p.second), PlaneFill, 4));
}

TEST(Glide05, PlaneTurnsToItsHeading) {
    // tick 1: the plane moves from TrajP(0) to TrajP(0.11) and turns to the
    // heading of that step, atan2 of its rise over its run, about -0.469; its
    // nose, model (6, 0) at 0.3 * 0.997 of the size, lies 1.7946 world units
    // ahead of the anchor along the heading, on the plane's blue border
    harness::RunResult r = RunProg("glide05", "key space\nticks 1\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    auto p0 = TrajP(0), p1 = TrajP(0.11);
    double fi = atan2(p1.second - p0.second, p1.first - p0.first);
    EXPECT_NEAR(fi, -0.469, 1e-3);
    double len = 6 * 0.3 * 0.997;
    int nx = V1.X(p1.first + len * cos(fi)), ny = V1.Y(p1.second + len * sin(fi));
    EXPECT_TRUE(Near(img, nx, ny, rgb(0, 0, 200), 1)) << "nose at (" << nx << ", " << ny << ")";
    int ux = V1.X(p1.first + len), uy = V1.Y(p1.second);   // where an unturned nose would be
    EXPECT_FALSE(Near(img, ux, uy, rgb(0, 0, 200), 1));
}

TEST(Glide05, PlaneOverTheEllipse) {
    // tick 66: tP = 11 (1 - 0.99^66) = 5.333, TrajP = (-0.547, 4.81) -> (286, 80),
    // inside the ellipse; the plane is drawn over it
    harness::RunResult r = RunProg("glide05", "key space\nticks 66\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_TRUE(Near(img, 286, 80, PlaneFill, 4));
}

TEST(Glide05, LongTraceStaysExactAndEnds) {
    // After 600 ticks dtP = 0.11 * 0.99^600 = 0.00026 is finer than tP/4096: the
    // trace is drawn with the step tP/4096, each vertex on the path.
    harness::RunResult r = RunProg("glide05", "key space\nticks 600\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    double tP = 0, dtP = 0.11;
    for (int i = 0; i < 600; i++) {
        tP += dtP;
        dtP *= 0.99;
    }
    double step = tP / 4096;
    ASSERT_GT(step, dtP);
    for (int j = 0; j < 4096; j += 97) {
        double t = j * step, u = t - 2.5;
        int x = V1.X(2 * u - 5 - 4 * sin(u)), y = V1.Y(1 - 4 * cos(u));
        EXPECT_TRUE(Near(img, x, y, White, 1)) << "t=" << t;
    }
}

TEST(Glide05, TraceEndsAfterTheStepVanishes) {
    // After 4000 ticks dtP = 0.11 * 0.99^4000, about 4e-19, is far below the
    // spacing of doubles near tP = 11 (2e-15): t + dtP == t, so a trace drawn
    // with dtP itself would never end.  Drawn with tP/4096 it ends, on the path.
    harness::RunResult r = RunProg("glide05", "key space\nticks 4000\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    double tP = 0, dtP = 0.11;
    for (int i = 0; i < 4000; i++) {
        tP += dtP;
        dtP *= 0.99;
    }
    ASSERT_EQ(tP + dtP, tP);
    double u = tP / 2 - 2.5;   // halfway along the trace
    EXPECT_TRUE(Near(img, V1.X(2 * u - 5 - 4 * sin(u)), V1.Y(1 - 4 * cos(u)), White, 1));
}

// ---- the sunset ----
struct SunsetState {
    double tS = 0, dtS = 0.23, tM = 0, dtM = 0.2, tC = 0, tB = 0, dtB = 0.04;
    void Tick() {
        tS += dtS; dtS *= 0.9905;
        tM += dtM; dtM *= 0.997;
        tC += 0.035;
        tB += dtB; dtB *= 0.9913;
    }
};

uint32_t SkyAt(double t) {
    // (200 e^(-0.004 t^2), 255 e^(-0.01 t^2), 255 e^(-0.01 t^2))
    return rgb((int)(200 * exp(-0.004 * t * t)), (int)(255 * exp(-0.01 * t * t)), (int)(255 * exp(-0.01 * t * t)));
}
uint32_t SeaAt(double t) { return rgb(0, (int)(100 / (0.1 * t + 1)), (int)(230 / (0.1 * t + 1))); }

TEST(Glide06, FirstTickCoversThePrompt) {
    harness::RunResult r = RunProg("glide06", "key space\nticks 1\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_PIXEL(img, 260, 108, SkyAt(0.23));
    EXPECT_PIXEL(img, 600, 390, SeaAt(0.23));
    EXPECT_PIXEL(img, 10, 10, Grey);
}

std::vector<Pix> Stars() {
    // the platform's generator: s = 214013 s + 2531011 mod 2^32 from s = 1,
    // each value bits 16..30; x = r1/32767 * 20 - 10, y = r2/32767 * 6
    std::vector<Pix> v;
    uint32_t s = 1;
    auto next = [&s] {
        s = 214013u * s + 2531011u;
        return (int)((s >> 16) & 0x7fff);
    };
    for (int k = 0; k < 50; k++) {
        double x = next() / 32767.0 * 20 - 10;
        double y = next() / 32767.0 * 6;
        v.push_back({V6.X(x), V6.Y(y)});
    }
    return v;
}

TEST(Glide06, StarsComeOutWithTheMoon) {
    // the moon TrajM(tM) = (-6.5, 0.1 tM - 3) passes y = -1 on tick 119: no
    // stars on tick 118, stars on tick 300 in grey 255 (1 - e^(-0.001 tM^2))
    harness::RunResult r = RunProg("glide06", "key space\nticks 118\nsnap a.png\nticks 182\nsnap b.png\n");
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    SunsetState st;
    for (int i = 0; i < 118; i++) st.Tick();
    EXPECT_LT(0.1 * st.tM - 3, -1);
    uint32_t skyA = SkyAt(st.tS);
    for (int i = 118; i < 300; i++) st.Tick();
    double g = 255 * (1 - exp(-0.001 * st.tM * st.tM));
    uint32_t star = rgb((int)g, (int)g, (int)g);
    std::vector<Pix> stars = Stars();
    EXPECT_EQ(stars[0].x, 50);
    EXPECT_EQ(stars[0].y, 127);
    // stars away from the frame, the sun's rays (below y = 1.5), the moon
    // (x = -6.5) and the cloud (x0 - 2 .. x0 + 2, x0 = tC - 7.5, on both ticks)
    double xC300 = st.tC - 7.5, xC118 = 118 * 0.035 - 7.5;
    int shown = 0;
    for (Pix p : stars) {
        if (p.x < 55 || p.x > 645 || p.y < 55 || p.y > V6.Y(1.5)) continue;
        if (p.x >= V6.X(xC300 - 2.2) && p.x <= V6.X(xC300 + 2.2)) continue;
        if (p.x >= V6.X(xC118 - 2.2) && p.x <= V6.X(xC118 + 2.2)) continue;
        if (p.x <= V6.X(-5.3)) continue;
        EXPECT_PIXEL(b, p.x, p.y, star) << "star";
        EXPECT_PIXEL(a, p.x, p.y, skyA) << "no star yet";
        shown++;
    }
    EXPECT_GE(shown, 3);
}

// A sky pixel on row y, right of the cloud's path so far, with no star near.
Pix StarFree(int y) {
    std::vector<Pix> stars = Stars();
    for (int x = 640; x > 400; x--) {
        bool clear = true;
        for (Pix p : stars) clear = clear && (abs(p.x - x) > 3 || abs(p.y - y) > 3);
        if (clear) return {x, y};
    }
    return {0, 0};
}

TEST(Glide06, SunSetsLightPathEnds) {
    // from tick 142 the sun's centre is below y = -1: no light path; the water
    // under the old path has the sea's colour
    harness::RunResult r = RunProg("glide06", "key space\nticks 200\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    SunsetState st;
    for (int i = 0; i < 200; i++) st.Tick();
    EXPECT_PIXEL(img, 475, 240, SeaAt(st.tS));
    Pix sky = StarFree(60);
    EXPECT_PIXEL(img, sky.x, sky.y, SkyAt(st.tS));
}

TEST(Glide06, SetSunsUpperRayComesBack) {
    // The sun goes on widening by 1.01 and growing by 1.001 a tick after it has
    // set: its upper ray, model (0, 6) at 0.2 * 1.001^n above the centre, first
    // reaches above the horizon about tick 1037, a yellow line at x = xS.
    harness::RunResult r = RunProg("glide06", "key space\nticks 1000\nsnap a.png\nticks 100\nsnap b.png\n");
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    double tS = 0, dtS = 0.23, sy = 0.2;
    double xS1000 = 0, top1000 = 0;
    for (int n = 1; n <= 1100; n++) {
        tS += dtS;
        dtS *= 0.9905;
        sy *= 1.001;
        if (n == 1000) {
            xS1000 = 4.5 - 4.5 * sin(0.1 * tS);
            top1000 = 4.5 * cos(0.1 * tS) + 6 * sy;
        }
    }
    double xS = 4.5 - 4.5 * sin(0.1 * tS), top = 4.5 * cos(0.1 * tS) + 6 * sy;
    EXPECT_LT(top1000, 0);
    EXPECT_GT(top, 0.1);
    EXPECT_FALSE(Near(a, V6.X(xS1000), V6.Y(0.1), Yellow, 1));
    EXPECT_TRUE(Near(b, V6.X(xS), V6.Y(0.1), Yellow, 1));
}

TEST(Glide06, WakeFollowsTheShip) {
    // the wake: vertices TrajB(j dtB) = (4.5 - t, t - 4.5), pen (255, 255, 200)
    harness::RunResult r = RunProg("glide06", "key space\nticks 100\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    SunsetState st;
    for (int i = 0; i < 100; i++) st.Tick();
    for (double t = 0; t < st.tB - 0.8; t += 10 * st.dtB)   // away from the ship
        EXPECT_TRUE(Near(img, V6.X(4.5 - t), V6.Y(t - 4.5), rgb(255, 255, 200), 1)) << "t=" << t;
}

TEST(Glide06, LongRunEnds) {
    // 2000 ticks: the wake's step shrinks to 0.04 * 0.9913^2000, 1e-9, and is
    // drawn with tB/4096; the sun is scaled by 1.01^2000 sideways, so its
    // pixels leave the int range and saturate.
    harness::RunResult r = RunProg("glide06", "key space\nticks 2000\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    SunsetState st;
    for (int i = 0; i < 2000; i++) st.Tick();
    EXPECT_PIXEL(img, 600, 390, SeaAt(st.tS));
    double t = st.tB / 2;
    EXPECT_TRUE(Near(img, V6.X(4.5 - t), V6.Y(t - 4.5), rgb(255, 255, 200), 1));
}

// ---- repaints restart the motion ----
struct RestartCase {
    const char* prog;
    const char* action;
};
class Restart : public ::testing::TestWithParam<RestartCase> {};
TEST_P(Restart, ArrowBackAtStart) {
    // after the repaint one tick: the arrow at TrajA(0.1) = (-7.9, -2.241) -> (102, 257)
    std::string script = std::string("key space\nticks 100\n") + GetParam().action + "\nticks 1\nsnap a.png\n";
    harness::RunResult r = RunProg(GetParam().prog, script);
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    Pix a = ArrowAnchor(1, 0.1);
    EXPECT_EQ(a.x, 102);
    EXPECT_EQ(a.y, 257);
    EXPECT_PIXEL(img, a.x, a.y, Red);
    Pix old = ArrowAnchor(100, 0.1);
    EXPECT_NE(img.at(old.x, old.y), Red);
}
INSTANTIATE_TEST_SUITE_P(Actions, Restart, ::testing::Values(
    RestartCase{"glide04", "uncover 0 0 20 20"}, RestartCase{"glide04", "resize 700 500"},
    RestartCase{"glide04", "resize 560 360"}, RestartCase{"glide04", "minimize\nrestore"}),
    [](const ::testing::TestParamInfo<RestartCase>& i) { return Name(i.param.action); });

TEST(Glide03, PartialRepaintLeavesAStaleArrow) {
    // the repaint of a part holding the start arrow restarts the motion; the
    // next tick erases only the restarted arrow, so the arrow of tick 100 stays
    harness::RunResult r = RunProg("glide03", "snap start.png\nkey space\nticks 100\n"
                                          "uncover 50 200 120 110\nticks 5\nsnap a.png\n");
    harness::Image start = r.snap("start.png"), img = r.snap("a.png");
    ASSERT_TRUE(start.ok() && img.ok());
    for (Pix p : {ArrowPoint(100, 0, 1), ArrowPoint(100, 0, -1)})
        EXPECT_PIXEL(img, p.x, p.y, start.at(p.x, p.y) ^ Red) << "the stale arrow";
    for (Pix p : {ArrowPoint(5, 0, 1), ArrowPoint(5, 0, -1)}) EXPECT_PIXEL(img, p.x, p.y, Red);
}

TEST(Glide06, RepaintPutsTheSunBack) {
    // one tick after the repaint: the sun at TrajS(0.23) = (4.397, 4.499) -> (481, 94)
    harness::RunResult r = RunProg("glide06", "key space\nticks 150\nuncover 0 0 20 20\nticks 1\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_PIXEL(img, V6.X(4.5 - 4.5 * sin(0.023)), V6.Y(4.5 * cos(0.023)), Yellow);
    EXPECT_PIXEL(img, 260, 108, SkyAt(0.23));
}

TEST(Resize, StoppedProgramRepaintsAndStaysStill) {
    harness::RunResult r = RunProg("glide04", "resize 800 600\nwait 1000\nsnap a.png\n");
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w, 800);
    EXPECT_EQ(img.h, 600);
    EXPECT_PIXEL(img, 700, 500, Grey);
    EXPECT_PIXEL(img, 100, 242, Red);
    EXPECT_EQ(Count(r.journal_lines("text "), PromptLine), 2);
}

// ---- no GDI object is lost ----
class Objects : public ::testing::TestWithParam<const char*> {};
TEST_P(Objects, FlatOverAThousandTicks) {
    harness::RunResult r = RunProg(GetParam(), "key space\nticks 10\nticks 990\n");
    std::vector<std::string> lines = r.journal_lines("objects ");
    ASSERT_GE(lines.size(), 2u) << GetParam();
    // the counts after the first paint and after every tick are the same
    for (size_t i = 1; i < lines.size(); i++) EXPECT_EQ(lines[i], lines[0]) << GetParam() << " #" << i;
}
INSTANTIATE_TEST_SUITE_P(Motion, Objects,
                         ::testing::Values("glide01", "glide02", "glide03", "glide04", "glide05", "glide06"),
                         ProgName);


// ---- regression guards: whole pictures as they were when last checked ----
// MOTION_GOLDEN_UPDATE=1 writes the new pictures over the stored ones.
struct GoldenCase {
    const char* prog;
    const char* script;
    const char* file;   // in tests/motion/golden/
};
class Golden : public ::testing::TestWithParam<GoldenCase> {};
TEST_P(Golden, SameAsStored) {
    const GoldenCase& c = GetParam();
    harness::RunResult r = RunProg(c.prog, std::string(c.script) + "snap golden.png\n");
    std::string stored = harness::source_dir() + "/tests/motion/golden/" + c.file;
    if (getenv("MOTION_GOLDEN_UPDATE")) {
        std::ifstream in(r.out_dir + "/golden.png", std::ios::binary);
        std::ofstream(stored, std::ios::binary) << in.rdbuf();
    }
    harness::Image want = harness::load_png(stored), got = r.snap("golden.png");
    ASSERT_TRUE(want.ok()) << stored;
    ASSERT_TRUE(got.ok());
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    int diff = 0, fx = -1, fy = -1;
    for (int y = 0; y < got.h; y++)
        for (int x = 0; x < got.w; x++)
            if (got.at(x, y) != want.at(x, y) && diff++ == 0) fx = x, fy = y;
    EXPECT_EQ(diff, 0) << "first at (" << fx << ", " << fy << "); the new picture: " << r.out_dir
                       << "/golden.png";
}
INSTANTIATE_TEST_SUITE_P(Pictures, Golden, ::testing::Values(
    GoldenCase{"glide03", "key space\nticks 100\n", "glide03_tick100.png"},
    GoldenCase{"glide05", "key space\nticks 150\n", "glide05_tick150.png"},
    GoldenCase{"glide06", "key space\nticks 300\n", "glide06_tick300.png"}),
    [](const ::testing::TestParamInfo<GoldenCase>& i) { return Name(i.param.prog); });

}  // namespace
