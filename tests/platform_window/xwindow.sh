# xwindow.sh - what the real-window test scripts share (they source it after
# setting `program`): the tools they need, the work folder and the clean-up at
# exit, a private X server (Xvfb) of the test's own, the program's window,
# its picture and waiting for that picture to show something.
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
for tool in Xvfb xdotool import convert compare identify; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$program" ] || { echo "no program $program"; exit 1; }

work=$(mktemp -d)
xpid=
ppid=
cleanup() {
    [ -n "$ppid" ] && kill "$ppid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# How long one wait for the window may take, in milliseconds (the sanitizer
# build on a loaded machine is slow; a passing test waits far less).
limit_ms=${REAL_WINDOW_LIMIT_MS:-20000}

now_ms() { echo $(($(date +%s%N) / 1000000)); }

fail() {
    echo "FAILED: $*"
    [ -s "$work/differ" ] && echo "pixels differing at the last look: $(cat "$work/differ")"
    [ -s "$work/out.log" ] && { echo "--- the program's output:"; cat "$work/out.log"; }
    [ -s "$work/xvfb.log" ] && { echo "--- the X server's (DISPLAY=$DISPLAY):"; cat "$work/xvfb.log"; }
    # REAL_WINDOW_KEEP=FOLDER keeps the pictures of a failed run there.
    [ -n "$REAL_WINDOW_KEEP" ] && mkdir -p "$REAL_WINDOW_KEEP" && cp -r "$work"/. "$REAL_WINDOW_KEEP"
    exit 1
}

# start_display: an X server on a display number that the server itself
# picks free (-displayfd), so that tests run side by side; use_display waits
# until it is up and makes it the DISPLAY.  -noreset: the server must not
# reset when its last client (the check that it answers) goes, or a program
# connecting during the reset finds no display.
start_display() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xpid=$!
}
use_display() {
    end=$(($(now_ms) + limit_ms))
    # the number is written as a line once the server listens
    until [ "$(wc -l <"$work/display")" -ge 1 ]; do
        kill -0 "$xpid" 2>/dev/null || fail "Xvfb did not start"
        [ "$(now_ms)" -gt "$end" ] && fail "Xvfb did not start in time"
        sleep 0.02
    done
    DISPLAY=":$(tr -dc 0-9 <"$work/display")"
    export DISPLAY
    until timeout 5 xdotool getmouselocation >/dev/null 2>&1; do
        kill -0 "$xpid" 2>/dev/null || fail "Xvfb ended"
        [ "$(now_ms)" -gt "$end" ] && fail "Xvfb does not answer"
        sleep 0.02
    done
}

# start_program: the program in the window back-end, in the background.
# In the sanitizer build the desktop's own libraries (D-Bus under SDL2) leave
# allocations at exit that are none of the program's: no leak check here (the
# headless tests have it).
start_program() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LAYER_BACKEND=window \
        "$program" >"$work/out.log" 2>&1 &
    ppid=$!
}

# find_window: `wid` becomes the program's visible window, waited for, and
# HEIGHT its height: one whose size can be read and whose picture can be taken
# (a window that the toolkit makes and drops while it starts does not count;
# `await` looks again when the window is gone).
find_window() {
    wend=$(($(now_ms) + limit_ms))
    wid=
    while [ -z "$wid" ]; do
        kill -0 "$ppid" 2>/dev/null || fail "the program ended before its window appeared"
        [ "$(now_ms)" -gt "$wend" ] && fail "no window appeared"
        for w in $(timeout 5 xdotool search --onlyvisible --pid "$ppid" 2>/dev/null); do
            geometry=$(timeout 5 xdotool getwindowgeometry --shell "$w" 2>/dev/null) &&
                picture "$work/probe.png" "$w" && { wid=$w; break; }
        done
        [ -n "$wid" ] || sleep 0.02
    done
    eval "$geometry"
    timeout 3 xdotool windowfocus --sync "$wid" 2>/dev/null || timeout 3 xdotool windowfocus "$wid" 2>/dev/null
}

# picture FILE [WINDOW]: what the window shows on the screen now.
picture() {
    timeout 10 import -window "${2:-$wid}" "png:$1" 2>/dev/null
}

# count FILE COLOUR: the pixels of COLOUR (#RRGGBB) in the picture FILE.
count() {
    convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace gray \
        -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

# await WHAT TEST [ARGS]: takes the window's picture as $work/now.png again and
# again until `TEST ARGS` succeeds; fails with WHAT when the program ends or the
# time is up.
await() {
    what=$1
    shift
    rm -f "$work/differ"
    end=$(($(now_ms) + limit_ms))
    while :; do
        kill -0 "$ppid" 2>/dev/null || fail "the program ended while waiting for: $what"
        if picture "$work/now.png"; then
            "$@" && return 0
        elif ! timeout 5 xdotool getwindowname "$wid" >/dev/null 2>&1; then
            find_window   # the toolkit made the window anew
        fi
        [ "$(now_ms)" -gt "$end" ] && fail "the window never showed $what"
        sleep 0.05
    done
}
