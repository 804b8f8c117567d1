// ship.cpp - a three-masted sailing ship under full sail on the open sea.
//
// The ship is a small model in its own frame (x towards the bow, y to port,
// z up, the waterline at z = 0): a lofted hull with deck and transom, three
// masts with braced yards and billowing square sails, two jibs on the
// bowsprit, a spanker, pennants and the main rigging.  The sea and the sky are
// drawn per pixel from the camera's rays; the hull below the waterline is
// hidden by the sea.
#include "scenes.h"

#include <cmath>

namespace pic {
namespace {

// Paints a sailing ship over a sea and sky computed per pixel. build_ship assembles triangles and
// lines once in the ship's own frame; sea_background colours each camera ray with sky_colour or
// sea_colour; sea_picture copies that background, turns the model to the heading, rasterises it
// and averages the samples. The material number travels with each triangle to shade_ship, which
// picks colours from the unrotated model position, so patterns stay fixed to the ship. The
// background must come from the same view and ss as the ship drawn over it.
enum Material { HULL, DECK, TRANSOM, WOOD, SAIL, FLAG };

const double kPi = 3.14159265358979323846;
const V3 kSun = norm(v3(-0.45, -0.65, 0.62));   // towards the sun

double half_beam(double t) {   // t = x / 20, -1 stern .. 1 bow
    // Both branches give 5.2 at t = 0, so the sides join smoothly. The bow closes to 0 while the
    // stern keeps 58 percent, about 3.0. The max guards the root against a t slightly above 1.
    if (t >= 0) return 5.2 * std::sqrt(std::max(0.0, 1 - std::pow(t, 2.2)));
    return 5.2 * (1 - 0.42 * t * t);
}
double deck_z(double t) {
    // The first smoothstep has its edges reversed, so it rises towards the stern: t = -0.65 is
    // halfway and adds 1.1. The second raises the deck at the bow.
    return 3.2 + 1.1 * t * t + 2.2 * smoothstep(-0.55, -0.75, t) + 0.9 * smoothstep(0.62, 0.8, t);
}
// Flat at -3 up to t = 0.75, then rising to 0.6, so the stem ends above the waterline.
double keel_z(double t) { return -3.0 + 3.6 * smoothstep(0.75, 1.0, t); }

// Runs from the keel at a = 0 to the deck edge at a = pi/2, with side -1 or 1. The power 0.6 makes
// the section fuller: at 30 degrees the sine is 0.5 but the width is already 0.66 of the half
// beam.
V3 hull_point(double t, double a, double side) {
    double b = half_beam(t), zd = deck_z(t), zk = keel_z(t);
    double s = std::sin(a);
    return v3(20 * t, side * b * std::pow(s, 0.6), zk + (zd - zk) * (1 - std::cos(a)));
}

struct Model {
    struct Tri {
        V3 p[3], n[3];
        int mat;
    };
    std::vector<Tri> tris;
    struct Line {
        V3 a, b;
    };
    std::vector<Line> lines;

    void tri(V3 a, V3 b, V3 c, V3 na, V3 nb, V3 nc, int mat) { tris.push_back({{a, b, c}, {na, nb, nc}, mat}); }
    void flat(V3 a, V3 b, V3 c, int mat) {
        // The corner order decides which way the normal points; shade_ship later turns it towards
        // the viewer for the solid materials.
        V3 n = norm(cross(b - a, c - a));
        tri(a, b, c, n, n, n, mat);
    }
    // Split along a-c with a normal for each half, so the four corners need not lie in one plane.
    void quad(V3 a, V3 b, V3 c, V3 d, int mat) {
        flat(a, b, c, mat);
        flat(a, c, d, mat);
    }
    // A tapering spar from p to q with radii r0 and r1 (eight sides).
    void spar(V3 p, V3 q, double r0, double r1) {
        V3 ax = norm(q - p);
        // A nearly upright spar, such as a mast, takes the x axis as helper, because its cross
        // product with z would be close to zero.
        V3 u = norm(cross(ax, std::fabs(ax.z) < 0.9 ? v3(0, 0, 1) : v3(1, 0, 0)));
        V3 w = cross(ax, u);
        const int n = 8;
        for (int i = 0; i < n; ++i) {
            double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            V3 d0 = u * std::cos(a0) + w * std::sin(a0), d1 = u * std::cos(a1) + w * std::sin(a1);
            // The normals point straight out from the axis and are shared by neighbouring faces,
            // which makes eight sides look round. The ends stay open.
            tri(p + d0 * r0, p + d1 * r0, q + d1 * r1, d0, d1, d1, WOOD);
            tri(p + d0 * r0, q + d1 * r1, q + d0 * r1, d0, d1, d0, WOOD);
        }
    }
    // A grid surface f(u, v), u and v in [0, 1].
    template <class F>
    void sheet(F f, int nu, int nv, int mat) {
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                // Neighbouring cells compute their shared corners from the same fractions, so f
                // must give equal results for equal arguments or gaps would open.
                double u0 = double(i) / nu, u1 = double(i + 1) / nu;
                double v0 = double(j) / nv, v1 = double(j + 1) / nv;
                quad(f(u0, v0), f(u1, v0), f(u1, v1), f(u0, v1), mat);
            }
    }
};

// A square sail between two yards of a mast at x = xm, braced by `brace`
// radians about the mast: bottom yard at z0 with half-width h0, top at z1
// with h1; it bellies forward by up to `belly`.
void square_sail(Model& m, double xm, double z0, double h0, double z1, double h1, double brace, double belly) {
    auto f = [=](double u, double v) {
        double hw = h0 + (h1 - h0) * v;
        double y = (2 * u - 1) * hw;
        // The last factor is 0 at the side edges and 1 in the middle. The sine peaks at v of about
        // 0.41 and falls to 0 at the top yard, while the foot keeps about half the belly. The
        // constant 0.5 holds the cloth just ahead of the yards, which sit at 0.4.
        double dx = 0.5 + belly * std::pow(std::sin(kPi * (0.15 + 0.85 * v)), 0.8) * (1 - (2 * u - 1) * (2 * u - 1));
        double z = z0 + (z1 - z0) * v;
        // Turns the offset (dx, y) about the mast by the brace angle; the yards below use the same
        // rotation.
        return v3(xm + dx * std::cos(brace) - y * std::sin(brace), dx * std::sin(brace) + y * std::cos(brace), z);
    };
    m.sheet(f, 10, 8, SAIL);
    // the yards
    for (int k = 0; k < 2; ++k) {
        // Each yard reaches 0.4 beyond the sail at both ends.
        double z = k ? z1 : z0, hw = (k ? h1 : h0) + 0.4;
        V3 a = v3(xm + 0.4 * std::cos(brace) + hw * std::sin(brace), 0.4 * std::sin(brace) - hw * std::cos(brace), z);
        V3 b = v3(xm + 0.4 * std::cos(brace) - hw * std::sin(brace), 0.4 * std::sin(brace) + hw * std::cos(brace), z);
        m.spar(a, b, 0.2, 0.2);
    }
}

// A triangular sail with corners a, b, c that bellies sideways by `belly`.
void tri_sail(Model& m, V3 a, V3 b, V3 c, double belly) {
    const int n = 8;
    auto at = [&](int i, int j) {
        double u = double(i) / n, v = double(j) / n, w = 1 - u - v;
        V3 p = a * w + b * u + c * v;
        // The product u * v * w is 1/27 at the centre and 0 on all three edges, so the middle
        // moves by exactly belly while the edges stay straight.
        p.y += belly * 27 * u * v * w;
        return p;
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + j < n; ++i) {
            m.flat(at(i, j), at(i + 1, j), at(i, j + 1), SAIL);
            // The second, inverted triangle exists only inside the slanting edge; together the two
            // kinds make n * n = 64 triangles.
            if (i + j + 1 < n) m.flat(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), SAIL);
        }
}

Model build_ship() {
    Model m;
    // hull sides and bulwarks
    const int NS = 48, NA = 10;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < NS; ++i)
            for (int j = 0; j < NA; ++j) {
                double t0 = -1 + 2.0 * i / NS, t1 = -1 + 2.0 * (i + 1) / NS;
                double a0 = (kPi / 2) * j / NA, a1 = (kPi / 2) * (j + 1) / NA;
                V3 p00 = hull_point(t0, a0, side), p10 = hull_point(t1, a0, side);
                V3 p11 = hull_point(t1, a1, side), p01 = hull_point(t0, a1, side);
                // The order is reversed on the other side so that the two halves are mirror
                // images, normals included.
                if (side > 0) m.quad(p00, p10, p11, p01, HULL);
                else m.quad(p00, p01, p11, p10, HULL);
            }
    for (int i = 0; i < NS; ++i) {
        double t0 = -1 + 2.0 * i / NS, t1 = -1 + 2.0 * (i + 1) / NS;
        double b0 = half_beam(t0), b1 = half_beam(t1), z0 = deck_z(t0), z1 = deck_z(t1);
        m.quad(v3(20 * t0, -b0, z0), v3(20 * t1, -b1, z1), v3(20 * t1, b1, z1), v3(20 * t0, b0, z0), DECK);
        for (int side = -1; side <= 1; side += 2)   // bulwark
            m.quad(v3(20 * t0, side * b0, z0), v3(20 * t1, side * b1, z1), v3(20 * t1, side * b1, z1 + 0.9),
                   v3(20 * t0, side * b0, z0 + 0.9), HULL);
    }
    // transom
    {
        // Centre of a fan whose rim is the hull section at the stern.
        V3 c = v3(-20, 0, (keel_z(-1) + deck_z(-1)) / 2);
        for (int side = -1; side <= 1; side += 2)
            for (int j = 0; j < NA; ++j) {
                V3 p0 = hull_point(-1, (kPi / 2) * j / NA, side), p1 = hull_point(-1, (kPi / 2) * (j + 1) / NA, side);
                // The normals are given outright as pointing aft, because the two sides wind in
                // opposite directions and flat would give them opposite normals.
                m.tri(c, p0, p1, v3(-1, 0, 0), v3(-1, 0, 0), v3(-1, 0, 0), TRANSOM);
            }
        double zd = deck_z(-1), b = half_beam(-1);
        m.quad(v3(-20, -b, zd), v3(-20, b, zd), v3(-20, b, zd + 0.9), v3(-20, -b, zd + 0.9), TRANSOM);
    }
    // masts and bowsprit
    struct Mast {
        double x, top, scale;
        int sails;
    };
    const Mast masts[3] = {{9, 34, 0.9, 4}, {-1, 39, 1.0, 4}, {-11, 29, 0.75, 3}};
    // A negative angle turns the sails' forward side to starboard (-y). The jibs' negative belly
    // and the spanker's minus sign agree with it; change them together.
    const double brace = -0.6;
    for (const Mast& mt : masts) {
        double zd = deck_z(mt.x / 20);
        // The foot starts 1 below the deck so that no gap shows there.
        m.spar(v3(mt.x, 0, zd - 1), v3(mt.x, 0, mt.top), 0.5, 0.2);
        // yards from the lowest up: heights and half-widths of the main mast, scaled
        const double zs[5] = {9.5, 17.5, 24.5, 30.5, 35.5};
        const double hs[5] = {11, 9.2, 7.4, 5.6, 4.0};
        // With three sails the lowest one is left out: first is 1 and the loop runs over k = 1 to
        // 3.
        int first = 4 - mt.sails;
        for (int k = first; k < 4; ++k) {
            // Heights are measured from the deck at the mast and then scaled. Taking 0.3 off the
            // top leaves room for the next sail's bottom yard: on the middle mast one sail ends
            // near 16.1 and the next starts near 16.4.
            double z0 = zd + (zs[k] - 4.3) * mt.scale, z1 = zd + (zs[k + 1] - 4.3) * mt.scale - 0.3;
            square_sail(m, mt.x, z0, hs[k] * mt.scale, z1, hs[k + 1] * mt.scale, brace, 1.6 * mt.scale);
        }
        // pennant streaming aft
        m.flat(v3(mt.x, 0, mt.top + 0.1), v3(mt.x - 5, 0.6, mt.top - 0.5), v3(mt.x, 0, mt.top - 1.2), FLAG);
    }
    m.spar(v3(17, 0, 4.6), v3(32, 0, 9.8), 0.4, 0.18);
    double zf = deck_z(0.45);
    tri_sail(m, v3(9.6, 0, 30), v3(31, 0, 9.6), v3(17, 0, zf + 2.6), -1.4);
    tri_sail(m, v3(9.6, 0, 23), v3(25, 0, 7.6), v3(13.5, 0, zf + 2.2), -1.2);
    // spanker on the mizzen, with gaff and boom
    {
        double zd = deck_z(-0.55);
        V3 a = v3(-11.4, 0, zd + 2.4), b = v3(-11.4, 0, 20.5), c = v3(-19.5, 0, 23.5), d = v3(-22.5, 0, zd + 3.2);
        auto f = [&](double u, double v) {
            // Blends the four corners: u runs aft along boom and gaff, v from boom to gaff.
            V3 p = mix(mix(a, d, u), mix(b, c, u), v);
            // The product of sines is 0 on all four edges, so the sail bulges yet stays joined to
            // its spars.
            p.y -= 1.3 * std::sin(kPi * u) * std::sin(kPi * v);
            return p;
        };
        m.sheet(f, 8, 8, SAIL);
        m.spar(b, c, 0.18, 0.15);
        m.spar(a, d, 0.2, 0.15);
    }
    // rigging: stays and shrouds
    m.lines.push_back({v3(9, 0, 34), v3(32, 0, 9.8)});
    m.lines.push_back({v3(-1, 0, 38), v3(9, 0, 26)});
    m.lines.push_back({v3(-11, 0, 28), v3(-1, 0, 24)});
    m.lines.push_back({v3(32, 0, 9.8), v3(19.5, 0, 0.8)});
    for (const Mast& mt : masts)
        for (int side = -1; side <= 1; side += 2)
            for (int k = -1; k <= 1; ++k) {
                // Three shrouds a side meet the bulwark top 1.2, 2.5 and 3.8 behind the mast.
                double x = mt.x - 2.5 + k * 1.3, t = x / 20;
                m.lines.push_back({v3(mt.x, 0, mt.top - 6 * mt.scale), v3(x, side * half_beam(t), deck_z(t) + 0.9)});
            }
    return m;
}

V3 sky_colour(V3 d, bool clouds) {
    // d must be a unit vector, so d.z is the sine of the elevation. Clamping keeps pow from a
    // negative base.
    double e = std::max(0.0, d.z);
    V3 horizon = rgb(206, 220, 232), zenith = rgb(62, 112, 192);
    V3 c = mix(horizon, zenith, std::pow(e, 0.55));
    if (clouds && d.z > 0.004) {
        // Meets the ray with a flat cloud layer 1500 up: d.x = d.z gives px = 1500. The 0.004
        // limit above keeps this division away from zero.
        double px = d.x / d.z * 1500, py = d.y / d.z * 1500;
        double n = fbm(px * 0.0011, py * 0.0016, 5, 7);
        // The second factor fades the clouds out towards the horizon, where the layer is stretched
        // most.
        double cover = smoothstep(0.52, 0.72, n) * smoothstep(0.004, 0.06, e);
        double shade = 0.78 + 0.22 * smoothstep(0.3, 0.8, fbm(px * 0.0011 + 0.35, py * 0.0016 + 0.6, 4, 7));
        c = mix(c, rgb(250, 250, 252) * shade, cover * 0.92);
    }
    return c;
}

V3 sea_colour(const Camera& cam, V3 d) {
    // Distance to the water plane z = 0, for a camera above it and a ray pointing down: height 10
    // and d.z = -0.1 give t = 100.
    double t = cam.pos.z / -d.z;
    V3 p = cam.pos + d * t;
    // a few long swells and shorter waves: gradient of their height
    struct Wave {
        double kx, ky, a, ph;
    };
    static const Wave waves[] = {{0.16, 0.05, 0.30, 0.0}, {0.11, -0.09, 0.35, 1.7}, {0.31, 0.17, 0.09, 0.4},
                                 {-0.23, 0.37, 0.06, 2.2}, {0.52, -0.31, 0.035, 4.1}, {0.83, 0.44, 0.02, 5.3}};
    // Flattens the waves with distance, to 37 percent at 700, where they would be too fine for the
    // pixels.
    double fade = std::exp(-t / 700);
    double gx = 0, gy = 0;
    for (const Wave& w : waves) {
        // The wave height is a * sin(phase), so its slope is a * cos(phase) times kx or ky.
        double c = std::cos(w.kx * p.x + w.ky * p.y + w.ph) * w.a;
        gx += c * w.kx;
        gy += c * w.ky;
    }
    V3 n = norm(v3(-gx * fade, -gy * fade, 1));
    double cosi = std::max(0.0, -dot(d, n));
    // Schlick's approximation: 2 percent reflection looking straight down, rising to all of it at
    // a grazing angle.
    double fres = 0.02 + 0.98 * std::pow(1 - cosi, 5);
    V3 r = d - n * (2 * dot(d, n));
    // A tilted wave can reflect a ray below the horizon; lifting it keeps the sky lookup above.
    // The vector is no longer of unit length, hence the norm calls below.
    if (r.z < 0.01) r.z = 0.01;
    V3 water = rgb(12, 52, 78) * (0.75 + 0.25 * std::max(0.0, dot(n, kSun)));
    // mix does not clamp, so the boosted reflection is capped at 1 here.
    V3 c = mix(water, sky_colour(norm(r), false), std::min(1.0, fres * 1.2));
    // The high power keeps the glint narrow: a cosine of 0.99 is already down to about 0.02.
    double glint = std::pow(std::max(0.0, dot(norm(r), kSun)), 400);
    c = c + v3(1, 0.95, 0.85) * (glint * 2.5);
    // Haze comes last so that it also dims distant glints; at t = 3000 it makes up 63 percent.
    return mix(c, rgb(200, 214, 226), 1 - std::exp(-t / 3000));
}

bool shade_ship(const Fragment& f, V3& out) {
    V3 n = norm(f.normal);
    // A positive product means the normal points away from the viewer. Turning it lights the
    // visible side whatever the winding; sails and flags handle their light separately.
    if (dot(n, f.view) > 0 && f.material != SAIL && f.material != FLAG) n = n * -1.0;
    double lam = std::max(0.0, dot(n, kSun));
    V3 base;
    const V3& p = f.local;
    switch (f.material) {
    case HULL: {
        // Discarding leaves the background's sea in the pixel and its depth untouched, which is
        // how the water hides the lower hull.
        if (p.z < 0) return false;   // under the water
        // The upper bands are measured down from the deck, so they follow its curve.
        double zd = deck_z(p.x / 20);
        if (p.z < 0.25) base = rgb(225, 232, 235);   // foam along the waterline
        else if (p.z < 0.9) base = rgb(120, 45, 32);
        else if (p.z > zd - 1.7 && p.z < zd - 0.9) {
            // Adding 40 keeps the fmod argument positive along the whole hull. Ports are 1.0 long
            // every 2.8: x = 0 gives 0.8, a port, and x = 1 gives 1.8, plain band.
            bool port = std::fmod(p.x + 40, 2.8) < 1.0 && p.z > zd - 1.55 && p.z < zd - 1.05 && p.x > -17 && p.x < 15;
            base = port ? rgb(28, 20, 16) : rgb(205, 160, 62);
        } else base = rgb(58, 40, 28);
        break;
    }
    case DECK: base = rgb(176, 138, 96); break;
    case TRANSOM: {
        if (p.z < 0) return false;
        double zd = deck_z(-1);
        // Using |y| mirrors the windows about the centre line: one spans |y| < 0.6, the next
        // begins at 1.3.
        bool window = p.z > zd - 1.6 && p.z < zd - 0.7 && std::fmod(std::fabs(p.y) + 0.3, 1.6) < 0.9;
        base = window ? rgb(235, 205, 110) : rgb(92, 58, 36);
        break;
    }
    case WOOD: base = rgb(118, 84, 52); break;
    case SAIL: {
        // The absolute value lights the cloth equally from front and back.
        lam = std::fabs(dot(n, kSun));
        base = rgb(240, 234, 214);
        out = base * (0.5 + 0.5 * lam);
        return true;
    }
    case FLAG: base = rgb(205, 28, 30); lam = 0.8; break;
    }
    // The constant part keeps sides turned from the sun at 38 percent instead of black.
    out = base * (0.38 + 0.62 * lam);
    return true;
}

}  // namespace

Image sea_background(int w, int h, int ss, const ShipView& view) {
    Image img(w * ss, h * ss);
    // The focal length is in final pixels, so it grows with ss to keep the same field of view.
    Camera cam(view.camera, view.target, view.focal * ss, img.w, img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            V3 d = cam.ray(x + 0.5, y + 0.5);
            img.at(x, y) = d.z > 0 ? sky_colour(d, true) : sea_colour(cam, d);
        }
    return img;
}

Image sea_picture(const Image& background, int ss, const ShipView& view) {
    // Works on a copy, so one background can serve many headings. The Raster's depths start out
    // empty, so the background never hides the ship.
    Image img = background;
    Camera cam(view.camera, view.target, view.focal * ss, img.w, img.h);
    {
        // Built on the first call and shared by later ones; it must stay free of anything that
        // depends on the view.
        static const Model model = build_ship();
        double c = std::cos(view.heading), s = std::sin(view.heading);
        // Heading 0 leaves the bow at +x; a quarter turn takes (20, 0, z) to (0, 20, z).
        auto place = [&](V3 p) { return v3(p.x * c - p.y * s, p.x * s + p.y * c, p.z); };
        auto turn = [&](V3 n) { return v3(n.x * c - n.y * s, n.x * s + n.y * c, n.z); };
        Raster ras(cam, img);
        Shader sh = shade_ship;
        for (const Model::Tri& t : model.tris) {
            Vertex v[3];
            // The middle member stays unrotated, because shade_ship reads its patterns from it.
            for (int i = 0; i < 3; ++i) v[i] = Vertex{place(t.p[i]), t.p[i], turn(t.n[i])};
            ras.triangle(v[0], v[1], v[2], t.mat, sh);
        }
        // The width is 0.7 of a final pixel, scaled to samples.
        for (const Model::Line& l : model.lines) ras.line(place(l.a), place(l.b), 0.7 * ss, rgb(34, 28, 22));
    }
    return downsample(img, ss);
}

}  // namespace pic
