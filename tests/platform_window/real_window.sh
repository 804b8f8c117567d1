#!/bin/sh
# Runs a window program in a real window on a private X server (Xvfb), sends
# it a key with xdotool, and checks that the picture in its window changed the
# way the key asks for: more pixels of the moving figure's colour afterwards.
#   real_window.sh PROGRAM KEY COLOUR      (COLOUR as #RRGGBB)
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
program=$1
key=$2
colour=$3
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

# A display number nobody uses.
n=90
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

LAYER_BACKEND=window "$program" >"$work/out.log" 2>&1 &
ppid=$!

# The program's window: visible, and one whose picture can be taken (a
# window that the toolkit makes and drops while it starts does not count).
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
sleep 0.5

count() {
    timeout 10 import -window "$wid" "$work/$1.png" || { echo "cannot take the picture" >&2; echo -1; return; }
    convert "$work/$1.png" txt:- | grep -ci "$colour" || true
}

before=$(count before)
timeout 10 xdotool windowfocus "$wid"
sleep 0.2
timeout 10 xdotool key --clearmodifiers "$key"
sleep 2
after=$(count after)
echo "pixels of $colour before the key: $before, after: $after"
kill -0 "$ppid" 2>/dev/null || { echo "the program ended early"; cat "$work/out.log"; exit 1; }
[ "$before" -ge 0 ] && [ "$after" -gt "$before" ] || { echo "the picture did not move"; exit 1; }
exit 0
