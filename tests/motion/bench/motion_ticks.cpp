// One full timer tick of a motion program (compiled with the program's own
// source), at the first tick after a restart and about the 500th, the 2000th
// and the 20000th.  The window is a real layer window on the headless
// back-end; the tick is called as the message loop would call it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "frame.h"

namespace {

HWND window() {
    static HWND hwnd = [] {
        setenv("LAYER_BACKEND", "headless", 1);
        HINSTANCE inst = GetModuleHandleA(NULL);
        RegisterMainClass(inst);
        return CreateMainWindow(inst, SW_SHOWNORMAL);
    }();
    return hwnd;
}

// A repaint puts every figure back to its start.
void restart(HWND hwnd) {
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
}

void BM_Tick1(benchmark::State& state) {
    HWND hwnd = window();
    for (auto _ : state) {
        state.PauseTiming();
        restart(hwnd);
        state.ResumeTiming();
        Move_OnTimer(hwnd);
    }
}
BENCHMARK(BM_Tick1)->Unit(benchmark::kMicrosecond);

// Ticks `first`, first + 1, ... after one restart, one a benchmark iteration.
void ticks_from(benchmark::State& state, int first) {
    HWND hwnd = window();
    restart(hwnd);
    for (int i = 1; i < first; i++) Move_OnTimer(hwnd);
    for (auto _ : state) Move_OnTimer(hwnd);
}

// Ticks 500 to 599: in glide06 the sunset, its sun an ellipse growing from
// some 8,000 to 21,000 pixels wide, most of it outside the window.
void BM_Tick500(benchmark::State& state) { ticks_from(state, 500); }
BENCHMARK(BM_Tick500)->Unit(benchmark::kMicrosecond)->Iterations(100);

// Ticks 2000 to 2299: a few hundred ticks past 2000 cost the same as the
// 2000th.
void BM_Tick2000(benchmark::State& state) { ticks_from(state, 2000); }
BENCHMARK(BM_Tick2000)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The same about the 20000th tick.
void BM_Tick20000(benchmark::State& state) { ticks_from(state, 20000); }
BENCHMARK(BM_Tick20000)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
