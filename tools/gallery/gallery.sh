#!/bin/bash
# gallery.sh OUT DEMOS - writes to stdout an HTML page showing, for every folder
# OUT/<program>/ that holds pictures, its animation (GIF) and its snapshots
# (PNG) under the caption DEMOS/<program>.txt.
out="$1"; demos="$2"

esc() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

cat <<'HEAD'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<title>Interactive computer graphics: the course programs</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; margin: 1.5em; }
section { margin: 0 0 2em 0; padding: 0.5em 1em 1em; background: #333; border-radius: 6px; }
h2 { margin: 0.3em 0; font-family: monospace; }
p { margin: 0.2em 0 0.8em; }
img { margin: 0 8px 8px 0; border: 1px solid #555; vertical-align: top; max-width: 100%; }
figure { display: inline-block; margin: 0; }
figcaption { font-size: 80%; color: #aaa; }
</style></head><body>
<h1>The course programs, run headless</h1>
HEAD
for dir in "$out"/*/; do
    prog="$(basename "$dir")"
    shopt -s nullglob
    pics=("$dir"*.gif "$dir"*.png)
    shopt -u nullglob
    [ ${#pics[@]} -eq 0 ] && continue
    caption=""
    [ -f "$demos/$prog.txt" ] && caption="$(head -n 1 "$demos/$prog.txt" | esc)"
    echo "<section id=\"$prog\"><h2>$prog</h2><p>$caption</p>"
    for pic in "${pics[@]}"; do
        name="$(basename "$pic" | esc)"
        echo "<figure><img src=\"$prog/$name\" alt=\"$prog $name\"><figcaption>$name</figcaption></figure>"
    done
    echo "</section>"
done
echo "</body></html>"
