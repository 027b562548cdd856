#!/usr/bin/env bash
# Remakes the gallery's pictures of a run (paths held, a loss in three
# languages) in docs/img, the contact sheet of every generated image, and
# prints the loudness table of every sound (for docs/ASSETS.md). The other
# screens' pictures are made as the README says beside them. Needs a built tree
# (build/) and ImageMagick's convert to shrink the pictures to phone size.
#   tools/gallery.sh            # from the top of the project
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/marelle
command -v convert >/dev/null || { echo "gallery: needs ImageMagick's convert" >&2; exit 1; }
[ -x "$game" ] || { echo "gallery: build the game first (scripts/play.sh or cmake)" >&2; exit 1; }
out=docs/img
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shot NAME LANGUAGE FRAME [ARGS...]: one frame of a fresh game, shrunk to 240 wide.
shot() {
  local name=$1 lang=$2 frame=$3
  shift 3
  local dir="$tmp/$name"
  mkdir -p "$dir"
  printf '[langue]\nlangue=%s\n' "$lang" > "$dir/marelle.ini"
  "$game" --headless --seed 1 --data-dir "$dir" --frames $((frame + 1)) --screenshot "$frame:$dir/shot.png" "$@" >/dev/null
  convert "$dir/shot.png" -resize 240x -strip -colors 64 "PNG8:$out/$name.png"
}

shot gallery_run_paths anglais 260 --mode challenge --lvl 12 --screen game --blocks 1,26,112,160,0 --autoplay
shot gallery_loss_fr francais 110 --mode challenge --lvl 1 --screen game --input tests/e2e/fixtures/wrong_press.jsonl
shot gallery_loss_en anglais 110 --mode challenge --lvl 1 --screen game --input tests/e2e/fixtures/wrong_press.jsonl
shot gallery_loss_zh chinois 110 --mode challenge --lvl 1 --screen game --input tests/e2e/fixtures/wrong_press.jsonl

# The contact sheet: every sprite's frames on the asphalt, at 40 %.
build/tools/assetgen/assetgen --sheet "$tmp/sheet.png"
convert "$tmp/sheet.png" -resize 40% -strip -colors 128 "PNG8:$out/contact_sheet.png"

python3 tools/loudness.py build/assets/sounds --check
