#!/bin/sh
# A DOS program in a real window on a private X server (Xvfb): the arrow
# flies (more yellow pixels a second later) and Esc, sent with xdotool, ends
# the program with exit code 0.
#   real_window.sh PROGRAM
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
program=$1
for tool in Xvfb xdotool import convert; do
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

n=110
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
export DISPLAY=":$n"
tries=0
until xdotool getmouselocation >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done

# In the sanitizer build the desktop's own libraries (D-Bus under SDL2) leave
# allocations at exit that are none of the program's: no leak check here (the
# headless tests have it).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LAYER_BACKEND=window "$program" >"$work/out.log" 2>&1 &
ppid=$!

tries=0
wid=
while :; do
    for w in $(xdotool search --onlyvisible --pid "$ppid" 2>/dev/null); do
        if timeout 10 import -window "$w" "$work/probe.png" 2>/dev/null; then wid=$w; break; fi
    done
    [ -n "$wid" ] && break
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "no window appeared"; cat "$work/out.log"; exit 1; }
    sleep 0.1
done

count() {   # yellow pixels of the window: colour 14, (255, 255, 85)
    timeout 10 import -window "$wid" "$work/$1.png" || { echo -1; return; }
    convert "$work/$1.png" txt:- | grep -ci "#FFFF55" || true
}

sleep 2.5                      # past the start delay
before=$(count before)
sleep 1
after=$(count after)
echo "yellow pixels: $before, a second later: $after"
[ "$before" -ge 0 ] && [ "$after" -gt "$before" ] || { echo "the arrow did not fly"; exit 1; }

timeout 10 xdotool windowfocus "$wid"
sleep 0.2
timeout 10 xdotool key --clearmodifiers Escape
tries=0
while kill -0 "$ppid" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 50 ] && { echo "Esc did not end the program"; exit 1; }
    sleep 0.1
done
wait "$ppid"
rc=$?
ppid=
echo "exit code after Esc: $rc"
[ "$rc" -eq 0 ] || { cat "$work/out.log"; exit 1; }
exit 0
