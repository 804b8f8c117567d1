// render.h - the small software renderer of the picture generator: vectors, a
// pinhole camera, a z-buffered triangle and line rasteriser with per-pixel
// shading, value noise, and images of floating-point RGB.
//
// Everything is deterministic: no clock, no random device; the noise is a
// hash of the lattice coordinates.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace pic {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 v3(double x, double y, double z) { return V3{x, y, z}; }
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline V3 operator*(double k, V3 a) { return a * k; }
inline V3 mul(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double len(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 norm(V3 a) {
    double l = len(a);
    return l > 0 ? a * (1.0 / l) : a;
}
inline V3 mix(V3 a, V3 b, double t) { return a + (b - a) * t; }
inline double clamp01(double t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
inline double smoothstep(double a, double b, double x) {
    double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
inline V3 rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// An image of linear 0..1 RGB triples, rows top-down.
struct Image {
    int w = 0, h = 0;
    std::vector<V3> px;
    Image() = default;
    Image(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_) {}
    V3& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const V3& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Averages n x n blocks (supersampled rendering to the final size).
Image downsample(const Image& src, int n);
// Rows y0 .. y0 + h - 1 of src.
Image crop_rows(const Image& src, int y0, int h);

// Value noise in [0, 1] and its fractal sum (octaves halving in size).
double noise2(double x, double y, uint32_t seed);
double fbm(double x, double y, int octaves, uint32_t seed);
uint32_t hash2(int32_t x, int32_t y, uint32_t seed);
inline double hash01(int32_t x, int32_t y, uint32_t seed) { return (hash2(x, y, seed) & 0xffffff) / 16777216.0; }

// A pinhole camera looking from `pos` towards `target`, with focal length `f`
// in pixels of a w x h image; z is up.
struct Camera {
    V3 pos, fwd, right, up;
    double f = 1;
    int w = 0, h = 0;
    Camera(V3 pos_, V3 target, double f_, int w_, int h_);
    // Screen position and depth along the view direction of a world point.
    bool project(V3 p, double& sx, double& sy, double& depth) const;
    // The direction of the ray through the screen point (sx, sy).
    V3 ray(double sx, double sy) const;
};

// A fragment: what the shader is told about one covered pixel.
struct Fragment {
    V3 local;    // interpolated model-space position
    V3 normal;   // interpolated world-space normal (not normalised)
    V3 view;     // unit direction from the camera to the point
    int material;
};
// Returns false to leave the pixel as it is (a discarded fragment).
using Shader = std::function<bool(const Fragment&, V3& colour)>;

struct Vertex {
    V3 world;    // where it stands
    V3 local;    // model-space position, for patterns
    V3 normal;   // world-space normal
};

class Raster {
public:
    Raster(const Camera& cam, Image& target);
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c, int material, const Shader& sh);
    // A line of the given width in pixels, in one flat colour, depth-tested.
    void line(V3 a, V3 b, double width, V3 colour);
private:
    const Camera& cam_;
    Image& img_;
    std::vector<double> depth_;
};

}  // namespace pic
