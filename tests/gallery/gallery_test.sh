#!/bin/bash
# gallery_test.sh ROOT WORK PROGRAM... - checks the gallery page:
#   1. on a fixture (programs of two subsystems and of none, odd file names,
#      a demo script naming a picture that was never made): every picture
#      and anchor the page names exists, every picture is named, programs
#      sit under their subsystem in the contents and the page, pictures
#      come in the order their script makes them;
#   2. on the pictures of the PROGRAMs run headless on their demo scripts:
#      every picture the page names exists and each program has some.
root="$1"; work="$2"; shift 2
gallery="$root/tools/gallery/gallery.sh"
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

# The attribute values NAME="..." of a page, entities and percent-escapes
# decoded, one a line.
attrs() {
    local v
    grep -o "$2=\"[^\"]*\"" "$1" | sed -e "s/^$2=\"//" -e 's/"$//' | while IFS= read -r v; do
        v="${v//'&lt;'/<}"; v="${v//'&gt;'/>}"; v="${v//'&quot;'/\"}"; v="${v//'&amp;'/&}"
        printf '%b\n' "${v//%/\\x}"
    done
}

# Every src and every link of PAGE names a file next to the page or an id of
# the page.
check_names() {
    local page="$1" dir n
    dir="$(dirname "$page")"
    while IFS= read -r n; do
        [ -f "$dir/$n" ] || fail "$page names $n, which does not exist"
    done < <(attrs "$page" src)
    while IFS= read -r n; do
        case "$n" in
            '#'*) grep -q "id=\"${n#'#'}\"" "$page" || fail "$page links to $n, which has no id" ;;
            *) [ -f "$dir/$n" ] || fail "$page links to $n, which does not exist" ;;
        esac
    done < <(attrs "$page" href)
}

rm -rf "$work"; mkdir -p "$work"

# 1. The fixture.
fx="$work/fixture"; out="$fx/out"
mkdir -p "$fx/src/motion" "$fx/src/opengl" "$fx/demos" "$out/alpha/sub" "$out/beta" "$out/gamma" "$out/empty"
touch "$fx/src/motion/alpha.cpp" "$fx/src/opengl/beta.cpp"
printf '# the pictures in the order they are made\nsnap late.png\nrecord a&b.gif 50\nsnap missing.png\nsnap sub/deep.png\n' >"$fx/demos/alpha.script"
printf '<alpha> & "co"\nsecond line\n' >"$fx/demos/alpha.txt"
touch "$out/alpha/late.png" "$out/alpha/a&b.gif" "$out/alpha/sub/deep.png" "$out/alpha/early x.png" \
      "$out/beta/z.png" "$out/gamma/q.gif" "$out/empty/output.txt"
bash "$gallery" "$out" "$fx/demos" "$fx/src" >"$out/index.html" || fail "gallery.sh failed on the fixture"
page="$out/index.html"
check_names "$page"
for f in alpha/late.png "alpha/a&b.gif" alpha/sub/deep.png "alpha/early x.png" beta/z.png gamma/q.gif; do
    attrs "$page" src | grep -qxF "$f" || fail "the page does not show $f"
done
attrs "$page" src | grep -q missing && fail "the page names a picture that was never made"
grep -q 'id="empty"' "$page" && fail "a program without pictures has a section"
grep -qF '<p>&lt;alpha&gt; &amp; &quot;co&quot;</p>' "$page" || fail "the caption is not the escaped first line"
# order of the page: contents, then motion with alpha, opengl with beta, other with gamma
order="$(grep -o -e '<nav>' -e 'id="[a-z]*"' "$page" | tr '\n' ' ')"
[ "$order" = '<nav> id="motion" id="alpha" id="opengl" id="beta" id="other" id="gamma" ' ] ||
    fail "sections out of order: $order"
contents="$(sed -n '/<nav>/,/<\/nav>/p' "$page" | grep -o 'href="#[a-z]*"' | tr '\n' ' ')"
[ "$contents" = 'href="#motion" href="#alpha" href="#opengl" href="#beta" href="#other" href="#gamma" ' ] ||
    fail "contents out of order: $contents"
shown="$(sed -n '/id="alpha"/,/<\/section>/p' "$page" | attrs /dev/stdin src | tr '\n' '|')"
[ "$shown" = 'alpha/late.png|alpha/a&b.gif|alpha/sub/deep.png|alpha/early x.png|' ] ||
    fail "alpha's pictures not in the script's order: $shown"

# 2. Programs run headless on their demo scripts.
out="$work/run"
for prog in "$@"; do
    name="$(basename "$prog")"
    mkdir -p "$out/$name"
    (cd "$(dirname "$prog")" && LAYER_BACKEND=headless LAYER_SCRIPT="$root/tools/demos/$name.script" \
        LAYER_OUT="$out/$name" timeout 60 "./$name" </dev/null >"$out/$name/output.txt" 2>&1) ||
        fail "$name ended with exit code $? (see $out/$name/output.txt)"
done
bash "$gallery" "$out" "$root/tools/demos" >"$out/index.html" || fail "gallery.sh failed"
check_names "$out/index.html"
for prog in "$@"; do
    name="$(basename "$prog")"
    attrs "$out/index.html" src | grep -q "^$name/" || fail "no picture of $name on the page"
done

[ $fails -eq 0 ] && echo "gallery page: all checks passed"
[ $fails -eq 0 ]
