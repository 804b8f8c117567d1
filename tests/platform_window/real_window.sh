#!/bin/sh
# Runs a window program in a real window on a private X server (Xvfb), sends
# it a key with xdotool, and checks that the picture in its window changed the
# way the key asks for: more pixels of the moving figure's colour afterwards.
#   real_window.sh PROGRAM KEY COLOUR      (COLOUR as #RRGGBB)
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
program=$1
key=$2
colour=$3
. "$(dirname "$0")/xwindow.sh"

start_display 90

LAYER_BACKEND=window "$program" >"$work/out.log" 2>&1 &
ppid=$!

find_window
sleep 0.5

before=$(count before "$colour")
timeout 10 xdotool windowfocus "$wid"
sleep 0.2
timeout 10 xdotool key --clearmodifiers "$key"
sleep 2
after=$(count after "$colour")
echo "pixels of $colour before the key: $before, after: $after"
kill -0 "$ppid" 2>/dev/null || { echo "the program ended early"; cat "$work/out.log"; exit 1; }
[ "$before" -ge 0 ] && [ "$after" -gt "$before" ] || { echo "the picture did not move"; exit 1; }
exit 0
