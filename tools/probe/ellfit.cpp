// ellfit.cpp - fits candidate rules for the reference's Ellipse figure to the
// recorded probe pixels (tests/platform_gdi/recorded/wine_probe*.txt and any
// further files named): the integer trace the rasteriser uses (raster.h), and,
// with --poly, a search over the ellipse as a polygon (four cubic Bezier
// quadrants or points of the ideal curve, flattened and possibly rounded),
// scan-converted per row at pixel centres.  Counts the recorded 1-pixel-pen and
// pen-less cases each rule reproduces exactly (the figure, rows of the box) and
// prints the smallest failures.  Not part of the build:
//   g++ -O2 -std=c++17 -o ellfit tools/probe/ellfit.cpp
//   ./ellfit [--poly] [more recorded files...]
// The polygon search peaks at 662 of the 1,044 cases of the first recordings
// (where the trace reproduces all of them): no polygon approximation whose
// shape scales with the box fits them, and several recorded pixels lie
// outside the ideal ellipse.
#include "ellfit_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

struct Pt { double x, y; };

struct Rule {
    // Ellipse box: [l + e0x, r - e1x] x [t + e0y, b - e1y].
    double e0x = 0, e1x = 1, e0y = 0, e1y = 1;
    int curve = 0;      // 0: Bezier quadrants, 1: ideal points at equal angles
    int flat = 0;       // 0: n equal steps of t per quadrant, 1: adaptive subdivision to tolerance
    int n = 4;          // steps per quadrant
    double tol = 0.5;   // flatness tolerance
    double round = 0;   // vertex grid (0: none)
    int rmode = 0;      // 0 nearest (half up), 1 floor, 2 toward centre, 3 away
    double sx = 0, sy = 0;  // sample offsets within the pixel
    double kappa = 0.5522847498;
    std::string describe() const {
        char buf[256];
        std::snprintf(buf, sizeof buf, "box[l+%.1f,r-%.1f]x[t+%.1f,b-%.1f] %s %s n=%d tol=%.3f round=%.4f rmode=%d sample(%.1f,%.1f) k=%.4f",
                      e0x, e1x, e0y, e1y, curve ? "ideal" : "bezier", flat ? "adaptive" : "fixed", n, tol, round, rmode, sx, sy, kappa);
        return buf;
    }
};

static void bez_fixed(std::vector<Pt>& v, Pt p0, Pt p1, Pt p2, Pt p3, int n) {
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n, u = 1 - t;
        v.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
}
static double segdist(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x, dy = b.y - a.y, L = std::sqrt(dx * dx + dy * dy);
    if (L == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / L;
}
static void bez_adapt(std::vector<Pt>& v, Pt p0, Pt p1, Pt p2, Pt p3, double tol, int depth) {
    if (depth > 12 || std::max(segdist(p1, p0, p3), segdist(p2, p0, p3)) <= tol) {
        v.push_back(p3);
        return;
    }
    Pt a{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, b{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, c{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
    Pt d{(a.x + b.x) / 2, (a.y + b.y) / 2}, e{(b.x + c.x) / 2, (b.y + c.y) / 2};
    Pt m{(d.x + e.x) / 2, (d.y + e.y) / 2};
    bez_adapt(v, p0, a, d, m, tol, depth + 1);
    bez_adapt(v, m, e, c, p3, tol, depth + 1);
}

static double rnd(double x, double g, int mode, double c) {
    if (g <= 0) return x;
    double q = x / g;
    switch (mode) {
    case 0: q = std::floor(q + 0.5); break;
    case 1: q = std::floor(q); break;
    case 2: q = x < c ? std::ceil(q) : std::floor(q); break;
    default: q = x < c ? std::floor(q) : std::ceil(q); break;
    }
    return q * g;
}

static std::vector<Pt> polygon(const Rule& R, int l, int t, int r, int b) {
    double x0 = l + R.e0x, x1 = r - R.e1x, y0 = t + R.e0y, y1 = b - R.e1y;
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, a = (x1 - x0) / 2, bb = (y1 - y0) / 2;
    std::vector<Pt> v;
    // Quadrants counter-clockwise on screen starting at the right point.
    const int sgx[4] = {1, -1, -1, 1}, sgy[4] = {-1, -1, 1, 1};
    for (int q = 0; q < 4; ++q) {
        // from axis point to axis point
        Pt p0, p3;
        bool startx = (q % 2 == 0);
        if (startx) { p0 = {cx + sgx[q] * a, cy}; p3 = {cx, cy + sgy[q] * bb}; }
        else { p0 = {cx, cy + sgy[q] * bb}; p3 = {cx + sgx[q] * a, cy}; }
        if (v.empty()) v.push_back(p0);
        if (R.curve == 0) {
            Pt p1, p2;
            if (startx) { p1 = {p0.x, cy + sgy[q] * bb * R.kappa}; p2 = {cx + sgx[q] * a * R.kappa, p3.y}; }
            else { p1 = {cx + sgx[q] * a * R.kappa, p0.y}; p2 = {p3.x, cy + sgy[q] * bb * R.kappa}; }
            if (R.flat == 0) bez_fixed(v, p0, p1, p2, p3, R.n);
            else bez_adapt(v, p0, p1, p2, p3, R.tol, 0);
        } else {
            for (int i = 1; i <= R.n; ++i) {
                double th = M_PI / 2 * i / R.n;
                double c = std::cos(th), s = std::sin(th);
                if (!startx) std::swap(c, s);
                v.push_back({cx + sgx[q] * a * c, cy + sgy[q] * bb * s});
            }
        }
    }
    v.pop_back();  // closing point repeats the first
    for (auto& p : v) { p.x = rnd(p.x, R.round, R.rmode, cx); p.y = rnd(p.y, R.round, R.rmode, cy); }
    return v;
}

// Pixels of row y whose sample point (x + sx, y + sy) is inside: left edges in,
// right edges out; rows sampled half open in y.
static void scan(const std::vector<Pt>& v, double sx, double sy, int t, int H, std::vector<int>& xa, std::vector<int>& xb) {
    xa.assign(H, 1); xb.assign(H, 0);
    std::vector<double> xs;
    for (int k = 0; k < H; ++k) {
        double ys = t + k + sy;
        xs.clear();
        for (size_t i = 0; i < v.size(); ++i) {
            Pt a = v[i], b = v[(i + 1) % v.size()];
            if (a.y == b.y) continue;
            if (a.y > b.y) std::swap(a, b);
            if (ys < a.y || ys >= b.y) continue;
            xs.push_back(a.x + (ys - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        if (xs.size() < 2) continue;
        std::sort(xs.begin(), xs.end());
        double lo = xs.front(), hi = xs.back();
        int x0 = (int)std::ceil(lo - sx), x1 = (int)std::ceil(hi - sx) - 1;
        if (x0 <= x1) { xa[k] = x0; xb[k] = x1; }
    }
}

// The traced figure (raster.h's ellipse_span): per row the first U the trace
// reaches, in doubled units on the box less one pixel, mirrored.
static void traced(int l, int t, int r, int b, std::vector<int>& xa, std::vector<int>& xb) {
    const long long A = r - l - 1, B = b - t - 1, v0 = B & 1;
    const int H = b - t;
    xa.assign(H, 1); xb.assign(H, 0);
    std::vector<long long> widest((B - v0) / 2 + 1, -1);
    auto f = [&](long long u, long long v) { return B * B * u * u + A * A * v * v - A * A * B * B; };
    long long U = A, V = v0;
    widest[0] = A;
    while (U > 0) {
        if (V + 2 > B) U -= 2;
        else {
            long long fd = f(U - 2, V + 2);
            if (fd < 0) { if (f(U, V + 2) + fd >= 0) U -= 2; V += 2; }
            else { if (fd + f(U - 2, V) <= 0) V += 2; U -= 2; }
        }
        if (U >= 0 && widest[(V - v0) / 2] < 0) widest[(V - v0) / 2] = U;
    }
    for (int k = 0; k < H; ++k) {
        long long V2 = 2 * k - B;
        if (V2 < 0) V2 = -V2;
        long long u = widest[(V2 - v0) / 2];
        if (u >= 0) { xa[k] = int(l + (A - u) / 2); xb[k] = int(l + (A + u) / 2); }
    }
}

static bool same(const Case& c, const std::vector<int>& xa, const std::vector<int>& xb) {
    for (int k = 0; k < c.b - c.t; ++k) {
        bool e1 = xa[k] > xb[k], e2 = c.xa[k] > c.xb[k];
        if (e1 != e2 || (!e1 && (xa[k] != c.xa[k] || xb[k] != c.xb[k]))) return false;
    }
    return true;
}

static bool small(const Case& c) { return c.r - c.l < 3 || c.b - c.t < 3; }

static int score(const Rule& R, const std::vector<Case>& cs, std::vector<const Case*>* fails) {
    int ok = 0;
    std::vector<int> xa, xb;
    for (const Case& c : cs) {
        auto v = polygon(R, c.l, c.t, c.r, c.b);
        scan(v, R.sx, R.sy, c.t, c.b - c.t, xa, xb);
        if (same(c, xa, xb)) ++ok;
        else if (fails) fails->push_back(&c);
    }
    return ok;
}

int main(int argc, char** argv) {
    std::string dir = "tests/platform_gdi/recorded/";
    bool poly = false;
    std::vector<Case> all;
    read_cases(dir + "wine_probe.txt", true, all);
    read_cases(dir + "wine_probe_unmatched.txt", false, all);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--poly") == 0) poly = true;
        else read_cases(argv[i], false, all);
    }
    std::vector<Case> cs;
    for (auto& c : all) if (!small(c) && c.contiguous) cs.push_back(c);
    std::printf("%zu cases at least 3 x 3\n", cs.size());
    {
        int ok = 0;
        std::vector<const Case*> f;
        std::vector<int> xa, xb;
        for (const Case& c : cs) {
            traced(c.l, c.t, c.r, c.b, xa, xb);
            if (same(c, xa, xb)) ++ok;
            else f.push_back(&c);
        }
        std::printf("trace: %d of %zu; failures:", ok, cs.size());
        for (size_t i = 0; i < f.size() && i < 30; ++i) std::printf(" %s", f[i]->name.c_str());
        std::printf("\n");
    }
    if (!poly) return 0;
    struct Res { int s; Rule R; };
    std::vector<Res> best;
    auto consider = [&](const Rule& R) {
        int s = score(R, cs, nullptr);
        best.push_back({s, R});
    };
    const double es[] = {0, 0.5, 1};
    const double grids[] = {0, 1.0 / 16, 0.5, 1};
    const double ss[] = {0, 0.5};
    for (double e0 : es) for (double e1 : es)
    for (int curve = 0; curve < 2; ++curve)
    for (int flat = 0; flat < (curve ? 1 : 2); ++flat)
    for (int n = 1; n <= (flat ? 8 : 16); ++n)
    for (double g : grids) for (int rm = 0; rm < (g > 0 ? 4 : 1); ++rm)
    for (double sx : ss) for (double sy : ss) {
        Rule R;
        R.e0x = R.e0y = e0; R.e1x = R.e1y = e1;
        R.curve = curve; R.flat = flat; R.n = n;
        R.tol = flat ? std::pow(2.0, n - 6) : 0;  // 1/32 .. 4
        R.round = g; R.rmode = rm; R.sx = sx; R.sy = sy;
        consider(R);
    }
    std::sort(best.begin(), best.end(), [](const Res& a, const Res& b) { return a.s > b.s; });
    for (int i = 0; i < 15 && i < (int)best.size(); ++i) std::printf("%4d  %s\n", best[i].s, best[i].R.describe().c_str());
    std::vector<const Case*> f;
    score(best[0].R, cs, &f);
    std::sort(f.begin(), f.end(), [](const Case* a, const Case* b) { return (a->r - a->l) * (a->b - a->t) < (b->r - b->l) * (b->b - b->t); });
    std::printf("smallest failures:");
    for (int i = 0; i < 30 && i < (int)f.size(); ++i) std::printf(" %s", f[i]->name.c_str());
    std::printf("\n");
}
