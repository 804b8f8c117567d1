// Typing into a dialog's edit field: the menu probe run headless on a script
// that opens its dialog, puts the caret at the end of a field already holding
// LEN characters and types 2000 more.  The time per typed character must not
// grow with LEN (not run by ctest): build/bin/bench_dialog_typing
#include <benchmark/benchmark.h>

#include <string>

#include "harness.h"

namespace {

const int kTyped = 2000;

void BM_TypeIntoLongField(benchmark::State& state) {
    const std::string script =
        "menu Dialog\nkey tab\nkey tab\nkey tab\nkey end\ntype " + std::string(kTyped, 'x') + "\nkey enter\n";
    const harness::Env env{{"PROBE_FILL", std::to_string(state.range(0))}};
    for (auto _ : state) {
        harness::RunResult r = harness::run_program("menuprobe", script, env);
        if (r.exit_code != 0) state.SkipWithError("menuprobe failed");
    }
    state.SetItemsProcessed(state.iterations() * kTyped);
}
BENCHMARK(BM_TypeIntoLongField)->Arg(0)->Arg(8000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
