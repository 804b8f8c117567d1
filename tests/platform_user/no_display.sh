#!/bin/sh
# no_display.sh PROGRAM SCRIPT WORK - a window asked for (LAYER_BACKEND=window)
# on an X display that cannot be opened: the layer says so, runs headless on
# the input script, writes its picture and the program ends with exit code 0.
# In the sanitizer build this start-up goes through the system's D-Bus
# library, whose leak tests/lsan.supp suppresses; our own leaks still fail.
program=$1; script=$2; work=$3
rm -rf "$work"; mkdir -p "$work"
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
status=0
(cd "$(dirname "$program")" && env -u WAYLAND_DISPLAY DISPLAY=":$n" LAYER_BACKEND=window \
    LAYER_SCRIPT="$script" LAYER_OUT="$work" timeout 60 "$program" </dev/null >"$work/out.log" 2>&1) || status=$?
cat "$work/out.log"
[ "$status" -eq 0 ] || { echo "FAIL: exit code $status on display :$n"; exit 1; }
grep -q "running headless" "$work/out.log" || { echo "FAIL: no word of running headless"; exit 1; }
[ -s "$work/window.png" ] || { echo "FAIL: no picture written"; exit 1; }
echo "display :$n: ran headless, exit code 0"
