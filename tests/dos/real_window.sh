#!/bin/sh
# A DOS program in a real window on a private X server (Xvfb): the arrow
# flies (more yellow pixels a second later) and Esc, sent with xdotool, ends
# the program with exit code 0.
#   real_window.sh PROGRAM
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
program=$1
. "$(dirname "$0")/../platform_window/xwindow.sh"

start_display 110

# In the sanitizer build the desktop's own libraries (D-Bus under SDL2) leave
# allocations at exit that are none of the program's: no leak check here (the
# headless tests have it).
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LAYER_BACKEND=window "$program" >"$work/out.log" 2>&1 &
ppid=$!

find_window

yellow="#FFFF55"   # colour 14, (255, 255, 85)

sleep 2.5                      # past the start delay
before=$(count before "$yellow")
sleep 1
after=$(count after "$yellow")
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
