#include "run_status.h"

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace layer {

namespace {

std::atomic<bool> failed{false};

// Runs last of the end-of-run handlers (it is registered first).  An exit
// handler cannot change the status that exit was given, so a failed run ends
// here, with its streams flushed.
void apply_status() {
    if (!failed) return;
    std::fprintf(stderr, "layer: the run failed (see above): exit status %d\n", kExitRunFailed);
    std::fflush(nullptr);
    _exit(kExitRunFailed);
}

}  // namespace

void run_status_begin() {
    static const bool registered = [] { return std::atexit(apply_status) == 0; }();
    (void)registered;
}

void run_failed(const char* fmt, ...) {
    std::fputs("layer: ", stderr);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stderr, fmt, ap);
    va_end(ap);
    std::fputc('\n', stderr);
    mark_run_failed();
}

void mark_run_failed() {
    run_status_begin();
    failed = true;
}

bool run_has_failed() { return failed; }

}  // namespace layer
