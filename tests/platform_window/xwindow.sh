# xwindow.sh - what the real-window test scripts share (they source it after
# setting `program`): the tools they need, the work folder and the clean-up at
# exit, a private X server (Xvfb), the program's window and the count of the
# pixels of one colour in it.  The script itself starts the program in the
# background and sets `ppid`.
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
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

# start_display FIRST: an X server on the first display number from FIRST on
# that nobody uses, made the DISPLAY, waited for until it answers.
start_display() {
    n=$1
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
}

# find_window: `wid` becomes the program's window: visible, and one whose
# picture can be taken (a window that the toolkit makes and drops while it
# starts does not count).
find_window() {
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
}

# count NAME COLOUR: the pixels of COLOUR (#RRGGBB) in the window's picture,
# kept as NAME.png; -1 when the picture cannot be taken.
count() {
    timeout 10 import -window "$wid" "$work/$1.png" || { echo "cannot take the picture" >&2; echo -1; return; }
    convert "$work/$1.png" txt:- | grep -ci "$2" || true
}
