// render.cpp - the software renderer of the picture generator.
#include "render.h"

#include <algorithm>
#include <limits>

namespace pic {

// Renders triangles and lines into a floating-point image with a depth buffer, and supplies the
// noise and image reduction used around that. Raster sends world points through Camera::project,
// walks the covered pixels, and keeps a colour only where it is nearer than the stored depth.
// Triangle pixels also pass through a shader, which gets the matching view ray from Camera::ray. A
// picture can be drawn at several samples a pixel and then averaged by downsample.
Image downsample(const Image& src, int n) {
    Image out(src.w / n, src.h / n);
    double k = 1.0 / (n * n);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            V3 s;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) s = s + src.at(x * n + i, y * n + j);
            out.at(x, y) = s * k;
        }
    return out;
}

Image crop_rows(const Image& src, int y0, int h) {
    Image out(src.w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < src.w; ++x) out.at(x, y) = src.at(x, y0 + y);
    return out;
}

uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps, so the result is the same on every run. The rotation between
    // mixing in x and y keeps the two from being interchangeable.
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

double noise2(double x, double y, uint32_t seed) {
    // floor rather than a plain cast keeps cells even below zero: x = -0.25 gives cell -1 and tx =
    // 0.75.
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double tx = x - fx, ty = y - fy;
    // This easing has zero slope at 0 and 1, so no creases show along the lattice lines.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm_ = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise2(x, y, seed + static_cast<uint32_t>(o) * 101u);
        norm_ += amp;
        // The odd factor and the shift keep the lattices of successive octaves from lining up.
        x = x * 2.03 + 17.1;
        y = y * 2.03 - 5.7;
        amp *= 0.5;
    }
    // Dividing by the summed amplitudes (0.75 for two octaves) keeps the range of noise2; octaves
    // must be at least 1.
    return sum / norm_;
}

Camera::Camera(V3 pos_, V3 target, double f_, int w_, int h_) : pos(pos_), f(f_), w(w_), h(h_) {
    fwd = norm(target - pos);
    // The view must not be vertical: the cross product would be zero, and right and up with it.
    right = norm(cross(fwd, v3(0, 0, 1)));
    up = cross(right, fwd);
}

bool Camera::project(V3 p, double& sx, double& sy, double& depth) const {
    V3 d = p - pos;
    depth = dot(d, fwd);
    // Points nearer than 0.1 or behind the camera are refused before the division; sx and sy are
    // then left unset.
    if (depth < 0.1) return false;
    sx = w * 0.5 + f * dot(d, right) / depth;
    sy = h * 0.5 - f * dot(d, up) / depth;
    return true;
}

V3 Camera::ray(double sx, double sy) const {
    // Inverse of project up to length: the image centre gives fwd.
    return norm(fwd * f + right * (sx - w * 0.5) - up * (sy - h * 0.5));
}

// Keeps references, so camera and image must outlive the Raster. Infinite depths let the first
// fragment at each pixel pass.
Raster::Raster(const Camera& cam, Image& target)
    : cam_(cam), img_(target), depth_(static_cast<size_t>(target.w) * target.h, std::numeric_limits<double>::infinity()) {}

void Raster::triangle(const Vertex& a, const Vertex& b, const Vertex& c, int material, const Shader& sh) {
    const Vertex* v[3] = {&a, &b, &c};
    double sx[3], sy[3], dz[3];
    // There is no clipping: one refused corner drops the whole triangle.
    for (int i = 0; i < 3; ++i)
        if (!cam_.project(v[i]->world, sx[i], sy[i], dz[i])) return;
    // Twice the signed area. Its sign cancels in the weights below, so both windings are drawn.
    double area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    if (std::fabs(area) < 1e-12) return;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    int x1 = std::min(img_.w - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    int y1 = std::min(img_.h - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
            double w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
            double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // perspective-correct weights
            double p0 = w0 / dz[0], p1 = w1 / dz[1], p2 = w2 / dz[2];
            // 1/depth is linear on screen. Halfway between depths 1 and 3, inv is 0.5 + 0.167, so
            // depth is 1.5 and the weights become 0.75 and 0.25.
            double inv = p0 + p1 + p2;
            double depth = 1 / inv;
            size_t k = static_cast<size_t>(y) * img_.w + x;
            if (depth >= depth_[k]) continue;
            p0 *= depth;
            p1 *= depth;
            p2 *= depth;
            Fragment fr;
            fr.local = a.local * p0 + b.local * p1 + c.local * p2;
            fr.normal = a.normal * p0 + b.normal * p1 + c.normal * p2;
            fr.view = cam_.ray(px, py);
            fr.material = material;
            V3 col;
            // Depth is stored only after the shader accepts, so a discarded fragment hides nothing
            // behind it.
            if (!sh(fr, col)) continue;
            depth_[k] = depth;
            img_.px[k] = col;
        }
}

void Raster::line(V3 a, V3 b, double width, V3 colour) {
    double ax, ay, az, bx, by, bz;
    if (!cam_.project(a, ax, ay, az) || !cam_.project(b, bx, by, bz)) return;
    double l = std::hypot(bx - ax, by - ay);
    // Discs are stamped about half a pixel apart; the minimum of 1 avoids dividing by zero below.
    int steps = std::max(1, static_cast<int>(l * 2));
    double r = width * 0.5;
    for (int s = 0; s <= steps; ++s) {
        double t = static_cast<double>(s) / steps;
        double cx = ax + (bx - ax) * t, cy = ay + (by - ay) * t;
        // The small pull towards the camera lets a line win over a surface it lies on.
        double depth = 1 / ((1 - t) / az + t / bz) - 0.05;
        int xa = static_cast<int>(std::floor(cx - r)), xb = static_cast<int>(std::ceil(cx + r));
        int ya = static_cast<int>(std::floor(cy - r)), yb = static_cast<int>(std::ceil(cy + r));
        for (int y = std::max(0, ya); y <= std::min(img_.h - 1, yb); ++y)
            for (int x = std::max(0, xa); x <= std::min(img_.w - 1, xb); ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (dx * dx + dy * dy > r * r) continue;
                size_t k = static_cast<size_t>(y) * img_.w + x;
                if (depth >= depth_[k]) continue;
                depth_[k] = depth;
                img_.px[k] = colour;
            }
    }
}

}  // namespace pic
