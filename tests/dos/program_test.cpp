// The ten DOS programs run headless on input scripts.  A script starts when a
// program first looks at its input, which is after its start delay; `ticks N`
// then lets N calls of delay pass (glide08dos, which has no delay, waits 1 ms
// in each keyboard look instead, so there a tick is a frame).  A one-page
// program shows a frame before its delay; a two-page program shows it after
// its delay, so after `ticks k` the frame k - 1 is shown (frame 0: the start
// picture).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>
#include <string>
#include <thread>

#include "bmpfixture.h"
#include "harness.h"

namespace {

using harness::rgb;

// The default palette's colour of an index, from the register bits: 0, 1, 2
// give 2/3 of blue, green, red, 3, 4, 5 another 1/3 (6-bit 42 and 21).
uint32_t Default(int index) {
    static const int reg[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    int r = reg[index];
    int b6 = (r & 1 ? 42 : 0) + (r & 8 ? 21 : 0), g6 = (r & 2 ? 42 : 0) + (r & 16 ? 21 : 0);
    int r6 = (r & 4 ? 42 : 0) + (r & 32 ? 21 : 0);
    return rgb(dostest::Shown(r6), dostest::Shown(g6), dostest::Shown(b6));
}
const uint32_t White = rgb(255, 255, 255);

struct Prog {
    const char* name;
    int L, T, R, B;          // the pseudo-window
    int creditColour, titleColour, titleX;
    const char* title;
    bool twoPage;
    bool motion;
};

const Prog kProgs[] = {
    {"glide01dos", 63, 47, 575, 407, 12, 15, 150, "Move, dont remove old figure", false, true},
    {"glide02dos", 63, 47, 575, 407, 12, 15, 100, "Move, remove old figure by background color drawing", false, true},
    {"glide03dos", 63, 47, 575, 407, 12, 15, 100, "Move, remove old figure by XOR mode", false, true},
    {"glide04dos", 63, 34, 575, 296, 12, 15, 100, "Move, drawing in video display page", true, true},
    {"glide05dos", 63, 34, 575, 296, 12, 15, 120, "Move, drawing in video display page", true, true},
    {"glide06dos", 63, 34, 575, 296, 11, 4, 105, "Move, drawing in video display page  Sea and Ship", true, true},
    {"glide07dos", 0, 0, 639, 479, 12, 14, 150, "Picture from bmp-file", false, true},
    {"glide08dos", 0, 0, 639, 349, 12, 15, 120, "Picture from bmp-file. Move Plain", true, true},
    {"glide09dos", 0, 0, 639, 349, 12, 15, 120, "Picture from bmp-file. Move Wagon", true, true},
    {"plotdos", 50, 100, 530, 430, 12, 15, 150, "Graphics to DOS", false, false},
};

void PrintTo(const Prog& p, std::ostream* os) { *os << p.name; }

class EachProgram : public ::testing::TestWithParam<Prog> {};
class EachMotionProgram : public ::testing::TestWithParam<Prog> {};
class EachTwoPageProgram : public ::testing::TestWithParam<Prog> {};

std::string Name(const ::testing::TestParamInfo<Prog>& i) { return i.param.name; }

std::vector<Prog> Select(bool twoPageOnly) {
    std::vector<Prog> v;
    for (const Prog& p : kProgs)
        if (p.motion && (!twoPageOnly || p.twoPage)) v.push_back(p);
    return v;
}

bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

TEST_P(EachProgram, MissingDriverFileGivesTheMessageAndCode1) {
    std::string empty = harness::temp_dir("nodriver");
    auto r = harness::run_program(GetParam().name, "", {{"LAYER_DOS_C", empty}});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.stdout_text, "\nGraphics error: Device driver file not found (EGAVGA.BGI)\n");
    EXPECT_TRUE(r.journal_lines("bgi text").empty());
}

// The program's code is 0; with lines after the Esc, they are told as never
// run (it ended on Esc, not at the script's end) and the run fails.
TEST_P(EachProgram, EscEndsWithCode0) {
    auto r = harness::run_program(GetParam().name, "ticks 3\nkey esc\n");
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.journal_lines("bgi closegraph").size(), 1u);
    r = harness::run_program(GetParam().name, "ticks 3\nkey esc\nwait 100000\nsnap late.png\n");
    EXPECT_EQ(r.exit_code, 120);
    EXPECT_TRUE(r.never_ran(4)) << r.stderr_text;
    EXPECT_FALSE(Exists(r.out_dir + "/late.png"));
}

// The line after a key runs only once the program has taken the key: a
// picture named right after the Esc is never taken, nor is the one after a
// close.
TEST_P(EachProgram, TheNextLineWaitsUntilTheKeyIsTaken) {
    for (const char* end : {"key esc", "close"}) {
        auto r = harness::run_program(GetParam().name, std::string("ticks 3\n") + end + "\nsnap late.png\n");
        EXPECT_EQ(r.exit_code, 120) << end;
        EXPECT_TRUE(r.never_ran(3)) << end << "\n" << r.stderr_text;
        EXPECT_FALSE(Exists(r.out_dir + "/late.png")) << end;
    }
}

TEST_P(EachProgram, ClosingTheWindowEndsAsEscDoes) {
    auto r = harness::run_program(GetParam().name, "ticks 3\nclose\n");
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    r = harness::run_program(GetParam().name, "ticks 3\nclose\nwait 100000\nsnap late.png\n");
    EXPECT_EQ(r.exit_code, 120);
    EXPECT_TRUE(r.never_ran(4)) << r.stderr_text;
    EXPECT_FALSE(Exists(r.out_dir + "/late.png"));
}

TEST_P(EachProgram, PseudoWindowAndCaptions) {
    const Prog& p = GetParam();
    auto r = harness::run_program(p.name, "snap s0.png\nkey esc\n");
    harness::Image s = r.snap("s0.png");
    ASSERT_TRUE(s.ok());
    // glide06dos's panel is drawn in entry 1, which the sea has set to
    // (0, 25 / (1 + 0.1 t), 58 / (1 + 0.1 t)) at t = 0.
    uint32_t panel = std::string(p.name) == "glide06dos" ? rgb(0, dostest::Shown(25), dostest::Shown(58)) : Default(3);
    int midY = (p.T + p.B) / 2, midX = (p.L + p.R) / 2;
    EXPECT_EQ(s.at(p.L, p.T), panel);
    EXPECT_EQ(s.at(p.L + 1, midY), panel);
    EXPECT_EQ(s.at(p.L + 3, midY), White);       // the frame, 1 pixel
    EXPECT_EQ(s.at(p.L + 4, midY), panel);
    EXPECT_EQ(s.at(p.R - 3, midY), White);
    EXPECT_EQ(s.at(p.R - 2, midY), panel);
    EXPECT_EQ(s.at(midX, p.T + 17), White);
    EXPECT_EQ(s.at(midX, p.T + 16), panel);
    EXPECT_EQ(s.at(midX, p.B - 3), White);
    EXPECT_EQ(s.at(p.R, p.B), panel);
    if (p.R < 639) {
        EXPECT_EQ(s.at(p.R + 1, p.B + 1), Default(0));
    }
    if (!p.motion) {
        EXPECT_EQ(s.at(p.L + 6, p.T + 20), Default(7));   // plotdos's inner area
    }
    auto texts = r.journal_lines("bgi text");
    ASSERT_GE(texts.size(), 2u);
    char want[256];
    std::snprintf(want, sizeof want, "bgi text x=%d y=%d ax=%d ay=%d color=%d \"Drumlin\"", p.L + 5, p.T + 7, p.L + 5,
                  p.T + 7, p.creditColour);
    EXPECT_EQ(texts[0], want);
    std::snprintf(want, sizeof want, "bgi text x=%d y=%d ax=%d ay=%d color=%d \"%s\"", p.L + p.titleX, p.T + 7,
                  p.L + p.titleX, p.T + 7, p.titleColour, p.title);
    EXPECT_EQ(texts[1], want);
}

// A key other than Esc pauses (Ctrl+[ too: character 27, scan code 0x1A); the
// picture stands still until the next key, then the motion goes on.
TEST_P(EachMotionProgram, PauseAndResume) {
    const Prog& p = GetParam();
    for (const char* key : {"p", "ctrl+["}) {
        std::string script = std::string("ticks 3\nkey ") + key +
                             "\nticks 3\nsnap b.png\nwait 300\nsnap c.png\nkey x\nticks 4\nsnap d.png\n"
                             "key esc\nwait 100000\nsnap late.png\n";
        auto r = harness::run_program(p.name, script);
        EXPECT_EQ(r.exit_code, 120) << key;
        EXPECT_TRUE(r.never_ran(12)) << key << "\n" << r.stderr_text;   // it ended on Esc
        harness::Image b = r.snap("b.png"), c = r.snap("c.png"), d = r.snap("d.png");
        ASSERT_TRUE(b.ok() && c.ok() && d.ok()) << key;
        EXPECT_EQ(b.px, c.px) << key;
        EXPECT_NE(c.px, d.px) << key;
        EXPECT_FALSE(Exists(r.out_dir + "/late.png")) << key;
    }
}

TEST_P(EachTwoPageProgram, ShowsEachFrameAfterDrawingIt) {
    const Prog& p = GetParam();
    auto r = harness::run_program(p.name, "ticks 8\nkey esc\n");
    auto visual = r.journal_lines("bgi visualpage"), active = r.journal_lines("bgi activepage");
    ASSERT_GE(visual.size(), 6u);
    ASSERT_GE(active.size(), 7u);
    EXPECT_EQ(active[0], "bgi activepage 1");   // frame 1 on page 1 while page 0 shows
    for (int k = 1; k <= 6; k++) {
        EXPECT_EQ(visual[k - 1], "bgi visualpage " + std::to_string(k % 2)) << k;
        EXPECT_EQ(active[k], "bgi activepage " + std::to_string(1 - k % 2)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Dos, EachProgram, ::testing::ValuesIn(kProgs), Name);
INSTANTIATE_TEST_SUITE_P(Dos, EachMotionProgram, ::testing::ValuesIn(Select(false)), Name);
INSTANTIATE_TEST_SUITE_P(Dos, EachTwoPageProgram, ::testing::ValuesIn(Select(true)), Name);

// The arrow's bottom edge, model points (-1, -2) and (1, -2): placed at
// TrajA(0) = (-8, -2.4) with the model scaled by 0.75, it runs along world
// y = -3.9 from x = -8.75 to -7.25, a row of pixels through xn(-8).
struct Pixel { int x, y; };
Pixel WorldPixel(double x, double y, int nRight, int mBottom, int left, int top) {
    int px = int((x + 10) / 20 * nRight);
    int py = int((y + 6.52) / 13.04 * -mBottom) + mBottom;
    return {left + px, top + py};
}

int CountOf(const harness::Image& s, uint32_t c) {
    int n = 0;
    for (uint32_t p : s.px) n += p == c;
    return n;
}

TEST(ArrowPrograms, OldPictureKeptOrErased) {
    const uint32_t Yellow = Default(14), Black = Default(0);
    struct Case { const char* prog; bool kept; } cases[] = {
        {"glide01dos", true},    // left on the screen
        {"glide02dos", false},   // drawn again in black
        {"glide03dos", false},   // drawn again by exclusive or
    };
    Pixel edge = WorldPixel(-8, -3.9, 502, 336, 68, 66);
    for (auto& c : cases) {
        auto r = harness::run_program(c.prog, "snap s0.png\nticks 1\nsnap s1.png\nkey esc\n");
        harness::Image s0 = r.snap("s0.png"), s1 = r.snap("s1.png");
        ASSERT_TRUE(s0.ok() && s1.ok()) << c.prog;
        EXPECT_EQ(s0.at(edge.x, edge.y), Yellow) << c.prog;
        EXPECT_EQ(s1.at(edge.x, edge.y), c.kept ? Yellow : Black) << c.prog;
        // The tip, model point (0, 2), after frame 1: 1.5 above the anchor at the
        // start, turned by fi = 3.14 / 70 and scaled by 0.995 about it, moved
        // with it to TrajA(0.1) = (-7.9, -2.241).  Exclusive or leaves a
        // polyline's vertices out (each is drawn twice), so glide03dos is not
        // asked there.
        double fi = 3.14 / 70;
        Pixel tip = WorldPixel(-7.9 - 0.995 * 1.5 * std::sin(fi), -2.241 + 0.995 * 1.5 * std::cos(fi), 502, 336, 68, 66);
        if (std::string(c.prog) != "glide03dos") {
            EXPECT_EQ(s1.at(tip.x, tip.y), Yellow) << c.prog;
        }
        // One arrow more on the screen, or the same one moved on.
        int n0 = CountOf(s0, Yellow), n1 = CountOf(s1, Yellow);
        if (c.kept) {
            EXPECT_GT(n1, n0 * 3 / 2) << c.prog;
        } else {
            EXPECT_LT(std::abs(n1 - n0), n0 / 5) << c.prog;
        }
    }
}

// The last drawing of each frame, the trace, leaves the line 3 pixels thick,
// so the white frame of every frame after the first is 3 pixels wide.
TEST(Glide08dos, FrameLineTurnsThickFromTheSecondFrame) {
    auto r = harness::run_program("glide08dos", "snap s0.png\nwait 5\nsnap s1.png\nkey esc\n");
    auto frames = r.journal_lines("bgi rectangle");
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], "bgi rectangle l=3 t=17 r=636 b=346 thickness=1");   // the start picture
    EXPECT_EQ(frames[1], "bgi rectangle l=3 t=17 r=636 b=346 thickness=1");   // frame 1
    for (size_t k = 2; k < frames.size(); k++) EXPECT_EQ(frames[k], "bgi rectangle l=3 t=17 r=636 b=346 thickness=3");
    const uint32_t Panel = Default(3);
    harness::Image s0 = r.snap("s0.png"), s1 = r.snap("s1.png");
    ASSERT_TRUE(s0.ok() && s1.ok());
    struct Case { int x, y; bool thickOnly; } cases[] = {
        {300, 17, false}, {300, 16, true}, {300, 18, true}, {2, 200, true}, {3, 200, false}, {4, 200, true},
        {637, 200, true}, {300, 347, true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(s0.at(c.x, c.y), c.thickOnly ? Panel : White) << c.x << "," << c.y;
        EXPECT_EQ(s1.at(c.x, c.y), White) << c.x << "," << c.y;
    }
    EXPECT_EQ(s1.at(300, 15), Panel);
}

// glide06dos: the sky is entry 2 from the sun's time tS, the sea (and the
// panel) entry 1 from the moon's time tM; tS grows by 0.23 * 0.9905^(k-1) in
// frame k, tM by 0.2 * 0.997^(k-1).
TEST(Glide06dos, PaletteValuesAfterGivenFrames) {
    auto r = harness::run_program("glide06dos", "ticks 40\nsnap s40.png\nkey esc\n");
    auto lines = r.journal_lines("bgi rgb reg=2 "), sea = r.journal_lines("bgi rgb reg=1 ");
    ASSERT_GE(lines.size(), 41u);
    ASSERT_GE(sea.size(), 41u);
    double tS = 0, tM = 0, dS = 0.23, dM = 0.2;
    int seaG = 0, seaB = 0;
    for (int k = 0; k <= 40; k++) {
        if (k > 0) {
            tS += dS;
            dS *= 0.9905;
            tM += dM;
            dM *= 0.997;
        }
        int r6 = int(50 * std::exp(-0.004 * tS * tS)), g6 = int(63 * std::exp(-0.01 * tS * tS));
        char want[80];
        std::snprintf(want, sizeof want, "bgi rgb reg=2 r=%d g=%d b=%d", r6, g6, g6);
        EXPECT_EQ(lines[k], want) << k;
        seaG = int(25 / (1 + 0.1 * tM));
        seaB = int(58 / (1 + 0.1 * tM));
        std::snprintf(want, sizeof want, "bgi rgb reg=1 r=0 g=%d b=%d", seaG, seaB);
        EXPECT_EQ(sea[k], want) << k;
    }
    EXPECT_EQ(lines[0], "bgi rgb reg=2 r=50 g=63 b=63");
    EXPECT_EQ(sea[0], "bgi rgb reg=1 r=0 g=25 b=58");
    harness::Image s = r.snap("s40.png");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.at(64, 35), rgb(0, dostest::Shown(seaG), dostest::Shown(seaB)));   // the panel, at once
}

// ---- glide06dos's scene, worked out here in the program's 16-bit pixels ----

// The low 16 bits of an integer, as a signed 16-bit value.
int S16(long long v) { return int(int16_t(uint16_t(v & 0xffff))); }
// trunc toward zero, then the low 16 bits (the DOS programs' ints).
int T16(double v) { return S16((long long)std::fmod(std::trunc(v), 65536.0)); }
// The inner area of 640x350 at (68, 53): world -10..10 by -6.52..6.52 on 0..502 by 0..238.
int Xn6(double x) { return S16(T16((x + 10) / 20 * 502) + 0); }
int Ym6(double y) { return S16(T16((y + 6.52) / 13.04 * (0 - 238)) + 238); }

// The state after frame f: the parameters with their shrinking steps, the
// sun's points scaled by (1.01, 1.001) about their anchor every frame.
struct Scene6 {
    double tS = 0, tM = 0, tB = 0, tC = 0;
    double sx = 4.5, sy = 4.5;          // the sun's anchor TrajS(tS)
    double px[8], py[8];                // the sun's points
    explicit Scene6(int f) {
        const double mx[8] = {0, 4.5, 6, 4.5, 0, -4.5, -6, -4.5}, my[8] = {6, 4.5, 0, -4.5, -6, -4.5, 0, 4.5};
        for (int i = 0; i < 8; i++) {
            px[i] = 0.2 * mx[i] + sx;
            py[i] = 0.2 * my[i] + sy;
        }
        double dS = 0.23, dM = 0.2, dB = 0.04;
        for (int k = 1; k <= f; k++) {
            tS += dS;
            dS *= 0.9905;
            double x2 = 4.5 - 4.5 * std::sin(0.1 * tS), y2 = 4.5 * std::cos(0.1 * tS);
            double ax = 1.01 * -sx + x2, ay = 1.001 * -sy + y2;   // the step's translation
            for (int i = 0; i < 8; i++) {
                px[i] = 1.01 * px[i] + 0.0 * py[i] + ax;
                py[i] = 0.0 * px[i] + 1.001 * py[i] + ay;
            }
            sx = x2;
            sy = y2;
            tM += dM;
            dM *= 0.997;
            tC += 0.035;
            tB += dB;
            dB *= 0.9913;
        }
    }
    // the disc: centre and radii from points 3 and 7, sums and differences in 16 bits
    void Disc(int& cx, int& cy, int& rx, int& ry) const {
        int l = Xn6(px[7]), r = Xn6(px[3]), t = Ym6(py[7]), b = Ym6(py[3]);
        cx = S16(l + r) / 2;
        cy = S16(t + b) / 2;
        rx = std::abs(S16(r - l)) / 2;
        ry = std::abs(S16(t - b)) / 2;
    }
    bool SumWraps() const {
        int l = Xn6(px[7]), r = Xn6(px[3]);
        return l + r != S16(l + r);
    }
    uint32_t Sky() const {
        int r6 = int(50 * std::exp(-0.004 * tS * tS)), g6 = int(63 * std::exp(-0.01 * tS * tS));
        return rgb(dostest::Shown(r6), dostest::Shown(g6), dostest::Shown(g6));
    }
    uint32_t StarGrey() const {
        int g = int(63 * (1 - std::exp(-0.001 * tM * tM)));
        return rgb(dostest::Shown(g), dostest::Shown(g), dostest::Shown(g));
    }
    double MoonY() const { return 0.1 * tM - 3; }
    double BoatX() const { return -(tB - 4.5); }
    double BoatScale(int f) const { return 0.3 * std::pow(0.993, f); }
};

// The stars' pixels: the DOS run-time's rand (s = s * 22695477 + 1 from 1,
// bits 16..30), x before y for each of the 50.
std::vector<std::pair<int, int>> Stars6() {
    uint32_t s = 1;
    auto rnd = [&s] {
        s = s * 22695477u + 1u;
        return int((s >> 16) & 0x7fff);
    };
    std::vector<std::pair<int, int>> v;
    for (int k = 0; k < 50; k++) {
        double x = rnd() * 1.0 / 32767 * 20 + -10;
        double y = rnd() * 1.0 / 32767 * 6.52;
        v.push_back({Xn6(x), Ym6(y)});
    }
    return v;
}

// The boat (anchor TrajB(tB), the model times 0.3 * 0.993^f, not turned),
// its track y = -x from (4.5, -4.5), the stars in entry 4, the moon in
// white, the sunlight path in entry 5 and the moonlight path in white, at
// three frames, from the scene's paths, steps and palette formulas.
TEST(Glide06dos, BoatStarsMoonAndLightPaths) {
    auto r = harness::run_program("glide06dos", "ticks 31\nsnap f30.png\nticks 100\nsnap f130.png\nticks 270\nsnap f400.png\nkey esc\n");
    auto at = [](const harness::Image& img, double x, double y) { return img.at(68 + Xn6(x), 53 + Ym6(y)); };
    auto grey6 = [](double v) { int g = dostest::Shown(int(v)); return rgb(g, g, g); };
    auto near = [](const harness::Image& img, int x, int y, uint32_t c) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                if (img.at(68 + x + dx, 53 + y + dy) == c) return true;
        return false;
    };
    // frame 30: the boat and its track over the sunlight path
    {
        harness::Image img = r.snap("f30.png");
        ASSERT_TRUE(img.ok());
        Scene6 s(30);
        double bx = s.BoatX(), by = -bx, k = s.BoatScale(30);
        auto boat = [&](double mx, double my) { return at(img, bx + k * mx, by + k * my); };
        EXPECT_EQ(boat(2, 7), grey6(58)) << "the sail 0-1-2, entry 11";
        EXPECT_EQ(boat(3.125, -1.5), rgb(dostest::Shown(25), dostest::Shown(33), dostest::Shown(25))) << "face 6-7-8-9";
        EXPECT_EQ(boat(2.5, 1.2), grey6(50)) << "face 5-6-7, entry 6";
        EXPECT_EQ(boat(-2.5, 3.96), rgb(dostest::Shown(25), dostest::Shown(20), dostest::Shown(20))) << "face 5-6-9-10";
        EXPECT_EQ(at(img, bx, by + k * 8), rgb(255, dostest::Shown(25), dostest::Shown(25))) << "the mast, entry 12";
        // the sunlight path about x = xS (the sun above the horizon), entry 5 of
        // tS; the registers shown are those the next frame, drawn meanwhile on
        // the hidden page, has set
        Scene6 next(31);
        double t = next.tS;
        uint32_t light = rgb(dostest::Shown(int(63 * std::exp(-0.1 * t))),
                             dostest::Shown(int(38 * std::exp(-0.15 * t) + 25 / (1 + 0.1 * t))),
                             dostest::Shown(int(58 * (1 - std::exp(-0.2 * t)) / (1 + 0.1 * t))));
        EXPECT_GT(s.sy, 0);
        EXPECT_EQ(at(img, 1.0, -2.0), light) << "inside the sunlight path";
        EXPECT_EQ(at(img, -3.0, -1.0), rgb(0, dostest::Shown(int(25 / (1 + 0.1 * next.tM))), dostest::Shown(int(58 / (1 + 0.1 * next.tM)))))
            << "the sea beside it";
        EXPECT_LT(s.MoonY(), -1) << "no stars and no moonlight yet";
        for (auto& st : Stars6())
            if (st.second < 110 && st.first > 3 && st.first < 499) {
                EXPECT_NE(img.at(68 + st.first, 53 + st.second), next.StarGrey());
            }
    }
    // frame 130: the whole track from (4.5, -4.5) to the boat, entry 11
    {
        harness::Image img = r.snap("f130.png");
        Scene6 s(130);
        for (double u : {0.25, 0.5, 0.75}) {
            double x = 4.5 + u * (s.BoatX() - 4.5);
            EXPECT_TRUE(near(img, Xn6(x), Ym6(-x), grey6(58))) << "the track at x = " << x;
        }
    }
    // frames 130 and 400: the stars as 5-pixel pluses in entry 4 of tM
    for (int f : {130, 400}) {
        harness::Image img = r.snap("f" + std::to_string(f) + ".png");
        ASSERT_TRUE(img.ok()) << f;
        Scene6 s(f), next(f + 1);
        EXPECT_GT(s.MoonY(), -1) << f;
        double cloudX = s.tC - 7.5, bx = s.BoatX();
        int seen = 0;
        for (auto& st : Stars6()) {
            int x = st.first, y = st.second;
            if (x < 3 || x > 499 || y < 3 || y > 114) continue;   // clipped, or at the horizon
            double wx = (x / 502.0) * 20 - 10, wy = 6.52 - y / 238.0 * 13.04;
            if (wx > cloudX - 2.5 && wx < cloudX + 2.5 && wy > 2.3 && wy < 5.8) continue;   // the cloud, drawn later
            if (wx > -7.8 && wx < -5.2 && wy > s.MoonY() - 1.1 && wy < s.MoonY() + 1.1) continue;   // the moon
            if (std::abs(wx - bx) < 1.5 && wy < 2) continue;   // the boat's sail
            for (auto d : {std::pair<int, int>{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                EXPECT_EQ(img.at(68 + x + d.first, 53 + y + d.second), next.StarGrey()) << "frame " << f << " star at " << x << "," << y;
            seen++;
        }
        EXPECT_GT(seen, 20) << f;
    }
    // frame 400: the moon above the horizon, white, and its light path below it
    {
        harness::Image img = r.snap("f400.png");
        Scene6 s(400);
        double my = s.MoonY();
        EXPECT_GT(my - 0.8, 0.3);
        for (auto d : {std::pair<double, double>{0, 0}, {-0.5, 0}, {0.5, 0}, {0, 0.4}, {0, -0.4}})
            EXPECT_EQ(at(img, -6.5 + d.first, my + d.second), White) << "the moon at " << d.first << "," << d.second;
        EXPECT_NE(at(img, -6.5, my + 1.3), White) << "above the moon";
        // LineMoon: (xM +- d1, -0.1) to (-+d2, yBottom + 0.1), d1 = 1 - e^(-0.1 (tM - 20)), d2 = 4 d1
        double d1 = 1 - std::exp(-0.1 * (s.tM - 20)), d2 = 4 * d1, yb = -6.52 + 0.1;
        std::vector<std::pair<double, double>> poly = {{Xn6(-6.5 + d1), Ym6(-0.1)}, {Xn6(-6.5 - d1), Ym6(-0.1)},
                                                       {Xn6(-d2), Ym6(yb)}, {Xn6(d2), Ym6(yb)}};
        int inside = 0, outside = 0;
        for (int y = 125; y < 236; y += 4)
            for (int x = 2; x < 250; x += 4) {
                double dmin = 1e9;
                for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                    double ax = poly[j].first, ay = poly[j].second, ex = poly[i].first - ax, ey = poly[i].second - ay;
                    double u = ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey);
                    u = u < 0 ? 0 : u > 1 ? 1 : u;
                    dmin = std::min(dmin, std::hypot(x - ax - u * ex, y - ay - u * ey));
                }
                if (dmin < 3) continue;
                if (harness::inside_polygon(poly, x, y)) {
                    EXPECT_EQ(img.at(68 + x, 53 + y), White) << "moonlight at " << x << "," << y;
                    inside++;
                } else {
                    EXPECT_NE(img.at(68 + x, 53 + y), White) << "beside the moonlight at " << x << "," << y;
                    outside++;
                }
            }
        EXPECT_GT(inside, 50);
        EXPECT_GT(outside, 50);
        EXPECT_LT(s.sy, -1) << "the sunlight path is gone";
    }
}

// The sun's eight rays: four lines through its centre, from point i to point
// i + 4 of the figure, 3 pixels thick in entry 14 (yellow).  Each ray's end
// stands out of the disc, and between two neighbouring ends, as far out, the
// sky shows; at the start and at frame 60, when the sun has widened.
TEST(Glide06dos, SunHasEightRays) {
    auto r = harness::run_program("glide06dos", "snap f0.png\nticks 61\nsnap f60.png\nkey esc\n");
    const uint32_t Sun = Default(14);
    for (int f : {0, 60}) {
        harness::Image img = r.snap("f" + std::to_string(f) + ".png");
        ASSERT_TRUE(img.ok()) << f;
        Scene6 s(f);
        double x[8], y[8];
        for (int i = 0; i < 8; i++) {
            x[i] = Xn6(s.px[i]);
            y[i] = Ym6(s.py[i]);
        }
        auto sunNear = [&](double u, double v) {   // a yellow pixel at (u, v) or next to it
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if (img.at(68 + int(std::lround(u)) + dx, 53 + int(std::lround(v)) + dy) == Sun) return true;
            return false;
        };
        for (int k = 0; k < 8; k++) {
            int o = (k + 4) % 8, n = (k + 1) % 8;
            EXPECT_TRUE(sunNear(x[k] + 0.08 * (x[o] - x[k]), y[k] + 0.08 * (y[o] - y[k])))
                << "frame " << f << ": the ray to point " << k;
            EXPECT_FALSE(sunNear((x[k] + x[n]) / 2, (y[k] + y[n]) / 2))
                << "frame " << f << ": between the rays to points " << k << " and " << n;
        }
    }
}

// The frames whose 16-bit sum l + r of the disc's columns wraps are those
// the program has always shown; there the disc stands about column 289 with
// a small width, while in the frames around it l and r have wrapped apart and
// the disc's cap spans the whole sky above the horizon (rows 110..118).
TEST(Glide06dos, SunDiscWhereTheSixteenBitSumWraps) {
    for (int f : {731, 732, 842, 1070, 1083, 1160, 1311, 1473, 1474, 1580}) EXPECT_TRUE(Scene6(f).SumWraps()) << f;
    for (int f : {730, 733, 1472, 1475, 1579, 1581}) EXPECT_FALSE(Scene6(f).SumWraps()) << f;
    int cx, cy, rx, ry;
    Scene6(1473).Disc(cx, cy, rx, ry);
    EXPECT_EQ(cx, 289);
    EXPECT_EQ(cy, 181);

    const int frames[] = {1472, 1473, 1474, 1475, 1579, 1580, 1581};
    std::string script;
    int done = 0;
    for (int f : frames) {   // after `ticks k` the frame k - 1 is shown
        script += "ticks " + std::to_string(f + 1 - done) + "\nsnap f" + std::to_string(f) + ".png\n";
        done = f + 1;
    }
    auto r = harness::run_program("glide06dos", script + "key esc\n", {}, "", 300);
    ASSERT_FALSE(r.timed_out);
    std::vector<std::pair<int, int>> stars = Stars6();
    const uint32_t Sun = Default(14);
    for (int f : frames) {
        harness::Image img = r.snap("f" + std::to_string(f) + ".png");
        ASSERT_TRUE(img.ok()) << f;
        Scene6 s(f);
        s.Disc(cx, cy, rx, ry);
        int boatX = Xn6(s.BoatX()), boatY = Ym6(-s.BoatX()), ray = Xn6(s.sx);
        int sun = 0, sky = 0;
        const uint32_t skyColour = Scene6(f + 1).Sky();
        for (int y = 111; y <= 116; y++)
            for (int x = 4; x < 500; x += 3) {
                if (std::abs(x - ray) <= 3 || (std::abs(x - boatX) <= 5 && std::abs(y - boatY) <= 5)) continue;
                bool nearStar = false;
                for (auto& st : stars) nearStar = nearStar || (std::abs(st.first - x) <= 2 && std::abs(st.second - y) <= 2);
                if (nearStar) continue;
                double ex = double(x - cx) / rx, ey = double(y - cy) / ry, e = ex * ex + ey * ey;
                uint32_t got = img.at(68 + x, 53 + y);
                if (e < 0.9) {
                    EXPECT_EQ(got, Sun) << "frame " << f << ": the disc at " << x << ", " << y;
                    sun++;
                } else if (e > 1.1) {
                    EXPECT_EQ(got, skyColour) << "frame " << f << ": the sky at " << x << ", " << y;
                    sky++;
                }
            }
        if (s.SumWraps()) {
            EXPECT_GT(sun, 20) << f;
            EXPECT_GT(sky, 200) << f;   // the narrow cap about column 289
        } else {
            EXPECT_GT(sun, 300) << f;   // the cap across the whole sky
        }
    }
}

// The field picture, its block column c in colour 2 + c mod 14 (0 and 1 both
// show colour 1 after setbkcolor(1)).
dostest::BmpSpec Field() {
    dostest::BmpSpec s;
    s.width = 640;
    s.height = 350;
    for (int m = 0; m < 16; m++) {
        s.colours[m][0] = uint8_t(m * 16);
        s.colours[m][1] = uint8_t(m * 8 + 40);
        s.colours[m][2] = uint8_t(255 - m * 16);
    }
    s.pixel = [](int x, int) { return 2 + (x / 10) % 14; };
    return s;
}

uint32_t FileColour(const dostest::BmpSpec& s, int m) {
    return rgb(dostest::Shown(s.colours[m][0] / 4), dostest::Shown(s.colours[m][1] / 4),
               dostest::Shown(s.colours[m][2] / 4));
}

TEST(Glide09dos, WindowOffsetSequence) {
    std::string dir = harness::temp_dir("field");
    dostest::BmpSpec field = Field();
    dostest::WriteFile(dir + "/field_16.bmp", dostest::MakeBmp(field));
    // Frame f shows block columns from ix = (f - 1) mod 42; after `ticks k` the
    // frame k - 1 is shown.  The window's top-left block is at viewport
    // (204, 63), screen (209, 82).
    int frames[] = {2, 3, 15, 43, 44, 45};
    std::string script;
    int prev = 0;
    for (int k : frames) {
        script += "ticks " + std::to_string(k - prev) + "\nsnap k" + std::to_string(k) + ".png\n";
        prev = k;
    }
    script += "key esc\n";
    auto r = harness::run_program("glide09dos", script, {}, dir);
    for (int k : frames) {
        int ix = (k - 2) % 42;
        harness::Image s = r.snap("k" + std::to_string(k) + ".png");
        ASSERT_TRUE(s.ok()) << k;
        EXPECT_EQ(s.at(209 + 5, 82 + 5), FileColour(field, 2 + ix % 14)) << k;
        EXPECT_EQ(s.at(209 + 15, 82 + 5), FileColour(field, 2 + (ix + 1) % 14)) << k;
    }
    // Index 0 (the cleared page) shows the file's colour 1.
    harness::Image s = r.snap("k2.png");
    EXPECT_EQ(s.at(1, 100), FileColour(field, 3));   // the panel: index 3
    EXPECT_EQ(s.at(3, 100), FileColour(field, 15));  // the frame: index 15
}

// glide09dos's mapping on 640x350: xn(x) = trunc((x + 10) / 20 * 629),
// ym(y) = trunc((y + 6.52) / 13.04 * -325) + 325, in the viewport at (5, 19).
int Xn9(double x) { return int((x + 10) / 20 * 629); }
int Ym9(double y) { return int((y + 6.52) / 13.04 * -325) + 325; }

using Poly = std::vector<std::pair<double, double>>;
bool InsidePoly(const Poly& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        double xi = p[i].first, yi = p[i].second, xj = p[j].first, yj = p[j].second;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}
double SegDistance(double x, double y, std::pair<double, double> a, std::pair<double, double> b) {
    double dx = b.first - a.first, dy = b.second - a.second;
    double u = ((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy);
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    return std::hypot(x - a.first - u * dx, y - a.second - u * dy);
}

// The curtain of clock t: points 2, 3, 4 of the model moved, in viewport pixels.
Poly Curtain9(double t) {
    double x[6] = {-1, 0, -0.5, -2, -3.5, -3}, y[6] = {0, 0, -2.5, -1.5, -3, 0};
    x[2] += 0.5 * std::sin(3 * t);
    y[3] += 0.7 * std::cos(2.5 * t);
    x[4] -= 0.3 * std::sin(t);
    y[4] += 0.3 * std::sin(t);
    Poly p;
    for (int i = 0; i < 6; i++) p.push_back({double(Xn9(x[i])), double(Ym9(y[i]))});
    return p;
}

// Frame f shows block columns from ix = (f - 1) mod 42 and the curtain of
// tP = 0.11 (f - 1); the wagon around it in the picture's colours 8, 12, 14,
// 15 (ViewBMP loaded the file's table), the wall in index 0 (colour 1).
TEST(Glide09dos, WagonAndCurtainOfAFrame) {
    std::string dir = harness::temp_dir("field-wagon");
    dostest::BmpSpec field = Field();
    dostest::WriteFile(dir + "/field_16.bmp", dostest::MakeBmp(field));
    auto r = harness::run_program("glide09dos", "ticks 2\nsnap f1.png\nticks 19\nsnap f20.png\nkey esc\n", {}, dir);
    const uint32_t Grey = FileColour(field, 8), LightRed = FileColour(field, 12), Yellow = FileColour(field, 14),
                   Wht = FileColour(field, 15), Wall = FileColour(field, 1);
    EXPECT_EQ(Xn9(-3.5), 204);
    EXPECT_EQ(Ym9(4), 63);
    EXPECT_EQ(Ym9(0), 163);
    struct Spot { int x, y; uint32_t c; const char* what; } spots[] = {
        {300, 61, Yellow, "inner frame, top: row 63 - 2"},
        {300, 265, Yellow, "inner frame, bottom: row 263 + 2"},
        {202, 120, Yellow, "inner frame, left"},
        {426, 120, Yellow, "inner frame, right"},
        {300, 58, Yellow, "outer frame, top: 5 outside"},
        {429, 120, Yellow, "outer frame, right"},
        {195, 163, Grey, "middle bar on the wall, from column 189"},
        {400, 163, Grey, "middle bar over the landscape"},
        {435, 163, Grey, "middle bar to column 439"},
        {50, 100, LightRed, "first slat 40..60"},
        {62, 100, Wall, "between the slats"},
        {150, 270, LightRed, "fifth slat 140..160 down to row 275"},
        {470, 100, LightRed, "sixth slat 460..480"},
        {570, 200, LightRed, "last slat 560..580"},
        {315, 290, Yellow, "table top: fill 14"},
        {315, 275, LightRed, "table top's upper edge: 3-pixel line in 12"},
        {315, 320, Wall, "below the table"},
        {20, 100, Wall, "the wall"},
    };
    const struct { const char* snap; int f; } frames[] = {{"f1.png", 1}, {"f20.png", 20}};
    for (const auto& fr : frames) {
        harness::Image s = r.snap(fr.snap);
        ASSERT_TRUE(s.ok()) << fr.snap;
        for (const Spot& p : spots) EXPECT_EQ(s.at(5 + p.x, 19 + p.y), p.c) << fr.snap << ": " << p.what;
        int ix = (fr.f - 1) % 42;
        Poly c = Curtain9(0.11 * (fr.f - 1));
        int inside = 0, outside = 0;
        for (int y = 66; y < 262; y += 3)
            for (int x = 206; x < 340; x += 3) {
                double d = 1e9;
                for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) d = std::min(d, SegDistance(x, y, c[j], c[i]));
                if (d < 2) continue;
                uint32_t got = s.at(5 + x, 19 + y);
                if (InsidePoly(c, x, y)) {
                    if (SegDistance(x, y, c[0], c[3]) < 2) continue;
                    EXPECT_EQ(got, Wht) << fr.snap << ": inside the curtain at " << x << ", " << y;
                    inside++;
                } else if (y < 161 || y > 165) {
                    EXPECT_EQ(got, FileColour(field, 2 + ((x - 204) / 10 + ix) % 14))
                        << fr.snap << ": landscape at " << x << ", " << y;
                    outside++;
                }
            }
        EXPECT_GT(inside, 100) << fr.snap;
        EXPECT_GT(outside, 300) << fr.snap;
        // the fold from point 0 to point 3, 1 pixel in 14
        int fx = int((c[0].first + c[3].first) / 2), fy = int((c[0].second + c[3].second) / 2);
        bool fold = false;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) fold = fold || s.at(5 + fx + dx, 19 + fy + dy) == Yellow;
        EXPECT_TRUE(fold) << fr.snap;
    }
}

TEST(Glide07dos, ArrowAndPanelTakeThePicturesColours) {
    std::string dir = harness::temp_dir("ship");
    dostest::BmpSpec ship = Field();
    ship.height = 480;
    dostest::WriteFile(dir + "/ship_16.bmp", dostest::MakeBmp(ship));
    auto r = harness::run_program("glide07dos", "snap s0.png\nkey esc\n", {}, dir);
    harness::Image s = r.snap("s0.png");
    ASSERT_TRUE(s.ok());
    Pixel edge = WorldPixel(-8, -3.9, 629, 455, 5, 19);
    EXPECT_EQ(s.at(edge.x, edge.y), FileColour(ship, 14));
    EXPECT_EQ(s.at(1, 1), FileColour(ship, 3));
    EXPECT_EQ(s.at(5 + 300, 19 + 100), FileColour(ship, 2 + 30 % 14));   // the picture itself
}

// The project's own ship_16.bmp with its size field zeroed (as some writers
// leave it) shows the same picture as the intact file.
TEST(Glide07dos, ShipWithItsSizeFieldZeroedIsTheSamePicture) {
    std::ifstream in(harness::program_path("ship_16.bmp"), std::ios::binary);
    ASSERT_TRUE(in) << "ship_16.bmp is made with the programs";
    std::vector<uint8_t> ship((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(ship.size(), 118u);
    std::vector<uint8_t> zeroed = ship;
    for (int i = 2; i < 6; i++) zeroed[i] = 0;
    harness::Image pics[3];
    const std::vector<uint8_t>* files[3] = {&ship, &zeroed, nullptr};
    for (int k = 0; k < 3; k++) {
        std::string dir = harness::temp_dir("ship-size");
        if (files[k]) dostest::WriteFile(dir + "/ship_16.bmp", *files[k]);
        auto r = harness::run_program("glide07dos", "snap s.png\nkey esc\n", {}, dir);
        EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
        pics[k] = r.snap("s.png");
        ASSERT_TRUE(pics[k].ok()) << k;
    }
    EXPECT_EQ(pics[1].px, pics[0].px);
    EXPECT_NE(pics[2].px, pics[0].px) << "without the file there is no picture";
}

// A folder or a FIFO named ship_16.bmp is no picture: the screen is the one
// of a run without the file, and the FIFO does not hold the program at its
// open.
TEST(Glide07dos, FolderOrFifoForThePictureIsAMissingFile) {
    const std::string script = "snap s.png\nkey esc\n";
    harness::RunResult missing = harness::run_program("glide07dos", script, {}, harness::temp_dir("ship-none"));
    ASSERT_TRUE(missing.snap("s.png").ok());
    for (bool fifo : {false, true}) {
        std::string dir = harness::temp_dir("ship-odd"), path = dir + "/ship_16.bmp";
        ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0) << path;
        auto r = harness::run_program("glide07dos", script, {}, dir, 30);
        const char* what = fifo ? "a FIFO" : "a folder";
        ASSERT_FALSE(r.timed_out) << "held by " << what;
        EXPECT_EQ(r.exit_code, 0) << what << ": " << r.stderr_text;
        EXPECT_EQ(r.stderr_text, "") << what;
        EXPECT_EQ(r.snap("s.png").px, missing.snap("s.png").px) << what;
    }
}

// The run-time's fopen takes only regular files for reading; the input
// script, which the layer reads, may still be a pipe.
TEST(Glide07dos, TheScriptMayBeAPipe) {
    std::string dir = harness::temp_dir("script-pipe"), path = dir + "/script";
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    std::thread writer([path] {
        // the program opens the FIFO for reading; until then there is no reader
        for (int tries = 0; tries < 3000; tries++) {
            int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                const char text[] = "snap s.png\nkey esc\n";
                if (write(fd, text, sizeof text - 1) < 0) {}
                close(fd);
                return;
            }
            usleep(10000);
        }
    });
    auto r = harness::run_program("glide07dos", "", {{"LAYER_SCRIPT", path}}, dir, 60);
    writer.join();
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_TRUE(r.snap("s.png").ok()) << r.stderr_text;
}

TEST(Plotdos, LabelsAxesAndCurveEnds) {
    auto r = harness::run_program("plotdos", "snap p.png\nkey a\nwait 100000\nsnap late.png\n");
    EXPECT_EQ(r.exit_code, 120);   // any key ends it: the lines after are never run
    EXPECT_TRUE(r.never_ran(4)) << r.stderr_text;
    EXPECT_FALSE(Exists(r.out_dir + "/late.png"));
    EXPECT_EQ(harness::run_program("plotdos", "snap p.png\nkey a\n").exit_code, 0);
    auto texts = r.journal_lines("bgi text");
    ASSERT_EQ(texts.size(), 9u);
    // The viewport starts at (55, 119); the box is 100..350 by 50..250.
    const char* want[] = {
        "bgi text x=195 y=75 ax=250 ay=194 color=15 \"Y = sin(X)\"",
        "bgi text x=65 y=150 ax=120 ay=269 color=15 \"Y\"",
        "bgi text x=225 y=275 ax=280 ay=394 color=15 \"X\"",
        "bgi text x=70 y=257 ax=125 ay=376 color=15 \"  -2.0\"",
        "bgi text x=320 y=257 ax=375 ay=376 color=15 \"  10.0\"",
        "bgi text x=45 y=243 ax=100 ay=362 color=15 \"  -2.0\"",
        "bgi text x=45 y=53 ax=100 ay=172 color=15 \"   2.0\"",
    };
    for (int i = 0; i < 7; i++) EXPECT_EQ(texts[2 + i], want[i]);
    harness::Image p = r.snap("p.png");
    ASSERT_TRUE(p.ok());
    // ym adds the offset before truncating: the curve starts at
    // (100, trunc(-0.909 / 4 * -200 + 150)) = (100, 195) and ends at
    // (350, trunc(-0.544 / 4 * -200 + 150)) = (350, 177).
    int y0 = int((std::sin(-2.0) + 2) / 4 * -200 + 250), y1 = int((std::sin(10.0) + 2) / 4 * -200 + 250);
    EXPECT_EQ(y0, 195);
    EXPECT_EQ(y1, 177);
    EXPECT_EQ(p.at(55 + 100, 119 + y0), Default(12));
    EXPECT_EQ(p.at(55 + 350, 119 + y1), Default(12));
    EXPECT_EQ(p.at(55 + 200, 119 + 150), Default(11));   // the x axis, row ym(0) = 150
    EXPECT_EQ(p.at(55 + 141, 119 + 230), Default(11));   // the y axis, column xn(0) = 141
    EXPECT_EQ(p.at(55 + 99, 119 + 100), Default(14));    // the box's thick yellow frame
    EXPECT_EQ(p.at(55 + 120, 119 + 60), Default(1));     // the blue box
}

}  // namespace

namespace {

// The traces whose step shrinks every frame draw no more than about 4096
// segments (the step never below te / 4096), and the growing sun passes the
// 16-bit limits: a long run stays a matter of seconds and ends on Esc.
TEST(LongRuns, ShrinkingTracesAndTheGrowingSunStayBounded) {
    for (const char* prog : {"glide05dos", "glide06dos", "glide08dos"}) {
        auto r = harness::run_program(prog, "ticks 1200\nsnap late.png\nkey esc\n", {}, "", 200);
        EXPECT_FALSE(r.timed_out) << prog;
        EXPECT_EQ(r.exit_code, 0) << prog;
        EXPECT_TRUE(r.snap("late.png").ok()) << prog;
    }
}

}  // namespace

namespace {

// Pixels of the start pictures, in screen coordinates: the inner area's
// origin plus xn, ym of the world point (x: trunc((x + 10) / 20 * nRight),
// y: trunc((y + 6.52) / 13.04 * -mBottom) + mBottom).
TEST(StartPictures, FiguresAndSceneryWhereTheFormulasPutThem) {
    const uint32_t Green = Default(2), Cyan = Default(3), Black = Default(0), LightRed = Default(12),
                   LightBlue = Default(9), Yellow = Default(14);
    struct Case { const char* prog; int x, y; uint32_t want; const char* what; } cases[] = {
        // 640x480: inner area at (68, 66); land at (251, 168), radii 100 x 150.
        {"glide01dos", 68 + 251 + 50, 66 + 168 + 50, Green, "land"},
        {"glide01dos", 68 + 352, 66 + 171, Black, "right of the land"},
        {"glide01dos", 68 + 351, 66 + 171, White, "land outline"},
        {"glide01dos", 68 + 10, 66 + 168, Cyan, "x axis"},
        {"glide01dos", 68 + 251, 66 + 10, Cyan, "y axis"},
        // 640x350: inner area at (68, 53); land at (251, 119), radii 70 x 110.
        {"glide04dos", 68 + 251 + 30, 53 + 119 + 30, Green, "land"},
        {"glide04dos", 68 + 322, 53 + 122, Black, "right of the land"},
        {"glide04dos", 68 + 50, 53 + 163, LightRed, "arrow at its anchor TrajA(0)"},
        // The plane at TrajP(0) = (-7.606, 4.205): pixel (60, 43).
        {"glide05dos", 68 + 60, 53 + 43, LightBlue, "plane at its anchor"},
        {"glide05dos", 68 + 50, 53 + 163, LightRed, "arrow at its anchor"},
        // The sun's disc about TrajS(0) = (4.5, 4.5): pixel (363, 37); the sky and
        // the sea at t = 0: (50, 63, 63) and (0, 25, 58).
        {"glide06dos", 68 + 363, 53 + 37, Yellow, "sun"},
        {"glide06dos", 68 + 250, 53 + 20, rgb(dostest::Shown(50), 255, 255), "sky"},
        {"glide06dos", 68 + 250, 53 + 200, rgb(0, dostest::Shown(25), dostest::Shown(58)), "sea"},
        // glide08dos's plane at TrajP(0) = (-6.938, 3.138) of its own path: (96, 85).
        {"glide08dos", 5 + 96, 19 + 85, Yellow, "plane at its anchor"},
        // Without a picture file the inner area keeps index 0, which shows
        // colour 1 after setbkcolor(1).
        {"glide09dos", 300, 200, Default(1), "empty picture"},
    };
    std::string last;
    harness::Image s;
    for (auto& c : cases) {
        if (last != c.prog) {
            auto r = harness::run_program(c.prog, "snap s0.png\nkey esc\n");
            s = r.snap("s0.png");
            last = c.prog;
        }
        ASSERT_TRUE(s.ok()) << c.prog;
        EXPECT_EQ(s.at(c.x, c.y), c.want) << c.prog << ": " << c.what;
    }
}

}  // namespace
