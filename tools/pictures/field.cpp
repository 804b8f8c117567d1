// field.cpp - gently rolling farmland under a blue sky with white clouds.
//
// The land is a height field (long low hills) carrying a patchwork of fields
// with hedges, scattered trees, a few farmhouses and a winding lane.  It is
// drawn column by column from near to far (each column keeps the highest row
// drawn so far), which suits a level camera looking across a height field;
// the sky is drawn per pixel above the land.
#include "scenes.h"

#include <algorithm>
#include <cmath>

namespace pic {
namespace {

const V3 kSun = norm(v3(-0.55, -0.35, 0.76));

struct Ground {
    double h;   // height
    V3 col;
    bool round = false;   // a tree crown: its own normal
    V3 n;
};

double hills(double x, double y) {
    return 34 * std::sin(0.0031 * x + 0.4) * std::sin(0.0023 * y + 1.1) + 20 * std::sin(0.0052 * x - 0.0017 * y + 2.0) +
           26 * fbm(x * 0.0015, y * 0.0015, 3, 11) + 60 * smoothstep(1800, 5200, y) * fbm(x * 0.0009, 3.0, 3, 12);
}

double lane_x(double y) { return 90 * std::sin(y * 0.006) + 35 * std::sin(y * 0.017 + 1) - 40; }

Ground ground(double x, double y) {
    Ground g;
    g.h = hills(x, y);
    // fields: a rotated grid of plots
    const double ca = std::cos(0.27), sa = std::sin(0.27);
    double u = x * ca - y * sa, v = x * sa + y * ca;
    double cu = u / 110, cv = v / 80;
    int iu = static_cast<int>(std::floor(cu)), iv = static_cast<int>(std::floor(cv));
    double k = hash01(iu, iv, 21);
    static const V3 plots[] = {rgb(92, 152, 52),  rgb(118, 172, 62), rgb(74, 134, 44), rgb(104, 160, 70),
                               rgb(132, 178, 74), rgb(86, 144, 58),  rgb(196, 178, 86), rgb(146, 116, 74)};
    int pi = k < 0.9 ? static_cast<int>(k / 0.9 * 6) : k < 0.96 ? 6 : 7;
    g.col = plots[pi];
    // furrows or mowing stripes inside a plot
    double stripe = 0.5 + 0.5 * std::sin((pi % 2 ? u : v) * 1.1);
    g.col = g.col * (0.93 + 0.07 * stripe);
    double du = std::min(cu - iu, iu + 1 - cu) * 110, dv = std::min(cv - iv, iv + 1 - cv) * 80;
    double edge = std::min(du, dv);
    bool lane = std::fabs(x - lane_x(y)) < 3.5;
    if (lane) {
        g.col = rgb(178, 168, 138);
        return g;
    }
    if (edge < 2.6) {   // hedge
        g.col = rgb(44, 86, 34);
        g.h += 2.4 * (1 - edge / 2.6) + 0.6;
    }
    // trees: one perhaps in each cell of a jittered grid, more along hedges
    {
        int tx = static_cast<int>(std::floor(x / 26)), ty = static_cast<int>(std::floor(y / 26));
        for (int j = ty - 1; j <= ty + 1; ++j)
            for (int i = tx - 1; i <= tx + 1; ++i) {
                double p = hash01(i, j, 31);
                if (p > 0.11) continue;
                double ox = (i + 0.2 + 0.6 * hash01(i, j, 32)) * 26, oy = (j + 0.2 + 0.6 * hash01(i, j, 33)) * 26;
                if (std::fabs(ox - lane_x(oy)) < 8) continue;
                double r = 3.5 + 3 * hash01(i, j, 34);
                double d2 = (x - ox) * (x - ox) + (y - oy) * (y - oy);
                if (d2 >= r * r) continue;
                double s = std::sqrt(1 - d2 / (r * r));
                double top = hills(ox, oy) + r * 0.5 + r * 1.3 * std::sqrt(s);
                if (top > g.h) {
                    g.h = top;
                    double tone = 0.8 + 0.4 * hash01(i, j, 35);
                    g.col = rgb(40, 96, 36) * (tone * (0.5 + 0.5 * s));   // darker under the crown
                    g.round = true;
                    g.n = norm(v3((x - ox) / r, (y - oy) / r, s));
                }
            }
    }
    // farmhouses: white walls under a red roof
    {
        int hx = static_cast<int>(std::floor(x / 280)), hy = static_cast<int>(std::floor(y / 280));
        if (hash01(hx, hy, 41) < 0.22) {
            double ox = (hx + 0.3 + 0.4 * hash01(hx, hy, 42)) * 280, oy = (hy + 0.3 + 0.4 * hash01(hx, hy, 43)) * 280;
            double ax = std::fabs(x - ox), ay = std::fabs(y - oy);
            if (ax < 9 && ay < 6 && std::fabs(ox - lane_x(oy)) > 14) {
                double base = hills(ox, oy);
                double wall = base + 7, roof = wall + 5 * (1 - ay / 6);
                g.h = roof;
                g.col = ay > 5.2 ? rgb(232, 226, 210) : rgb(172, 62, 42);
                if (ax > 8.4) g.col = rgb(222, 216, 200);
            }
        }
    }
    return g;
}

V3 sky(V3 d) {
    double e = std::max(0.0, d.z);
    V3 c = mix(rgb(196, 214, 236), rgb(48, 104, 196), std::pow(e, 0.5));
    if (d.z > 0.003) {
        double px = d.x / d.z * 900, py = d.y / d.z * 900;
        double n = fbm(px * 0.0017, py * 0.0022, 6, 5);
        double cover = smoothstep(0.47, 0.66, n) * smoothstep(0.003, 0.05, e);
        double shade = 0.74 + 0.26 * smoothstep(0.45, 0.8, fbm(px * 0.0017 + 0.02, py * 0.0022 + 0.05, 6, 5));
        c = mix(c, rgb(252, 252, 255) * shade, cover);
    }
    return c;
}

}  // namespace

Image field_picture(int w, int h, int ss, int horizon) {
    Image img(w * ss, h * ss);
    const double f = 420.0 * ss;
    const double camH = 70, hz = (horizon + 0.5) * ss;
    for (int x = 0; x < img.w; ++x) {
        double dx = (x + 0.5 - img.w * 0.5) / f;
        int ybuf = img.h;
        for (double z = 20; z < 7000 && ybuf > 0; z += 0.15 + z * 0.003) {
            double wx = dx * z, wy = z;
            Ground g = ground(wx, wy);
            double sy = hz - f * (g.h - camH) / z;
            int top = std::max(0, static_cast<int>(std::ceil(sy - 0.5)));
            if (top >= ybuf) continue;
            double e = 0.6 + z * 0.002;
            double gx = (ground(wx + e, wy).h - g.h) / e, gy = (ground(wx, wy + e).h - g.h) / e;
            V3 n = g.round ? g.n : norm(v3(-gx, -gy, 1));
            double lam = std::max(0.0, dot(n, kSun));
            V3 c = g.col * (0.45 + 0.75 * lam);
            c = mix(c, rgb(186, 204, 222), 1 - std::exp(-z / 3600));
            for (int y = top; y < ybuf; ++y) img.at(x, y) = c;
            ybuf = top;
        }
        for (int y = 0; y < ybuf; ++y) {
            V3 d = norm(v3(dx, 1, (hz - (y + 0.5)) / f));
            img.at(x, y) = sky(d);
        }
    }
    return downsample(img, ss);
}

}  // namespace pic
