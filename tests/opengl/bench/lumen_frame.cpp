// One frame of lumen10 (compiled with the program's own source) as its timer
// draws it: pixel format, a new rendering context, the lit scene, SwapBuffers
// and the context deleted, into a real layer window on the headless back-end;
// beside it the same scene drawn by Mesa into one persistent OSMesa context of
// the same size, without the binding.  The ratio of the two is the binding's
// overhead.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <windows.h>

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <vector>

#include "frame.h"
#include "glframe.h"
#include "main_window.h"

namespace {

HWND window() { return HeadlessMainWindow(); }

void BM_LayerFrame(benchmark::State& state) {
    HWND hwnd = window();
    Redraw(hwnd);   // the first frame makes the pooled Mesa context
    for (auto _ : state) Redraw(hwnd);
}
BENCHMARK(BM_LayerFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MesaFrame(benchmark::State& state) {
    RECT rc;
    GetClientRect(window(), &rc);
    int w = rc.right, h = rc.bottom;
    std::vector<unsigned int> buffer(static_cast<size_t>(w) * h);
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_BGRA, 32, 0, 0, nullptr);
    OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, w, h);
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    // Mesa's own glFinish, not the binding's
    auto finish = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
    for (auto _ : state) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        GLViewerScene(nullptr);
        finish();
    }
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    OSMesaDestroyContext(ctx);
}
BENCHMARK(BM_MesaFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
