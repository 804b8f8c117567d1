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
tries=0
wid=
while [ -z "$wid" ]; do
    wid=$(xdotool search --onlyvisible --pid "$ppid" 2>/dev/null | head -n 1)
    [ -z "$wid" ] && wid=$(xdotool search --onlyvisible --name '.' 2>/dev/null | head -n 1)
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "no window appeared"; cat "$work/out.log"; exit 1; }
    [ -z "$wid" ] && sleep 0.1
done
sleep 0.5

count() {
    import -window "$wid" "$work/$1.png" || exit 1
    convert "$work/$1.png" txt:- | grep -ci "$colour" || true
}

before=$(count before)
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key --clearmodifiers "$key"
sleep 2
after=$(count after)
echo "pixels of $colour before the key: $before, after: $after"
kill -0 "$ppid" 2>/dev/null || { echo "the program ended early"; cat "$work/out.log"; exit 1; }
[ "$after" -gt "$before" ] || { echo "the picture did not move"; exit 1; }
exit 0
