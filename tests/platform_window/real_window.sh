#!/bin/sh
# Runs a program in a real window (the SDL2 back-end) on an X server of its
# own (Xvfb), gives it input with xdotool and waits, step by step, for the
# window to show on the screen what the input must make of it.  Where the
# input is deterministic the expected picture is the headless run's snapshot
# after the same input.
#   real_window.sh PROGRAM STEP...
# Coordinates are client-area pixels as in the headless script (a negative y
# lies over the menu bar).  A click or drag starting where the pointer rests
# already does not move it first.  The steps, in order:
#   key:XKEY:KEY           the key XKEY (xdotool's name), KEY in the headless script
#   click:X:Y              a left click
#   focusclick:X:Y         a left click just after the window lost the keyboard
#                          focus and got it back, all three taken by the program
#                          at once (it is stopped meanwhile), as a program busy
#                          drawing finds the input that came in the meantime
#   drag:X1:Y1:X2:Y2:N     a left-button drag in N equal steps, as the script's `drag`
#   resize:W:H             the window is resized (by X, as a desktop would) to a
#                          client area of W x H, as the script's `resize`
#   same:NAME              the client area becomes the headless snapshot at this point
#   sameall:NAME           the whole window (menu bar and open pop-ups) becomes
#                          the headless `snapall` at this point
#   colour:#RRGGBB         a pixel of that colour appears
#   grows:#RRGGBB          more pixels of that colour than in the picture before
#   changes                a picture unlike the one before
#   journal:TEXT:N         the journal of the run in the window comes to hold
#                          exactly N lines that begin with TEXT
#   ends:XKEY              the key XKEY ends the program with exit code 0
# Exit code 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
program=$1
shift
journal=
. "$(dirname "$0")/xwindow.sh"

# The headless run of the same input gives the expected pictures, and the
# size of the client area: what the window has more is its menu bar.
mkdir -p "$work/headless"
echo "snap client-size.png" >"$work/headless.script"
for step in "$@"; do
    IFS=: read -r kind a b c d e <<EOF
$step
EOF
    case "$kind" in
    key) echo "key $b" ;;
    click | focusclick) echo "click $a $b" ;;
    drag) echo "drag $a $b $c $d $e" ;;
    resize) echo "resize $a $b" ;;
    same) echo "snap $a.png" ;;
    sameall) echo "snapall $a.png" ;;
    colour | grows | changes | ends) ;;
    journal) journal="$work/journal.txt" ;;
    *) echo "unknown step $step" >&2; exit 1 ;;
    esac >>"$work/headless.script"
done
start_display
# (its exit code is the program's own: some end with another than 0)
LAYER_BACKEND=headless LAYER_SCRIPT="$work/headless.script" LAYER_OUT="$work/headless" \
    "$program" >"$work/headless.log" 2>&1
client_h=$(identify -format '%h' "$work/headless/client-size.png" 2>/dev/null) ||
    { cat "$work/headless.log"; fail "the headless run made no snapshot"; }

use_display
# the journal steps read the journal of the run in the window
[ -z "$journal" ] || { LAYER_JOURNAL=$journal && export LAYER_JOURNAL; }
start_program
find_window
menu=$((HEIGHT - client_h))
[ "$menu" -ge 0 ] || fail "a window of height $HEIGHT for a client area of height $client_h"

# Tests on $work/now.png, the picture just taken.
shows_client() {   # the client area equals $1
    size=$(identify -format '%wx%h' "$1")
    convert "$work/now.png" -crop "$size+0+$menu" +repage "$work/client.png" 2>/dev/null &&
        differ=$(compare -metric AE "$1" "$work/client.png" null: 2>&1) && return 0
    echo "$differ" >"$work/differ"
    return 1
}
shows_all() {      # the whole window equals $1
    differ=$(compare -metric AE "$1" "$work/now.png" null: 2>&1) && return 0
    echo "$differ" >"$work/differ"
    return 1
}
has_colour() { [ "$(count "$work/now.png" "$1")" -gt 0 ]; }
more_colour() { [ "$(count "$work/now.png" "$1")" -gt "$2" ]; }
unlike() { ! compare -metric AE "$1" "$work/now.png" null: >/dev/null 2>&1; }
# the journal has $2 lines that begin with $1
journal_lines() { [ "$(grep -c "^$1" "$journal" 2>/dev/null)" = "$2" ]; }

# expected NAME: the headless run must have made the snapshot NAME.
expected() {
    [ -s "$work/headless/$1.png" ] || { cat "$work/headless.log"; fail "the headless run made no $1.png"; }
}

# where X Y: window pixels of client point (X, Y)
where() { echo "$1 $(($2 + menu))"; }

# pointer: the pointer's place in window pixels, "X Y" ("unknown" when
# xdotool cannot tell)
field() { echo "$2" | sed -n "s/^$1=//p"; }
pointer() {
    if mouse=$(timeout 5 xdotool getmouselocation --shell) &&
        win=$(timeout 5 xdotool getwindowgeometry --shell "$wid"); then
        echo "$(($(field X "$mouse") - $(field X "$win"))) $(($(field Y "$mouse") - $(field Y "$win")))"
    else
        echo unknown
    fi
}

# to X Y FROM: xdotool's words that take the pointer from window pixel FROM
# ("X Y") to window pixel (X, Y), waiting until it is there; none when it is
# there already, where `mousemove --sync` would wait (15 s) for it to leave
# its place, which it never does.
to() { [ "$1 $2" = "$3" ] || echo "mousemove --window $wid --sync $1 $2"; }

for step in "$@"; do
    IFS=: read -r kind a b c d e <<EOF
$step
EOF
    echo "step $step"
    case "$kind" in
    key)
        timeout 10 xdotool key --clearmodifiers "$a" || fail "xdotool cannot send $a" ;;
    click)
        # shellcheck disable=SC2046
        timeout 10 xdotool $(to $(where "$a" "$b") "$(pointer)") click 1 || fail "xdotool cannot click" ;;
    focusclick)
        # the root window takes the focus and gives it back; the program,
        # stopped, finds both and the click waiting when it goes on
        root=$(timeout 10 xdotool search --maxdepth 0 --name '') || fail "xdotool finds no root window"
        # shellcheck disable=SC2046
        move=$(to $(where "$a" "$b") "$(pointer)")
        kill -STOP "$ppid"
        # shellcheck disable=SC2086
        timeout 10 xdotool windowfocus --sync "$root" windowfocus --sync "$wid" $move click 1
        clicked=$?
        kill -CONT "$ppid"
        [ "$clicked" -eq 0 ] || fail "xdotool cannot move the focus or click" ;;
    drag)
        # one xdotool command line: press, the N moves, release (a move to
        # where the pointer is already has no words)
        start=$(where "$a" "$b")
        # shellcheck disable=SC2086
        first=$(to $start "$(pointer)")
        at=$start
        moves=
        i=1
        while [ "$i" -le "$e" ]; do
            next=$(where $((a + (c - a) * i / e)) $((b + (d - b) * i / e)))
            # shellcheck disable=SC2086
            moves="$moves $(to $next "$at")"
            at=$next
            i=$((i + 1))
        done
        # shellcheck disable=SC2086
        timeout 20 xdotool $first mousedown 1 $moves mouseup 1 || fail "xdotool cannot drag" ;;
    resize)
        timeout 10 xdotool windowsize "$wid" "$a" $((b + menu)) || fail "xdotool cannot resize the window" ;;
    same)
        expected "$a"
        await "the headless picture $a" shows_client "$work/headless/$a.png" ;;
    sameall)
        expected "$a"
        await "the headless picture $a of the whole window" shows_all "$work/headless/$a.png" ;;
    colour)
        await "a pixel of $a" has_colour "$a" ;;
    grows)
        cp "$work/now.png" "$work/before.png" 2>/dev/null || picture "$work/before.png"
        n=$(count "$work/before.png" "$a")
        await "more than $n pixels of $a" more_colour "$a" "$n" ;;
    journal)
        await "$b journal lines beginning with $a" journal_lines "$a" "$b" ;;
    changes)
        cp "$work/now.png" "$work/before.png" 2>/dev/null || picture "$work/before.png"
        await "a new picture" unlike "$work/before.png" ;;
    ends)
        timeout 10 xdotool key --clearmodifiers "$a" || fail "xdotool cannot send $a"
        end=$(($(now_ms) + limit_ms))
        while kill -0 "$ppid" 2>/dev/null; do
            [ "$(now_ms)" -gt "$end" ] && fail "$a did not end the program"
            sleep 0.02
        done
        wait "$ppid"
        rc=$?
        ppid=
        [ "$rc" -eq 0 ] || fail "exit code $rc after $a" ;;
    esac
done
[ -z "$ppid" ] || kill -0 "$ppid" 2>/dev/null || fail "the program ended by itself"
echo "passed"
exit 0
