#!/bin/bash
# gallery.sh OUT DEMOS [SOURCES] - writes to stdout an HTML page of the
# pictures of every folder OUT/<program>/ that holds any: a contents list
# grouped by the seven subsystems (the source folders of SOURCES, by default
# the project root above DEMOS, that hold <program>.cpp), then per subsystem
# each program with the caption DEMOS/<program>.txt and its pictures side by
# side in a wrapping grid: the GIF recordings and PNG snapshots in the order
# its demo script DEMOS/<program>.script makes them, then any others.  The
# page names its pictures relative to OUT, where it belongs (OUT/index.html).
# Only bash builtins run per picture (no command per file), so the page
# takes a moment.
out="${1%/}"; demos="${2%/}"; sources="${3:-$demos/../..}"
export LC_ALL=C   # the same order of folders and files everywhere

# Text for HTML in $h: &, <, > and " escaped.
esc() {
    h="$1"
    h="${h//'&'/'&amp;'}"; h="${h//'<'/'&lt;'}"; h="${h//'>'/'&gt;'}"; h="${h//'"'/'&quot;'}"
}

# A path for an attribute in $u: every byte but letters, digits and -._~/
# percent-encoded.
url() {
    local s="$1" c i x
    u=""
    for ((i = 0; i < ${#s}; i++)); do
        c="${s:i:1}"
        case "$c" in
            [A-Za-z0-9._~/-]) u+="$c" ;;
            *) printf -v x '%%%02X' "'$c"; u+="$x" ;;
        esac
    done
}

# The subsystems: source folder and title.
groups=(motion pictures dos surfaces curves splines opengl)
declare -A title=(
    [motion]="Window frame and 2D motion"
    [pictures]="Bitmap motion"
    [dos]="DOS motion"
    [surfaces]="Surface viewing"
    [curves]="Space curves"
    [splines]="Planar splines"
    [opengl]="OpenGL scenes"
)

# The programs with pictures, each in its subsystem's list (programs of no
# subsystem's folder come last, under "Other programs").
declare -A members
shopt -s nullglob
for dir in "$out"/*/; do
    prog="${dir%/}"; prog="${prog##*/}"
    pics=("$dir"*.gif "$dir"*.png)
    [ ${#pics[@]} -eq 0 ] && continue
    group=other
    for g in "${groups[@]}"; do
        [ -f "$sources/$g/$prog.cpp" ] && { group="$g"; break; }
    done
    members[$group]+="$prog"$'\n'
done
[ -n "${members[other]:-}" ] && { groups+=(other); title[other]="Other programs"; }

# The pictures of one program, one a line: those its demo script writes, in
# the script's order, then the others of its folder.
pictures() {
    local prog="$1" dir="$out/$1" cmd name rest p
    declare -A seen=()
    if [ -f "$demos/$prog.script" ]; then
        while read -r cmd name rest || [ -n "$cmd" ]; do
            case "$cmd" in
                snap|snapall|record)
                    [ -n "$name" ] && [ -z "${seen[$name]:-}" ] && [ -f "$dir/$name" ] || continue
                    seen[$name]=1
                    printf '%s\n' "$name" ;;
            esac
        done <"$demos/$prog.script"
    fi
    for p in "$dir"/*.gif "$dir"/*.png; do
        name="${p##*/}"
        [ -n "${seen[$name]:-}" ] || printf '%s\n' "$name"
    done
}

cat <<'HEAD'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<title>Interactive computer graphics: the course programs</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; margin: 1.5em; }
a { color: #9cf; }
nav { margin: 0 0 2em 0; padding: 0.5em 1em; background: #333; border-radius: 6px; }
nav ol { margin: 0.3em 0; }
nav li { margin: 0.3em 0; }
nav li ul { display: flex; flex-wrap: wrap; gap: 0.2em 1em; list-style: none; padding: 0; font-family: monospace; }
h2 { margin: 1.2em 0 0.5em; }
section.program { margin: 0 0 1.5em 0; padding: 0.5em 1em 1em; background: #333; border-radius: 6px; }
h3 { margin: 0.3em 0; font-family: monospace; }
p { margin: 0.2em 0 0.8em; }
.pictures { display: flex; flex-wrap: wrap; gap: 12px; align-items: flex-start; }
figure { margin: 0; max-width: 100%; }
img { display: block; border: 1px solid #555; max-width: 100%; }
figcaption { font-size: 80%; color: #aaa; }
</style></head><body>
<h1>The course programs, run headless</h1>
HEAD

echo '<nav><h2>Contents</h2><ol>'
for g in "${groups[@]}"; do
    [ -n "${members[$g]:-}" ] || continue
    esc "${title[$g]}"
    echo "<li><a href=\"#$g\">$h</a> <code>$g/</code><ul>"
    while IFS= read -r prog; do
        esc "$prog"
        echo "<li><a href=\"#$h\">$h</a></li>"
    done <<<"${members[$g]%$'\n'}"
    echo "</ul></li>"
done
echo '</ol></nav>'

for g in "${groups[@]}"; do
    [ -n "${members[$g]:-}" ] || continue
    esc "${title[$g]}"
    echo "<h2 id=\"$g\">$h</h2>"
    while IFS= read -r prog; do
        caption=""
        [ -f "$demos/$prog.txt" ] && { IFS= read -r caption <"$demos/$prog.txt" || true; }
        esc "$prog"; p="$h"
        esc "$caption"
        echo "<section class=\"program\" id=\"$p\"><h3>$p</h3><p>$h</p>"
        echo '<div class="pictures">'
        while IFS= read -r name; do
            url "$prog/$name"
            esc "$name"
            echo "<figure><a href=\"$u\"><img src=\"$u\" alt=\"$p $h\"></a><figcaption>$h</figcaption></figure>"
        done < <(pictures "$prog")
        echo '</div></section>'
    done <<<"${members[$g]%$'\n'}"
done
echo "</body></html>"
