// The bitmap motion programs run headless on input scripts, with small
// coordinate-coded test pictures (LAYER_RESOURCES, or frame files in the
// working folder) where the real pictures would make a check weak.
// Expected places come from the formulas of the scenes:
//   xn(x) = trunc((x - xLeft)/(xRight - xLeft) * (nRight - nLeft)) + nLeft
//   ym(y) = trunc((y - yBottom)/(yTop - yBottom) * (mTop - mBottom)) + mBottom
// and a figure moved k steps by a turn fi, a scale s per step about its
// anchor stands at anchor_k + s^k R(k fi) (P0 - anchor_0).
#include <gtest/gtest.h>
#include <math.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bmp_make.h"
#include "harness.h"

using harness::rgb;

namespace {

namespace fs = std::filesystem;

const uint32_t White = rgb(255, 255, 255), Black = rgb(0, 0, 0), Yellow = rgb(255, 255, 0);
const uint32_t Red = rgb(255, 0, 0), PlaneFill = rgb(208, 208, 192);

// The coded picture: red and green the low bytes of x and y, blue at least 128
// (so no coded pixel is white, black, yellow, red or a figure's colour).
uint32_t Code(int x, int y) { return rgb(x & 255, y & 255, 128 | (x >> 8) | ((y >> 8) << 2)); }

struct View {
    double xl, xr, yb, yt;
    int nl, nr, mt, mb;
    int X(double x) const { return (int)((x - xl) / (xr - xl) * (double)(nr - nl)) + nl; }
    int Y(double y) const { return (int)((y - yb) / (yt - yb) * (double)(mt - mb)) + mb; }
};
const View V7 = {-10, 10, -6, 6, 60, 700, 15, 495};       // glide07
const View V8 = {-10, 10, -7.5, 7.5, 60, 700, 15, 495};   // glide08, glide09, glide10
const View V11 = {-10, 10, -7.5, 7.5, 0, 640, 0, 480};    // glide11

// A folder of test resources holding the coded picture as "Bitmap".
std::string CodedResources() {
    static std::string dir;
    if (dir.empty()) {
        dir = harness::temp_dir("pictures-coded");
        bmpmake::save(dir + "/Bitmap.bmp", bmpmake::bmp24(640, 480, Code));
    }
    return dir;
}

harness::RunResult RunProg(const std::string& prog, const std::string& script, const harness::Env& env = {},
                       const std::string& workdir = "") {
    harness::RunResult r = harness::run_program(prog, script, env, workdir);
    EXPECT_FALSE(r.timed_out) << prog;
    EXPECT_EQ(r.exit_code, 0) << prog << "\n" << r.stderr_text;
    return r;
}

// True when some pixel within d of (x, y) has colour c.
bool Near(const harness::Image& img, int x, int y, uint32_t c, int d = 1) {
    for (int j = y - d; j <= y + d; ++j)
        for (int i = x - d; i <= x + d; ++i)
            if (i >= 0 && j >= 0 && i < img.w && j < img.h && img.at(i, j) == c) return true;
    return false;
}

::testing::AssertionResult PixelIs(const harness::Image& img, int x, int y, uint32_t c) {
    if (!img.ok()) return ::testing::AssertionFailure() << "no snapshot";
    if (x < 0 || y < 0 || x >= img.w || y >= img.h) return ::testing::AssertionFailure() << "outside the snapshot";
    if (img.at(x, y) == c) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << img.at(x, y)
                                         << ", expected " << c;
}
#define EXPECT_PIXEL(img, x, y, c) EXPECT_TRUE(PixelIs((img), (x), (y), (c)))

// ---- glide07: the arrow over the ship ----

// The arrow after k ticks: anchor TrajA(t) (t stops where x reaches 9), turned
// by k * 3.14/70 and scaled by 0.75 * 0.995^k; returns the pixel of vertex i.
void ArrowVertex(int k, int i, int& px, int& py) {
    static const double mx[7] = {1, 2, 0, -2, -1, -1, 1}, my[7] = {0, 0, 2, 0, 0, -2, -2};
    double t = 0, ax = -8, ay = -2.4;
    for (int j = 0; j < k; ++j) {
        t += 0.1;
        ax = t - 8;
        if (!(9 > ax)) {
            ax = 9;
            t -= 0.1;
        }
        ay = 4 - (t - 8) * (t - 8) / 10;
    }
    double fi = k * (3.14 / 70), s = 0.75 * pow(0.995, k);
    double x = ax + s * (cos(fi) * mx[i] - sin(fi) * my[i]);
    double y = ay + s * (sin(fi) * mx[i] + cos(fi) * my[i]);
    px = V7.X(x);
    py = V7.Y(y);
}

TEST(Glide07, PictureFillsTheViewportInsideTheWhiteBorder) {
    harness::RunResult r = RunProg("glide07", "snap a.png\n", {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image img = r.snap("a.png");
    // picture pixel (x, y) on client pixel (60 + x, 15 + y)
    const int samples[][2] = {{0, 0}, {639, 0}, {0, 479}, {639, 479}, {320, 240}, {600, 30}, {500, 400}};
    for (auto& s : samples) EXPECT_PIXEL(img, 60 + s[0], 15 + s[1], Code(s[0], s[1]));
    EXPECT_PIXEL(img, 59, 200, White);    // the 3-pixel border around the picture
    EXPECT_PIXEL(img, 700, 200, White);
    EXPECT_EQ(r.journal_lines("text x=225 y=100 fg=e6e6dc bg=000000 mode=opaque \" P r e s s   a n y   k e y \"").size(), 1u);
}

TEST(Glide07, ArrowStartsAtTrajAOfZeroAtThreeQuarterSize) {
    harness::RunResult r = RunProg("glide07", "snap a.png\n", {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image img = r.snap("a.png");
    // the anchor (-8, -2.4) is pixel (124, 351); vertices at anchor + 0.75 * model
    EXPECT_EQ(V7.X(-8), 124);
    EXPECT_EQ(V7.Y(-2.4), 351);
    for (int i = 0; i < 7; ++i) {
        int x, y;
        ArrowVertex(0, i, x, y);
        EXPECT_PIXEL(img, x, y, Yellow);
    }
}

TEST(Glide07, TrailOfArrowsStaysUntilTheNextPaint) {
    harness::RunResult r = RunProg("glide07", "key space\nticks 30\nsnap a.png\nkey space\nuncover 0 0 800 600\nsnap b.png\n",
                               {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    for (int k : {1, 10, 30}) {
        int x, y;
        ArrowVertex(k, 2, x, y);   // the tip of the arrow of tick k
        EXPECT_TRUE(Near(a, x, y, Yellow)) << "tick " << k;
        // the repaint copied the picture over the trail and restarted the arrow
        EXPECT_PIXEL(b, x, y, Code(x - 60, y - 15));
    }
}

// ---- glide08: the plane over the field ----

struct PlaneState {
    double x, y, fi, s;
};
// TrajP(t): u = t - 1.5, r = 4/(0.075 t + 1), (1.7u - 7.5 - r sin 1.5u, 0.25u + 1 - r cos 1.5u)
void TrajP8(double t, double& x, double& y) {
    double u = t - 1.5, r = 4 / (0.075 * t + 1);
    x = 1.7 * u - 7.5 - r * sin(1.5 * u);
    y = 0.25 * u + 1 - r * cos(1.5 * u);
}
// After k ticks: t grows by dt, dt shrinks by 0.99115; heading of the last
// step; scale 0.3 * 0.994^k.
PlaneState Plane(int k) {
    double t = 0, dt = 0.11, x, y, fi = 0;
    TrajP8(0, x, y);
    for (int j = 0; j < k; ++j) {
        t += dt;
        dt *= 0.99115;
        double nx, ny;
        TrajP8(t, nx, ny);
        fi = atan2(ny - y, nx - x);
        x = nx;
        y = ny;
    }
    return {x, y, fi, 0.3 * pow(0.994, k)};
}
void PlanePoint(const PlaneState& p, double mx, double my, int& px, int& py) {
    px = V8.X(p.x + p.s * (cos(p.fi) * mx - sin(p.fi) * my));
    py = V8.Y(p.y + p.s * (sin(p.fi) * mx + cos(p.fi) * my));
}

TEST(Glide08, PlaneAndTraceAfterGivenTicks) {
    harness::RunResult r = RunProg("glide08", "snap s0.png\nkey space\nticks 1\nsnap s1.png\nticks 19\nsnap s20.png\nticks 80\nsnap s100.png\n",
                               {{"LAYER_RESOURCES", CodedResources()}});
    int sx, sy;
    PlaneState start = Plane(0);
    EXPECT_EQ(V8.X(start.x), 157);   // TrajP(0), about (-6.938, 3.138)
    EXPECT_EQ(V8.Y(start.y), 155);
    struct Case {
        const char* snap;
        int k;
    } cases[] = {{"s0.png", 0}, {"s1.png", 1}, {"s20.png", 20}, {"s100.png", 100}};
    for (const Case& c : cases) {
        harness::Image img = r.snap(c.snap);
        ASSERT_TRUE(img.ok()) << c.snap;
        PlaneState p = Plane(c.k);
        PlanePoint(p, 3, 1, sx, sy);   // a point inside the plane's wing
        EXPECT_TRUE(Near(img, sx, sy, PlaneFill)) << c.snap;
        if (c.k > 0) {
            // the trace starts at TrajP(0) and ends at the plane's anchor
            EXPECT_TRUE(Near(img, V8.X(start.x), V8.Y(start.y), White)) << c.snap;
            EXPECT_TRUE(Near(img, V8.X(p.x), V8.Y(p.y), White)) << c.snap;
        }
        // the picture under it all, placed at the viewport's corner
        EXPECT_PIXEL(img, 100, 470, Code(40, 455));
        EXPECT_PIXEL(img, 600, 470, Code(540, 455));
    }
    EXPECT_NEAR(Plane(1).fi, -0.79, 0.01);   // the first step heads down and to the right
}

TEST(Glide08, PaintRestartsTheFlight) {
    harness::RunResult r = RunProg("glide08", "key space\nticks 50\nkey space\nuncover 0 0 800 600\nsnap a.png\nkey space\nticks 1\nsnap b.png\n",
                                   {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    int x, y;
    PlanePoint(Plane(0), 3, 1, x, y);   // back at the start, 0.3 of the model size
    EXPECT_TRUE(Near(a, x, y, PlaneFill));
    PlaneState p50 = Plane(50);
    EXPECT_PIXEL(a, V8.X(p50.x), V8.Y(p50.y), Code(V8.X(p50.x) - 60, V8.Y(p50.y) - 15));   // the trace is gone
    PlanePoint(Plane(1), 3, 1, x, y);   // and the next tick is the first of a new flight
    EXPECT_TRUE(Near(b, x, y, PlaneFill));
}

// ---- glide09: the carriage window ----

int RedPixels(const harness::Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += img.at(x, y) == Red;
    return n;
}

TEST(Glide09, StripMovesOneColumnATickAndWrapsAfter417) {
    std::ostringstream s;
    s << "key space\n";
    const int at[] = {1, 2, 100, 417, 418, 419};
    int done = 0;
    for (int k : at) {
        s << "ticks " << k - done << "\nsnap t" << k << ".png\n";
        done = k;
    }
    harness::RunResult r = RunProg("glide09", s.str(), {{"LAYER_RESOURCES", CodedResources()}});
    for (int k : at) {
        harness::Image img = r.snap("t" + std::to_string(k) + ".png");
        ASSERT_TRUE(img.ok()) << k;
        int ix = (k - 1) % 417;   // the strip's left column on tick k
        // window column 268 + d shows picture column ix + d; rows are the picture's own
        EXPECT_PIXEL(img, 468, 167, Code(ix + 200, 167));
        EXPECT_PIXEL(img, 480, 370, Code(ix + 212, 370));
    }
}

TEST(Glide09, SignLightsOnlyOnCounts151To199) {
    harness::RunResult r = RunProg("glide09",
                               "key space\nticks 150\nsnap a.png\nticks 1\nsnap b.png\nticks 48\nsnap c.png\n"
                               "ticks 1\nsnap d.png\nticks 151\nsnap e.png\nticks 1\nsnap f.png\n",
                               {{"LAYER_RESOURCES", CodedResources()}});
    // tick k lights the sign when ((k - 1) mod 201) + 1 lies in 151..199
    struct Case {
        const char* snap;
        int tick;
    } cases[] = {{"a.png", 150}, {"b.png", 151}, {"c.png", 199}, {"d.png", 200}, {"e.png", 351}, {"f.png", 352}};
    for (const Case& c : cases) {
        harness::Image img = r.snap(c.snap);
        ASSERT_TRUE(img.ok()) << c.snap;
        int count = (c.tick - 1) % 201 + 1;
        bool lit = count > 150 && count < 200;
        int red = RedPixels(img, 225, 40, 560, 90);
        if (lit) EXPECT_GT(red, 50) << "tick " << c.tick;
        else EXPECT_EQ(red, 0) << "tick " << c.tick;
    }
}

TEST(Glide09, PaintShowsThePictureAndLeavesStripAndSignRunning) {
    harness::RunResult r = RunProg("glide09", "key space\nticks 160\nkey space\nuncover 0 0 800 600\nsnap p.png\nkey space\nticks 1\nsnap q.png\n",
                               {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image p = r.snap("p.png"), q = r.snap("q.png");
    ASSERT_TRUE(p.ok());
    ASSERT_TRUE(q.ok());
    EXPECT_PIXEL(p, 468, 167, Code(408, 152));   // the whole picture, no carriage
    EXPECT_PIXEL(p, 110, 300, Code(50, 285));
    // tick 161: strip column 160, sign count 161 (lit)
    EXPECT_PIXEL(q, 468, 167, Code(360, 167));
    EXPECT_GT(RedPixels(q, 225, 40, 560, 90), 50);
}

// The carriage of tick k around the window, in the pixels of the scene
// (viewport 60..700 by 15..495; m = 380 its middle column).
const uint32_t Wall = rgb(52, 105, 105), WindowFrame = rgb(255, 251, 240), Bar = rgb(0, 251, 240),
               Slat = rgb(128, 128, 64), TableTop = rgb(180, 180, 103), TableEdge = rgb(190, 240, 240),
               Leg = rgb(80, 80, 64), Bench = rgb(128, 68, 0), CurtainFill = rgb(255, 255, 200),
               CurtainEdge = rgb(100, 255, 255);

struct Spot {
    int x, y;
    uint32_t c;
    const char* what;
};
// Inside a shape, at least two pixels from any sloping edge and from the
// middle of a wide pen; rectangles with the context's default black pen.
const Spot carriage[] = {
    {80, 30, Wall, "wall"},
    {60, 100, Black, "wall outline, left"},
    {699, 100, Black, "wall outline, right (the rectangle leaves out its last column)"},
    {300, 15, Black, "wall outline, top"},
    {380, 123, WindowFrame, "window frame, top: row ym(4) - 4"},
    {380, 387, WindowFrame, "window frame, bottom: row ym(-4) + 4"},
    {264, 200, WindowFrame, "window frame, left: column xn(-3.5) - 4"},
    {496, 200, WindowFrame, "window frame, right: column xn(3.5) + 4"},
    {450, 255, Bar, "middle bar over the landscape, row (127 + 383) / 2"},
    {258, 255, Bar, "middle bar's left end, on the wall"},
    {502, 255, Bar, "middle bar's right end"},
    {110, 200, Slat, "first slat 100..120"},
    {100, 200, Black, "first slat's outline"},
    {122, 200, Wall, "between the first two slats"},
    {210, 300, Slat, "fifth slat 200..220"},
    {550, 200, Slat, "sixth slat 540..560"},
    {650, 380, Slat, "last slat 640..660"},
    {380, 410, TableTop, "table top"},
    {380, 395, TableEdge, "table top's upper edge, 3-pixel pen"},
    {380, 460, Leg, "table leg 360..400 by 428..495"},
    {360, 460, Black, "table leg's outline"},
    {75, 450, Bench, "left bench, back"},
    {150, 485, Bench, "left bench, seat"},
    {685, 450, Bench, "right bench, back"},
    {610, 485, Bench, "right bench, seat"},
    {300, 60, Wall, "the unlit sign"},
    {300, 470, Wall, "the floor between benches and leg"},
};

// The curtain of clock t in pixels: the model with points 2, 3 and 4 moved.
std::vector<std::pair<double, double>> CurtainPixels(double t) {
    double x[6] = {-1, 0, -0.5, -2, -3.5, -3}, y[6] = {0, 0, -2.5, -1.5, -3, 0};
    x[2] += 0.5 * sin(1.3 * t);
    y[3] += 0.7 * cos(2.5 * t);
    x[4] -= 0.5 * sin(0.9 * t);
    y[4] += 0.3 * sin(0.8 * t);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 6; ++i) p.push_back({(double)V8.X(x[i]), (double)V8.Y(y[i])});
    return p;
}

// The distance of (x, y) from the segment a-b, and from the nearest edge of a
// polygon.
double SegmentDistance(double x, double y, std::pair<double, double> a, std::pair<double, double> b) {
    double dx = b.first - a.first, dy = b.second - a.second;
    double u = ((x - a.first) * dx + (y - a.second) * dy) / (dx * dx + dy * dy);
    u = u < 0 ? 0 : u > 1 ? 1 : u;
    return hypot(x - a.first - u * dx, y - a.second - u * dy);
}
double EdgeDistance(const std::vector<std::pair<double, double>>& p, double x, double y) {
    double d = 1e9;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) d = std::min(d, SegmentDistance(x, y, p[j], p[i]));
    return d;
}

// Every fourth pixel of the window's left half: inside the curtain its fill
// (away from the outline and the fold from point 0 to point 3), outside it
// the landscape (away from the middle bar).
void ExpectCurtain(const harness::Image& img, double t, int ix, const std::string& what) {
    std::vector<std::pair<double, double>> c = CurtainPixels(t);
    int inside = 0, outside = 0;
    for (int y = 131; y < 379; y += 4)
        for (int x = 272; x < 400; x += 4) {
            if (EdgeDistance(c, x, y) < 3) continue;
            if (harness::inside_polygon(c, x, y)) {
                if (SegmentDistance(x, y, c[0], c[3]) < 3) continue;
                EXPECT_PIXEL(img, x, y, CurtainFill) << what << " inside the curtain";
                inside++;
            } else if (y < 250 || y > 260) {
                EXPECT_PIXEL(img, x, y, Code(ix + x - 268, y)) << what << " beside the curtain";
                outside++;
            }
        }
    EXPECT_GT(inside, 50) << what;
    EXPECT_GT(outside, 200) << what;
    // the fold's middle, a 2-pixel line of the outline's colour
    int fx = (int)((c[0].first + c[3].first) / 2), fy = (int)((c[0].second + c[3].second) / 2);
    EXPECT_TRUE(Near(img, fx, fy, CurtainEdge)) << what;
}

TEST(Glide09, CarriageAndCurtainOfATick) {
    harness::RunResult r = RunProg("glide09", "key space\nticks 1\nsnap t1.png\nticks 99\nsnap t100.png\n",
                                   {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image t1 = r.snap("t1.png"), t100 = r.snap("t100.png");
    ASSERT_TRUE(t1.ok() && t100.ok());
    for (const Spot& p : carriage) {
        EXPECT_PIXEL(t1, p.x, p.y, p.c) << p.what;
        EXPECT_PIXEL(t100, p.x, p.y, p.c) << p.what;
    }
    // the curtain's clock is 0.02 per tick since the paint
    ExpectCurtain(t1, 0.02, 0, "tick 1");
    ExpectCurtain(t100, 2.0, 99, "tick 100");
    // at the model (t = 0) point 3 is (-2, -0.8): the curtain reaches row ym(-0.8) = 281 at column 316
    EXPECT_EQ(V8.Y(-0.8), 281);
    EXPECT_EQ(V8.X(-2), 316);
}

// ---- glide10: periscope and hit ----

uint32_t PictColour(int i) { return rgb(4 * i + 10, 200 - 3 * i, 130 + i); }   // BITMAP(i + 10)

std::string SequenceResources() {
    static std::string dir;
    if (dir.empty()) {
        dir = harness::temp_dir("pictures-seq");
        for (int i = 0; i < 50; ++i)
            bmpmake::save(dir + "/BITMAP" + std::to_string(i + 10) + ".bmp", bmpmake::bmp4(16, 16, PictColour(i)));
    }
    return dir;
}

// The picture index the sequence shows on tick k when it starts at `first`:
// up to 49 (shown once), down to 0 (shown twice), 99 ticks a cycle.
int Shown(int k, int first) {
    int j = (k - 1 + first) % 99;
    return j <= 49 ? j : 98 - j;
}

// The topmost white pixel of a client column within the viewport, or -1.
int TopWhite(const harness::Image& img, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        if (img.at(x, y) == White) return y;
    return -1;
}

TEST(Glide10, PicturesPlayForwardsAndBackwards) {
    const int at[] = {1, 2, 48, 49, 50, 96, 97, 98, 99, 100};
    std::ostringstream s;
    s << "snap t0.png\nkey space\n";
    int done = 0;
    for (int k : at) {
        s << "ticks " << k - done << "\nsnap t" << k << ".png\n";
        done = k;
    }
    harness::RunResult r = RunProg("glide10", s.str(), {{"LAYER_RESOURCES", SequenceResources()}});
    EXPECT_PIXEL(r.snap("t0.png"), 65, 20, PictColour(0));   // the paint shows BITMAP10
    for (int k : at) EXPECT_PIXEL(r.snap("t" + std::to_string(k) + ".png"), 65, 20, PictColour(Shown(k, 1))) << "tick " << k;
    EXPECT_EQ(Shown(1, 1), 1);
    EXPECT_EQ(Shown(49, 1), 49);
    EXPECT_EQ(Shown(50, 1), 48);
    EXPECT_EQ(Shown(98, 1), 0);
    EXPECT_EQ(Shown(99, 1), 0);
}

TEST(Glide10, SightRisesSixteenPixelsATickThenRests) {
    harness::RunResult r = RunProg("glide10", "key space\nticks 10\nsnap a.png\nticks 30\nsnap b.png\nticks 10\nsnap c.png\nticks 10\nsnap d.png\n",
                               {{"LAYER_RESOURCES", SequenceResources()}});
    // tick k <= 53 draws the sight ym(-20 + 0.5 (k - 1)) pixels low; its circle
    // (radius 144 about (380, 255 + off)) crosses column 420 at cy - sqrt(144^2 - 40^2)
    struct Case {
        const char* snap;
        int tick;
    } cases[] = {{"a.png", 10}, {"b.png", 40}, {"c.png", 50}, {"d.png", 60}};
    for (const Case& c : cases) {
        harness::Image img = r.snap(c.snap);
        ASSERT_TRUE(img.ok());
        int off = c.tick <= 53 ? V8.Y(-20 + 0.5 * (c.tick - 1)) : 0;
        int top = 255 + off - (int)sqrt(144.0 * 144 - 40 * 40);
        int found = TopWhite(img, 420, 15, 495);
        if (top >= 495) EXPECT_EQ(found, -1) << c.snap;
        else EXPECT_NEAR(found, top, 3) << c.snap;
    }
    EXPECT_EQ(V8.Y(-20), 895);
    EXPECT_EQ(V8.Y(6), 63);
}

TEST(Glide10, SightAtRestIsAWholeCircle) {
    harness::RunResult r = RunProg("glide10", "key space\nticks 60\nsnap a.png\n", {{"LAYER_RESOURCES", SequenceResources()}});
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    // Arc with its start and end both at (cx - r, cy) draws the whole outline:
    // white (4-pixel pen) all round the circle of radius 144 about (380, 255)
    for (int deg = 0; deg < 360; deg += 15) {
        double a = deg * 3.14159265358979 / 180;
        int x = 380 + (int)lround(144 * cos(a)), y = 255 - (int)lround(144 * sin(a));
        EXPECT_TRUE(Near(img, x, y, White, 2)) << deg << " degrees";
    }
}

TEST(Glide10, HitStopsThePictureOnBitmap40) {
    harness::RunResult r = RunProg("glide10", "key space\nticks 103\nsnap a.png\nticks 1\nsnap b.png\nticks 46\nsnap c.png\nkey space\nuncover 0 0 800 600\nkey space\nticks 1\nsnap d.png\n",
                               {{"LAYER_RESOURCES", SequenceResources()}});
    // tF = k - 53 on approach tick k; |x| + |y| of TrajR(50) = 19 e^-3 < 1: the hit on tick 103
    EXPECT_LT(19 * exp(-0.06 * 50), 1.0);
    EXPECT_GT(19 * exp(-0.06 * 49), 1.0);
    harness::Image a = r.snap("a.png");
    EXPECT_PIXEL(a, 65, 20, PictColour(Shown(103, 1)));
    int xx = V8.X(-1.5), xy = V8.Y(1.5);   // inside the X's upper-left arm
    EXPECT_NE(a.at(xx, xy), Red);          // no mark yet; the figures still drawn
    for (const char* snap : {"b.png", "c.png", "d.png"}) {
        harness::Image img = r.snap(snap);
        ASSERT_TRUE(img.ok());
        EXPECT_PIXEL(img, 65, 20, PictColour(30)) << snap;   // BITMAP40 from now on
        EXPECT_PIXEL(img, xx, xy, Red) << snap;
    }
}

// The two figures after n approach ticks (tF = n, tick 53 + n): anchors
// TrajR(n) = (15 e, -4 e) and TrajL(n) = (-15 e, -4 e), e = exp(-0.06 n); the
// model (times 0.3) turned to the heading of the last step (from the origin on
// the first tick), scaled by 0.98^n.
void FigurePoint(bool right, int n, double mx, double my, int& px, int& py) {
    auto traj = [right](double t, double& x, double& y) {
        double e = exp(-0.06 * t);
        x = (right ? 15 : -15) * e;
        y = -4 * e;
    };
    double x1, y1, x2, y2;
    traj(n, x2, y2);
    if (n == 1) x1 = y1 = 0;
    else traj(n - 1, x1, y1);
    double fi = atan2(y2 - y1, x2 - x1), s = 0.3 * pow(0.98, n);
    px = V8.X(x2 + s * (cos(fi) * mx - sin(fi) * my));
    py = V8.Y(y2 + s * (sin(fi) * mx + cos(fi) * my));
}

TEST(Glide10, FiguresTracesCrossHairAndTube) {
    harness::RunResult r = RunProg("glide10", "key space\nticks 65\nsnap a.png\nticks 13\nsnap b.png\n",
                                   {{"LAYER_RESOURCES", SequenceResources()}});
    const uint32_t Cyan = rgb(0, 255, 255), Tube = rgb(128, 128, 158), Grey = rgb(112, 112, 112);
    const struct { const char* snap; int n; double traceT[2]; } cases[] = {{"a.png", 12, {8, 8.5}}, {"b.png", 25, {17, 19}}};
    for (const auto& c : cases) {
        harness::Image img = r.snap(c.snap);
        ASSERT_TRUE(img.ok()) << c.snap;
        for (bool right : {true, false}) {
            const char* side = right ? "right" : "left";
            // points of the body, clear of its outline: red
            const double inner[][2] = {{0, 0}, {2, 0}, {-2, 0}, {3, 0.5}};
            for (const auto& m : inner) {
                int x, y;
                FigurePoint(right, c.n, m[0], m[1], x, y);
                EXPECT_PIXEL(img, x, y, Red) << c.snap << " " << side << " figure, model " << m[0] << "," << m[1];
            }
            // the grey outline near the nose (6, 0) and the tail corner (-6, 2)
            int x, y;
            FigurePoint(right, c.n, 5.9, 0, x, y);
            EXPECT_TRUE(Near(img, x, y, Grey, 2)) << c.snap << " " << side << " nose";
            // the trace: the straight path y = -4|x|/15 from (±15, -4), 2 pixels wide, yellow
            for (double t : c.traceT) {
                double e = exp(-0.06 * t);
                int tx = V8.X((right ? 15 : -15) * e), ty = V8.Y(-4 * e);
                EXPECT_TRUE(Near(img, tx, ty, Yellow)) << c.snap << " " << side << " trace at t = " << t;
            }
        }
        // the sight at rest, drawn over the figures: the cross-hair row ym(0) =
        // 255 from column 236 and column xn(0) = 380 from row 399 up, cyan
        for (int x : {240, 300, 420, 520}) EXPECT_PIXEL(img, x, 255, Cyan) << c.snap << " row 255, column " << x;
        for (int y : {115, 200, 300, 395}) EXPECT_PIXEL(img, 380, y, Cyan) << c.snap << " column 380, row " << y;
        // the tube 366..394 from row 399 to 495: filled, outlined in white
        for (int y : {410, 450, 485}) {
            EXPECT_PIXEL(img, 380, y, Tube) << c.snap << " tube row " << y;
            EXPECT_PIXEL(img, 372, y, Tube) << c.snap << " tube row " << y;
            EXPECT_PIXEL(img, 366, y, White) << c.snap << " tube's left edge";
            EXPECT_PIXEL(img, 393, y, White) << c.snap << " tube's right edge";
        }
    }
}

TEST(Glide10, PaintResetsNothing) {
    harness::RunResult r = RunProg("glide10", "key space\nticks 45\nkey space\nuncover 0 0 800 600\nsnap a.png\nkey space\nticks 1\nsnap b.png\n",
                                   {{"LAYER_RESOURCES", SequenceResources()}});
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    EXPECT_PIXEL(a, 65, 20, PictColour(0));        // the paint: BITMAP10 with the prompt
    EXPECT_EQ(TopWhite(a, 420, 20, 480), -1);      // and no sight (below the border)
    EXPECT_PIXEL(b, 65, 20, PictColour(Shown(46, 1)));   // tick 46 goes on from tick 45
    int top = 255 + V8.Y(-20 + 0.5 * 45) - (int)sqrt(144.0 * 144 - 40 * 40);
    EXPECT_NEAR(TopWhite(b, 420, 15, 495), top, 3);
}

// ---- glide11: frame files and birds ----

uint32_t FrameColour(int i) { return rgb(250 - 4 * i, 20 + 3 * i, 140 + i); }   // BMP\Ship(i + 10).bmp

std::string FrameFolder(const std::string& tag, int w = 640, int h = 480) {
    std::string dir = harness::temp_dir(tag);
    fs::create_directories(dir + "/BMP");
    for (int i = 0; i < 50; ++i)
        bmpmake::save(dir + "/BMP/Ship" + std::to_string(i + 10) + ".bmp", bmpmake::bmp4(w, h, FrameColour(i)));
    return dir;
}

// A point of the first bird's belly on tick k of a pass (tBird = 0.5 k): the
// model point (0.5, -0.4) scaled by 0.02 tBird + 0.1, tilted by -0.25 and moved
// to TrajBird1(tBird) = (11 - 0.5 tBird, 0.2 tBird - 2).
void BirdBelly(int k, int& px, int& py) {
    double t = 0.5 * k, s = 0.02 * t + 0.1, c = cos(-0.25), n = sin(-0.25);
    double mx = 0.5 * s, my = -0.4 * s;
    px = V11.X(11 - 0.5 * t + c * mx - n * my);
    py = V11.Y(0.2 * t - 2 + n * mx + c * my);
}
const uint32_t BirdBody = rgb(150, 170, 150);

// Pixels that are not the frame's colour (the birds and the prompt).
std::vector<bool> Marks(const harness::Image& img, uint32_t frame) {
    std::vector<bool> m(img.px.size());
    for (size_t i = 0; i < img.px.size(); ++i) m[i] = img.px[i] != frame;
    return m;
}

TEST(Glide11, FramesFollowTheSequenceFromShip10) {
    const int at[] = {1, 2, 49, 50, 51, 98, 99, 100};
    std::ostringstream s;
    s << "snap t0.png\nkey space\n";
    int done = 0;
    for (int k : at) {
        s << "ticks " << k - done << "\nsnap t" << k << ".png\n";
        done = k;
    }
    std::string dir = FrameFolder("glide11-order");
    harness::RunResult r = RunProg("glide11", s.str(), {}, dir);
    EXPECT_PIXEL(r.snap("t0.png"), 5, 5, FrameColour(48));   // the paint shows BMP\Ship58.bmp
    for (int k : at) EXPECT_PIXEL(r.snap("t" + std::to_string(k) + ".png"), 5, 5, FrameColour(Shown(k, 0))) << "tick " << k;
    EXPECT_EQ(r.stderr_text, "");
}

TEST(Glide11, BirdsStartAgainAfter93Ticks) {
    std::string dir = FrameFolder("glide11-birds");
    harness::RunResult r = RunProg("glide11", "key space\nticks 10\nsnap a.png\nticks 1\nsnap b.png\nticks 49\nsnap e.png\nticks 43\nsnap c.png\n", {}, dir);
    harness::Image a = r.snap("a.png"), b = r.snap("b.png"), c = r.snap("c.png");
    ASSERT_TRUE(a.ok() && b.ok() && c.ok());
    // tBird = 0.5 k, back to 0 when the second bird's x = 11 - 0.5 (tBird - 4) < -10,
    // first at tBird = 46.5 (tick 93): tick 103 repeats tick 10
    std::vector<bool> ma = Marks(a, FrameColour(Shown(10, 0))), mb = Marks(b, FrameColour(Shown(11, 0)));
    std::vector<bool> mc = Marks(c, FrameColour(Shown(103, 0)));
    EXPECT_TRUE(ma == mc);
    EXPECT_FALSE(ma == mb);
    int x, y;
    BirdBelly(60, x, y);
    EXPECT_TRUE(Near(r.snap("e.png"), x, y, BirdBody, 2)) << x << "," << y;
}

TEST(Glide11, PaintRestartsOnlyTheBirdsAndDrawsNoFrame) {
    std::string dir = FrameFolder("glide11-paint");
    harness::RunResult r = RunProg("glide11", "key space\nticks 1\nsnap a.png\nticks 4\nkey space\nuncover 0 0 800 600\nsnap p.png\nkey space\nticks 1\nsnap b.png\n", {}, dir);
    harness::Image a = r.snap("a.png"), p = r.snap("p.png"), b = r.snap("b.png");
    EXPECT_PIXEL(p, 0, 0, FrameColour(48));   // BMP\Ship58.bmp up to the corner: no frame
    EXPECT_TRUE(Near(p, 320, 240, BirdBody, 12));   // the large bird at the centre
    EXPECT_PIXEL(b, 5, 5, FrameColour(Shown(6, 0)));   // the sequence goes on
    EXPECT_TRUE(Marks(a, FrameColour(Shown(1, 0))) == Marks(b, FrameColour(Shown(6, 0))));   // the birds start again
}

TEST(Glide11, BadFramesKeepTheLastGoodOne) {
    std::string dir = FrameFolder("glide11-bad");
    std::vector<uint8_t> good = bmpmake::bmp4(640, 480, FrameColour(2));
    good.resize(good.size() / 2);   // Ship12: cut short
    bmpmake::save(dir + "/BMP/Ship12.bmp", good);
    fs::remove(dir + "/BMP/Ship13.bmp");   // Ship13: missing
    bmpmake::save(dir + "/BMP/Ship14.bmp", std::vector<uint8_t>(153718, 'x'));   // Ship14: not a picture
    // Ship16: a good picture, but larger than the first file (the buffer)
    bmpmake::save(dir + "/BMP/Ship16.bmp", bmpmake::bmp24(640, 480, [](int, int) { return 0x123456u; }));
    harness::RunResult r = RunProg("glide11", "key space\nticks 2\nsnap t2.png\nticks 1\nsnap t3.png\nticks 1\nsnap t4.png\nticks 1\nsnap t5.png\nticks 1\nsnap t6.png\nticks 1\nsnap t7.png\nticks 1\nsnap t8.png\n", {}, dir);
    const uint32_t expect[] = {FrameColour(1), FrameColour(1), FrameColour(1), FrameColour(1), FrameColour(5),
                               FrameColour(5), FrameColour(7)};
    for (int k = 2; k <= 8; ++k) EXPECT_PIXEL(r.snap("t" + std::to_string(k) + ".png"), 5, 5, expect[k - 2]) << "tick " << k;
}

TEST(Glide11, MissingFirstFrameGivesBlackUntilAGoodOne) {
    std::string dir = FrameFolder("glide11-first");
    fs::remove(dir + "/BMP/Ship10.bmp");
    fs::remove(dir + "/BMP/Ship58.bmp");   // the paint's frame too: nothing good before tick 2
    harness::RunResult r = RunProg("glide11", "snap t0.png\nkey space\nticks 1\nsnap t1.png\nticks 1\nsnap t2.png\n", {}, dir);
    EXPECT_PIXEL(r.snap("t0.png"), 5, 5, Black);
    EXPECT_PIXEL(r.snap("t1.png"), 5, 5, Black);
    EXPECT_PIXEL(r.snap("t2.png"), 5, 5, FrameColour(1));   // the buffer holds the largest frame
    EXPECT_NE(r.stderr_text.find("BMP\\Ship10.bmp"), std::string::npos);
}

TEST(Glide11, MissingFolderGivesOneMessageAndRunsOn) {
    std::string dir = harness::temp_dir("glide11-none");
    harness::RunResult r = RunProg("glide11", "key space\nticks 150\nsnap a.png\n", {}, dir);
    harness::Image a = r.snap("a.png");
    EXPECT_PIXEL(a, 5, 5, Black);
    size_t first = r.stderr_text.find("glide11:");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(r.stderr_text.find("glide11:", first + 1), std::string::npos) << r.stderr_text;
    int x, y;
    BirdBelly(150 - 93, x, y);   // the second pass
    EXPECT_TRUE(Near(a, x, y, BirdBody, 2)) << x << "," << y;
}

// A FIFO in place of a frame file is refused at the open, as a missing file
// is: the same pictures and the same messages, and the program is not held.
TEST(Glide11, AFifoInsteadOfAFrameIsAMissingFrame) {
    const std::string script = "snap t0.png\nkey space\nticks 1\nsnap t1.png\n";
    std::string missing = FrameFolder("glide11-gone58");
    fs::remove(missing + "/BMP/Ship58.bmp");
    harness::RunResult m = RunProg("glide11", script, {}, missing);
    std::string dir = FrameFolder("glide11-fifo58");
    fs::remove(dir + "/BMP/Ship58.bmp");
    ASSERT_EQ(mkfifo((dir + "/BMP/Ship58.bmp").c_str(), 0644), 0);
    harness::RunResult r = harness::run_program("glide11", script, {}, dir, 30);
    ASSERT_FALSE(r.timed_out) << "held at the open of the FIFO";
    EXPECT_EQ(r.exit_code, m.exit_code);
    EXPECT_EQ(r.stderr_text, m.stderr_text);
    for (const char* snap : {"t0.png", "t1.png"}) {
        ASSERT_TRUE(m.snap(snap).ok()) << snap;
        EXPECT_EQ(r.snap(snap).px, m.snap(snap).px) << snap;
    }
}

// ---- titles and window sizes ----

// The titles, blanks included; glide11's window is 640 x 480 outside, so its
// client area is 640 - 2 x 4 by 480 - 4 - 19 - 4 (sizing borders of 4 pixels,
// a caption of 19); the others take the default size.
TEST(Titles, TitlesAndGlide11sWindowSize) {
    const struct {
        const char* prog;
        const char* title;
        const char* client;
    } cases[] = {
        {"glide07", "Drumlin    Picture of Ship from bmp-file.   Move arrow", nullptr},
        {"glide08", "Drumlin   Picture Field from bmp-file.  Move plain", nullptr},
        {"glide09", "Drumlin   Picture Field from bmp-file.  Move Wagon", nullptr},
        {"glide10", "Drumlin   Pictures from bmp-files.  Ship  and  Submarine", nullptr},
        {"glide11", "Drumlin   Pictures from bmp-files.                    Ship  and  Birds", "632x453"},
    };
    for (const auto& c : cases) {
        harness::RunResult r = RunProg(c.prog, "snap a.png\n", {}, LAYER_PROGRAM_DIR);
        std::vector<std::string> w = r.journal_lines("window class=\"Movement\"");
        ASSERT_EQ(w.size(), 1u) << c.prog;
        EXPECT_NE(w[0].find(std::string("title=\"") + c.title + "\""), std::string::npos) << w[0];
        EXPECT_EQ(w[0].back(), '"') << w[0];
        if (c.client) {
            EXPECT_NE(w[0].find(std::string("client=") + c.client + " "), std::string::npos) << w[0];
            harness::Image img = r.snap("a.png");
            EXPECT_EQ(img.w, 632) << c.prog;
            EXPECT_EQ(img.h, 453) << c.prog;
        }
    }
    EXPECT_EQ(std::string("Drumlin   Pictures from bmp-files.                    Ship  and  Birds").find("Ship") -
                  std::string("Drumlin   Pictures from bmp-files.").size(),
              20u);
}

// ---- the real pictures ----

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Colour of pixel (x, y) (y down) of a bottom-up 24- or 4-bit BMP file.
uint32_t FilePixel(const std::vector<uint8_t>& f, int x, int y) {
    auto u32 = [&](size_t o) { return (uint32_t)f[o] | f[o + 1] << 8 | f[o + 2] << 16 | (uint32_t)f[o + 3] << 24; };
    uint32_t off = u32(10), w = u32(18), h = u32(22), bits = f[28];
    uint32_t stride = (w * bits + 31) / 32 * 4;
    size_t row = off + stride * (h - 1 - (uint32_t)y);
    if (bits == 24) return rgb(f[row + 3 * x + 2], f[row + 3 * x + 1], f[row + 3 * x]);
    int idx = x % 2 ? f[row + x / 2] & 15 : f[row + x / 2] >> 4;
    size_t e = 54 + 4 * (size_t)idx;
    return rgb(f[e + 2], f[e + 1], f[e]);
}

TEST(RealPictures, LinkedAndReadPicturesAreShownAsPainted) {
    std::string res = PICTURES_RES_DIR, bin = LAYER_PROGRAM_DIR;
    std::vector<uint8_t> ship = ReadFile(res + "/ship.bmp"), field = ReadFile(res + "/field.bmp");
    std::vector<uint8_t> view10 = ReadFile(res + "/ship10.bmp"), file10 = ReadFile(bin + "/BMP/Ship10.bmp");
    ASSERT_EQ(ship.size(), 921654u);   // 640x480, 24 bits
    ASSERT_EQ(field.size(), 921654u);
    ASSERT_EQ(view10.size(), 153718u);   // 640x480, 4 bits, 16 colours
    EXPECT_TRUE(view10 == file10);
    const int samples[][2] = {{5, 5}, {630, 470}, {320, 300}, {300, 420}};
    harness::Image g7 = RunProg("glide07", "snap a.png\n").snap("a.png");
    harness::Image g8 = RunProg("glide08", "snap a.png\n").snap("a.png");
    harness::Image g10 = RunProg("glide10", "snap a.png\n").snap("a.png");
    harness::Image g11 = RunProg("glide11", "key space\nticks 1\nsnap a.png\n", {}, bin).snap("a.png");
    for (auto& s : samples) {
        EXPECT_PIXEL(g7, 60 + s[0], 15 + s[1], FilePixel(ship, s[0], s[1]));
        EXPECT_PIXEL(g8, 60 + s[0], 15 + s[1], FilePixel(field, s[0], s[1]));
        EXPECT_PIXEL(g10, 60 + s[0], 15 + s[1], FilePixel(view10, s[0], s[1]));
        if (s[0] < g11.w && s[1] < g11.h) {
            EXPECT_PIXEL(g11, s[0], s[1], FilePixel(file10, s[0], s[1]));
        }
    }
}

TEST(RealPictures, DosPicturesKeepThePseudoWindowColours) {
    std::string bin = LAYER_PROGRAM_DIR;
    std::vector<uint8_t> ship = ReadFile(bin + "/ship_16.bmp"), field = ReadFile(bin + "/field_16.bmp");
    ASSERT_EQ(ship.size(), 153718u);          // 640x480
    ASSERT_EQ(field.size(), 118u + 320 * 350);   // 640x350
    auto entry = [](const std::vector<uint8_t>& f, int i) { return rgb(f[54 + 4 * i + 2], f[54 + 4 * i + 1], f[54 + 4 * i]); };
    // the panel 3, the credit 12, the arrow and title 14, the frame 15
    for (const auto* f : {&ship, &field}) {
        EXPECT_EQ(entry(*f, 3), rgb(0, 170, 170));
        EXPECT_EQ(entry(*f, 12), rgb(255, 85, 85));
        EXPECT_EQ(entry(*f, 14), rgb(255, 255, 85));
        EXPECT_EQ(entry(*f, 15), rgb(255, 255, 255));
    }
    EXPECT_EQ(entry(field, 8), rgb(85, 85, 85));   // the wagon's middle bar
    EXPECT_EQ(entry(field, 0), entry(field, 1));   // the background colour 1 shows for 0 as well
}

// ---- a picture override that is not a file ----

// A folder or a FIFO where an override of a linked picture would be is told
// on stderr, and the program shows the linked picture, as when there is no
// override: its first picture is the one of a run with an empty folder.
TEST(ResourceOverride, FolderOrFifoInPlaceOfThePictureShowsTheLinkedOne) {
    const struct {
        const char* prog;
        const char* file;
    } cases[] = {{"glide07", "Bitmap.bmp"}, {"glide08", "Bitmap.bmp"}, {"glide10", "BITMAP10.BMP"}};
    for (const auto& c : cases) {
        harness::Image linked =
            RunProg(c.prog, "snap a.png\n", {{"LAYER_RESOURCES", harness::temp_dir("override-none")}}).snap("a.png");
        ASSERT_TRUE(linked.ok()) << c.prog;
        for (bool fifo : {false, true}) {
            std::string dir = harness::temp_dir("override-odd"), path = dir + "/" + c.file;
            ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0) << path;
            harness::RunResult r = harness::run_program(c.prog, "snap a.png\n", {{"LAYER_RESOURCES", dir}}, "", 30);
            const char* what = fifo ? "a FIFO" : "a folder";
            ASSERT_FALSE(r.timed_out) << c.prog << " held by " << what;
            EXPECT_EQ(r.exit_code, 0) << c.prog << " with " << what << ": " << r.stderr_text;
            EXPECT_EQ(r.stderr_text, "layer: " + path + ": not a regular file; the linked picture is used\n")
                << c.prog << " with " << what;
            EXPECT_EQ(r.snap("a.png").px, linked.px) << c.prog << " with " << what;
        }
    }
}

// ---- a missing picture is harmless ----

TEST(MissingPicture, FrameFiguresAndPromptAreDrawnAsUsual) {
    std::string dir = harness::temp_dir("pictures-broken");
    bmpmake::save(dir + "/Bitmap.bmp", std::vector<uint8_t>(64, 'x'));   // not a picture: no bitmap
    for (const char* prog : {"glide07", "glide08", "glide09"}) {
        harness::RunResult r = RunProg(prog, "snap a.png\nkey space\nticks 20\nsnap b.png\n", {{"LAYER_RESOURCES", dir}});
        harness::Image a = r.snap("a.png"), b = r.snap("b.png");
        ASSERT_TRUE(a.ok() && b.ok()) << prog;
        EXPECT_PIXEL(a, 100, 300, Black) << prog;   // the frame's black inside
        EXPECT_PIXEL(a, 59, 300, White) << prog;
        EXPECT_EQ(r.journal_lines("text x=225 y=100").size(), 1u) << prog;
        std::string p = prog;
        if (p == "glide07") {
            // the trail of arrows of ticks 1 to 20, and the start arrow, on the black
            for (int k : {0, 1, 10, 20}) {
                int x, y;
                ArrowVertex(k, 2, x, y);
                EXPECT_TRUE(Near(b, x, y, Yellow)) << "arrow of tick " << k;
            }
        } else if (p == "glide08") {
            int x, y;
            PlanePoint(Plane(20), 3, 1, x, y);
            EXPECT_TRUE(Near(b, x, y, PlaneFill)) << "the plane of tick 20";
            PlaneState start = Plane(0);
            EXPECT_TRUE(Near(b, V8.X(start.x), V8.Y(start.y), White)) << "its trace from TrajP(0)";
        } else {
            // the carriage and the curtain of tick 20 around an empty window
            for (const Spot& s : carriage) EXPECT_PIXEL(b, s.x, s.y, s.c) << s.what;
            std::vector<std::pair<double, double>> c = CurtainPixels(0.4);
            EXPECT_TRUE(harness::inside_polygon(c, 290, 287));
            EXPECT_PIXEL(b, 290, 287, CurtainFill);
        }
    }
}

// ---- outlines and fills as the platform draws them ----
// The pixels named here were compared with the same program sources drawn by a
// reference Win32 implementation.

TEST(Outlines, Glide07FrameCornersAreRound) {
    // The 3-pixel pen's round joins leave the four outer corner pixels of the
    // frame to the background; the sides next to them are white.
    harness::RunResult r = RunProg("glide07", "snap a.png\n", {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    const int corners[][2] = {{59, 14}, {700, 14}, {59, 495}, {700, 495}};
    for (auto& c : corners) {
        EXPECT_NE(img.at(c[0], c[1]), White) << c[0] << "," << c[1];
        EXPECT_PIXEL(img, c[0] + (c[0] < 100 ? 1 : -1), c[1], White);
        EXPECT_PIXEL(img, c[0], c[1] + (c[1] < 100 ? 1 : -1), White);
    }
}

TEST(Outlines, Glide08PlaneFillMeetsItsOutline) {
    harness::RunResult r = RunProg("glide08", "snap a.png\n", {{"LAYER_RESOURCES", CodedResources()}});
    harness::Image img = r.snap("a.png");
    ASSERT_TRUE(img.ok());
    const uint32_t outline = rgb(112, 112, 112);
    EXPECT_PIXEL(img, 209, 160, PlaneFill);   // the fill reaches the outline
    EXPECT_PIXEL(img, 210, 160, outline);
    EXPECT_PIXEL(img, 194, 136, Code(194 - 60, 136 - 15));   // above the top edge: the picture
    // and nowhere does the fill touch the picture around the plane
    int leaks = 0;
    for (int y = 1; y + 1 < img.h; ++y)
        for (int x = 1; x + 1 < img.w; ++x) {
            if (img.at(x, y) != PlaneFill) continue;
            const uint32_t n[4] = {img.at(x - 1, y), img.at(x + 1, y), img.at(x, y - 1), img.at(x, y + 1)};
            for (uint32_t v : n) leaks += v != PlaneFill && v != outline;
        }
    EXPECT_EQ(leaks, 0);
}

TEST(Outlines, Glide11BirdsFillStaysInsideTheOutline) {
    std::string dir = FrameFolder("glide11-outline");
    harness::RunResult r = RunProg("glide11", "snap a.png\nkey space\nticks 30\nsnap b.png\n", {}, dir);
    for (const char* snap : {"a.png", "b.png"}) {
        harness::Image img = r.snap(snap);
        ASSERT_TRUE(img.ok()) << snap;
        const uint32_t frame = img.at(5, 5);
        int body = 0, leaks = 0;
        for (int y = 1; y + 1 < img.h; ++y)
            for (int x = 1; x + 1 < img.w; ++x) {
                if (img.at(x, y) != BirdBody) continue;
                ++body;
                const uint32_t n[4] = {img.at(x - 1, y), img.at(x + 1, y), img.at(x, y - 1), img.at(x, y + 1)};
                for (uint32_t v : n) leaks += v == frame;
            }
        EXPECT_GT(body, 0) << snap;
        EXPECT_EQ(leaks, 0) << snap;
    }
}

// ---- no GDI object is lost ----

class Objects : public ::testing::TestWithParam<const char*> {};
TEST_P(Objects, FlatOverAThousandTicks) {
    harness::RunResult r = RunProg(GetParam(), "key space\nticks 10\nuncover 0 0 300 300\nticks 990\n", {}, LAYER_PROGRAM_DIR);
    std::vector<std::string> lines = r.journal_lines("objects ");
    ASSERT_GE(lines.size(), 100u) << GetParam();
    size_t from = lines.size() / 10;
    for (size_t i = from; i < lines.size(); i++) ASSERT_EQ(lines[i], lines[from]) << GetParam() << " #" << i;
}
INSTANTIATE_TEST_SUITE_P(Pictures, Objects, ::testing::Values("glide07", "glide08", "glide09", "glide10", "glide11"));

}  // namespace
