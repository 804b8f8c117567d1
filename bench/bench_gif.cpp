// GIF recorder benchmarks at 720x520 (the motion programs' window): frames in
// which a small square moves over a still picture of few colours or of
// many, frames changed all over, and dithered frames of sixteen colours,
// each added to a recording (colour counts, palette, the rectangle that
// changed and giflib's LZW encoder of it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "image_out.h"

namespace {

constexpr int W = 720, H = 520;

host::Picture still() {
    host::Picture p;
    p.w = W;
    p.h = H;
    p.px.resize(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)   // bands of a few colours, as GDI drawings have
            p.px[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = ((x / 60 + y / 40) % 5) * 0x203040u;
    return p;
}

std::string path() { return "/tmp/bench_gif_" + std::to_string(getpid()) + ".gif"; }

void BM_Gif_SmallSquareMoves(benchmark::State& st) {
    host::GifRecorder rec;
    std::string file = path();
    rec.start(file, 100);
    host::Picture base = still(), p;
    uint64_t t = 0;
    int k = 0;
    for (auto _ : st) {
        p = base;
        int x0 = (k * 7) % (W - 40), y0 = (k * 3) % (H - 40);
        for (int y = y0; y < y0 + 40; y++)
            for (int x = x0; x < x0 + 40; x++) p.px[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = 0xFF2010u;
        rec.add(std::move(p), t += 100);
        k++;
    }
    rec.finish();
    unlink(file.c_str());
}
BENCHMARK(BM_Gif_SmallSquareMoves);

void BM_Gif_WholeFrameChanges(benchmark::State& st) {
    host::GifRecorder rec;
    std::string file = path();
    rec.start(file, 100);
    host::Picture base = still(), p;
    uint64_t t = 0;
    uint32_t k = 0;
    for (auto _ : st) {
        p = base;
        for (uint32_t& c : p.px) c ^= (k & 7) * 0x010101u;   // every colour shifts
        rec.add(std::move(p), t += 100);
        k++;
    }
    rec.finish();
    unlink(file.c_str());
}
BENCHMARK(BM_Gif_WholeFrameChanges);

// A square moving over a picture of many colours (a smooth gradient, as a
// photograph has): each frame gets a median-cut palette of its own, every
// cell in use its nearest palette colour.
void BM_Gif_SquareOverManyColours(benchmark::State& st) {
    host::GifRecorder rec;
    std::string file = path();
    rec.start(file, 100);
    host::Picture base, p;
    base.w = W;
    base.h = H;
    base.px.resize(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            base.px[static_cast<size_t>(y) * W + static_cast<size_t>(x)] =
                static_cast<uint32_t>((x * 255 / W) << 16 | (y * 255 / H) << 8 | ((x + y) * 255 / (W + H)));
    uint64_t t = 0;
    int k = 0;
    for (auto _ : st) {
        p = base;
        int x0 = (k * 7) % (W - 80), y0 = (k * 3) % (H - 80);
        for (int y = y0; y < y0 + 80; y++)
            for (int x = x0; x < x0 + 80; x++) p.px[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = 0xFF2010u;
        rec.add(std::move(p), t += 100);
        k++;
    }
    rec.finish();
    unlink(file.c_str());
}
BENCHMARK(BM_Gif_SquareOverManyColours);

// Frames of sixteen colours in a dither (runs of a pixel or two, as the
// four-bit pictures of the bitmap programs have), a different one every
// frame: each frame's colours are counted afresh and numbered.
void BM_Gif_DitheredFramesOfSixteenColours(benchmark::State& st) {
    host::GifRecorder rec;
    std::string file = path();
    rec.start(file, 100);
    host::Picture p;
    p.w = W;
    p.h = H;
    p.px.resize(static_cast<size_t>(W) * H);
    uint64_t t = 0;
    uint32_t k = 0;
    for (auto _ : st) {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                uint32_t i = (static_cast<uint32_t>(x * 3 + y * 5) + k) * 2654435761u >> 28;   // 16 colours
                p.px[static_cast<size_t>(y) * W + static_cast<size_t>(x)] = i * 0x0F1011u & 0xFFFFFFu;
            }
        rec.add(p, t += 100);
        k++;
    }
    rec.finish();
    unlink(file.c_str());
}
BENCHMARK(BM_Gif_DitheredFramesOfSixteenColours);

}  // namespace

BENCHMARK_MAIN();
