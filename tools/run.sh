#!/bin/bash
# run.sh [program] - build the project and run one course program.
#
#   With a display (DISPLAY or WAYLAND_DISPLAY set): runs the program, default
#   glide06, in a real window.
#   Without a display: runs it headless on its demo script
#   tools/demos/<program>.script and writes its pictures (PNG snapshots and an
#   animated GIF of the motion) to out/<program>/.  With no program named, does
#   that for every program built that has a demo script and writes the gallery
#   out/index.html.
#
# First installs the Debian packages of tools/packages.txt that are missing
# (needs root or password-less sudo), then configures and builds build/.
# Programs run in build/bin, where the build lays out the files they read.
# JOBS sets the build's parallel jobs (default: all processors).
#
# Sourced (". tools/run.sh"), it only defines its functions.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Installs the packages of tools/packages.txt that are not installed yet.
ensure_packages() {
    local list="$ROOT/tools/packages.txt" missing=() p
    while read -r p || [ -n "$p" ]; do
        p="${p%%#*}"; p="${p//[[:space:]]/}"
        [ -z "$p" ] && continue
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$p")
        fi
    done < "$list"
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== installing missing packages: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            echo "error: missing packages (${missing[*]}); run as root or install them" >&2
            return 1
        fi
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -q </dev/null &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
            "${missing[@]}" </dev/null
}

# Configures and builds one build folder: build_tree DIR [cmake options...]
# A "-G GENERATOR" among the options applies to a new folder only: a folder
# configured before keeps the generator it was made with (CMake cannot
# change it).
build_tree() {
    local dir="$1"; shift
    local cache="$ROOT/$dir/CMakeCache.txt" opts=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "-G" ] && [ $# -ge 2 ]; then
            [ -f "$cache" ] || opts+=(-G "$2")
            shift 2
        else
            opts+=("$1"); shift
        fi
    done
    mkdir -p "$ROOT/$dir"
    cmake -S "$ROOT" -B "$ROOT/$dir" "${opts[@]}" >"$ROOT/$dir/configure.log" 2>&1 ||
        { cat "$ROOT/$dir/configure.log"; echo "error: configuring $dir failed" >&2; return 1; }
    # keep going past a broken target, so that everything else is built and tested
    local keep=(-k)
    grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja' "$cache" && keep=(-k 0)
    cmake --build "$ROOT/$dir" -j"${JOBS:-$(nproc)}" -- "${keep[@]}"
}

# Runs a program headless on its demo script; pictures go to out/<program>/.
run_headless() {
    local prog="$1" out="$ROOT/out/$1" script="$ROOT/tools/demos/$1.script"
    rm -rf "$out"; mkdir -p "$out"
    if [ ! -f "$script" ]; then
        script="$out/.script"
        printf 'wait 100\nsnap picture.png\n' >"$script"
    fi
    echo "== $prog (headless, ${script##*/}) -> out/$prog/"
    (cd "$ROOT/build/bin" &&
        LAYER_BACKEND=headless LAYER_SCRIPT="$script" LAYER_OUT="$out" \
            timeout 600 "./$prog" </dev/null >"$out/output.txt" 2>&1)
    local rc=$?
    [ $rc -ne 0 ] && { echo "   exit code $rc (see out/$prog/output.txt)"; tail -5 "$out/output.txt"; }
    return $rc
}

main() {
    set -o pipefail
    ensure_packages || exit 1
    local built=0
    local gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)   # a build with nothing to do takes a moment
    build_tree build "${gen[@]}" || { built=1; echo "warning: some targets failed to build; going on with the programs built" >&2; }
    local display=""
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && display=1

    if [ -n "$display" ]; then
        local prog="${1:-glide06}"
        [ -x "$ROOT/build/bin/$prog" ] || { echo "error: no program build/bin/$prog" >&2; exit 1; }
        cd "$ROOT/build/bin" && exec "./$prog"
    fi

    if [ -n "${1:-}" ]; then
        [ -x "$ROOT/build/bin/$1" ] || { echo "error: no program build/bin/$1" >&2; exit 1; }
        run_headless "$1" || exit
        exit $built
    fi

    local failed=() f prog
    for f in "$ROOT"/build/bin/*; do
        prog="${f##*/}"
        [ -f "$f" ] && [ -x "$f" ] && [ -f "$ROOT/tools/demos/$prog.script" ] || continue
        run_headless "$prog" || failed+=("$prog")
    done
    bash "$ROOT/tools/gallery/gallery.sh" "$ROOT/out" "$ROOT/tools/demos" >"$ROOT/out/index.html"
    echo "== gallery: out/index.html"
    if [ ${#failed[@]} -ne 0 ]; then
        echo "error: these programs failed: ${failed[*]}" >&2
        exit 1
    fi
    exit $built
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    main "$@"
fi
