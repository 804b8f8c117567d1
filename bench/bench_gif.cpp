// GIF recorder benchmarks at 720x520 (the motion programs' window): frames in
// which a small square moves over a still picture, and frames changed all
// over, each added to a recording (colour counts, palette, the rectangle
// that changed and giflib's LZW encoder of it).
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

}  // namespace

BENCHMARK_MAIN();
