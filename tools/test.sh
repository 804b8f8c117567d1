#!/bin/bash
# test.sh - builds and tests everything:
#   build/       the normal build (Ninja), ctest
#   build-san/   AddressSanitizer + UndefinedBehaviorSanitizer (-DLAYER_SANITIZE=ON;
#                Unix Makefiles, so that the project builds with both generators), ctest
#   build-mingw/ the Win32 programs cross-compiled against the real Windows API
# A build folder configured before keeps its generator.
# JOBS sets the build jobs (default: all processors), TEST_JOBS the tests run at
# once (default 8).
# Installs missing Debian packages first (as tools/run.sh does).  Exits non-zero
# when any step fails; ends with the test summaries.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$ROOT/tools/run.sh"
cd "$ROOT" || exit 1

failed=()
step() {   # step NAME command...: runs it, remembers a failure
    local name="$1"; shift
    echo "== $name"
    "$@" || { echo "== FAILED: $name"; failed+=("$name"); }
}

ensure_packages || exit 1

step "normal build (build/)" build_tree build -G Ninja
step "sanitizer build (build-san/)" build_tree build-san -G "Unix Makefiles" -DLAYER_SANITIZE=ON
step "Windows cross-build (build-mingw/)" build_tree build-mingw \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release

summary=()
run_ctest() {   # run_ctest DIR LABEL
    local log="$ROOT/$1/ctest.log"
    ctest --test-dir "$ROOT/$1" -j"${TEST_JOBS:-8}" --output-on-failure --timeout 900 </dev/null 2>&1 | tee "$log"
    local rc=${PIPESTATUS[0]}
    summary+=("$2: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
    return "$rc"
}
step "tests (build/)" run_ctest build normal
step "tests (build-san/)" run_ctest build-san sanitizer

echo
echo "== summary"
for s in "${summary[@]}"; do echo "   $s"; done
if [ ${#failed[@]} -ne 0 ]; then
    echo "   failed: ${failed[*]}"
    exit 1
fi
echo "   all steps passed"
