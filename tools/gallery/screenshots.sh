#!/usr/bin/env bash
# Saves one headless screenshot of each gallery page, at half size, as
# doc/gallery/<page>.png: the host program runs the gallery's image once per page
# with a touch replay that opens the page from the index, and the last frame it
# saved is the page. Needs the release build (./run.sh builds it) and python3-pil.
set -euo pipefail
cd "$(dirname "$0")/../.."
korvel=build/release/korvel
image=build/release/korvel-gallery.img
out=doc/gallery
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Page name and its slot on the index (tools/gallery/index.py: four columns, from the
# top left); the index itself is shot after a tap on its title bar.
pages="index:-1 buttons:0 toggles:1 images:2 geometry:3 bars:4 bars2:5 dials:6 text:8 rich-text:9 edit:10 behaviours:11 scrolling:12 transitions:16 planes:17 charts:7 video:18 wheels:13 pages:14 pages2:15"
for entry in $pages; do
    IFS=: read -r name n <<<"$entry"
    if [ "$n" -lt 0 ]; then
        x=400 y=28
    else
        x=$((110 + 195 * (n % 4))) y=$((100 + 78 * (n / 4)))
    fi
    # Tap at 1 s; a last report at 2.5 s lets the page settle before the run ends.
    printf '1000 2 %s %s\n1100 1 %s %s\n2500 4 %s %s\n' "$x" "$y" "$x" "$y" "$x" "$y" >"$work/$name.touch"
    mkdir -p "$work/$name"
    "$korvel" --headless --bidi --image "$image" --touch "$work/$name.touch" --frames "$work/$name" >/dev/null
    last=$(ls "$work/$name" | sort | tail -n 1)
    /usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).convert("RGB").resize((400, 240), Image.LANCZOS).save(sys.argv[2], optimize=True)' \
        "$work/$name/$last" "$out/$name.png"
done
ls -l "$out"
