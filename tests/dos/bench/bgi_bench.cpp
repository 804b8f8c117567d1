// Benchmarks of the BGI layer's costly calls in the DOS programs (not run by
// ctest): build/bin/dos_bench_bgi.
#include <benchmark/benchmark.h>

#include <cmath>

#include <graphics.h>

#include "CLASSMEM.h"
#include "bgi.h"

const WindowLook Look = {3, 12, 15, 150, "Bench", 0};

static void Screen() {
    bgi::enter_for_test(640, 350, 2);
    setviewport(68, 53, 570, 291, 1);
}

// The grown sun: a disc with radii at the 16-bit limit, 3-pixel outline.
static void BM_FillEllipseHuge(benchmark::State& st) {
    Screen();
    setlinestyle(0, 0, 3);
    setfillstyle(1, 14);
    setcolor(14);
    for (auto _ : st) fillellipse(200, -20000, 32767, 32767);
}
BENCHMARK(BM_FillEllipseHuge);

// A trace at its floor: 4096 short segments, 3 pixels thick.
static void BM_Trace4096(benchmark::State& st) {
    Screen();
    setlinestyle(0, 0, 3);
    setcolor(15);
    for (auto _ : st) {
        moveto(0, 100);
        for (int i = 1; i <= 4096; i++) lineto(i * 500 / 4096, int(100 + 80 * std::sin(i * 0.01)));
    }
}
BENCHMARK(BM_Trace4096);

// A line whose ends lie far outside: clipped before it is scanned.
static void BM_LineFarOutside(benchmark::State& st) {
    Screen();
    setcolor(15);
    for (auto _ : st) line(-32768, -30000, 32767, 31000);
}
BENCHMARK(BM_LineFarOutside);

// glide09dos's frame of blocks: 22 x 20 blocks of 11 x 11 pixels.
static void BM_ViewScreenLock440(benchmark::State& st) {
    bgi::enter_for_test(640, 350, 2);
    setviewport(5, 19, 634, 344, 1);
    ScreenMemory m(10, 10, 0, 0, 640, 350);
    for (auto _ : st) m.ViewScreenLock(3, 10, 22, 20, 204, 63);
}
BENCHMARK(BM_ViewScreenLock440);

BENCHMARK_MAIN();
