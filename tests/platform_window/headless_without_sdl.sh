#!/bin/sh
# A headless run never loads SDL: the program runs its demo input (a short
# one) to its end with the dynamic loader telling every library it opens, and
# SDL's must not be among them.
#   headless_without_sdl.sh PROGRAM
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 100\nsnap picture.png\n' >"$work/script"
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" LAYER_BACKEND=headless LAYER_SCRIPT="$work/script" LAYER_OUT="$work" \
    "$program" </dev/null >"$work/out.txt" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "the headless run ended with exit code $rc:"; cat "$work/out.txt"; exit 1; }
[ -f "$work/picture.png" ] || { echo "the headless run took no snapshot"; exit 1; }
cat "$work"/ld.* >"$work/libs.txt" 2>/dev/null
grep -q 'file=libpng' "$work/libs.txt" || { echo "the loader told nothing of the libraries it opened"; exit 1; }
if grep -q 'file=libSDL2' "$work/libs.txt"; then
    echo "the headless run loaded SDL:"
    grep 'file=libSDL2' "$work/libs.txt" | head -3
    exit 1
fi
exit 0
