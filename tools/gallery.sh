#!/usr/bin/env bash
# Remakes the README's gallery in docs/img: every screen as a phone shows it,
# at full size (720 x 1280, the headless display), in French, English and
# Chinese wherever text shows; the level map at four display shapes; the
# contact sheet of every generated image; and prints the loudness table of
# every sound (for docs/ASSETS.md). Needs a built tree (build/) and
# ImageMagick's convert (pictures are written as JPEG, quality 85, to keep the
# repository small; the contact sheet as a 128-colour PNG).
#   tools/gallery.sh            # from the top of the project
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/marelle
command -v convert >/dev/null || { echo "gallery: needs ImageMagick's convert (apt-get install imagemagick)" >&2; exit 1; }
[ -x "$game" ] || { echo "gallery: build the game first (scripts/play.sh or cmake)" >&2; exit 1; }
out=docs/img
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

langs=(francais anglais chinois)
suffix() { case $1 in francais) echo fr ;; anglais) echo en ;; chinois) echo zh ;; esac; }

# script NAME LINES...: a touch script in the scratch folder.
script() {
  local name=$1
  shift
  printf '%s\n' "$@" > "$tmp/$name.jsonl"
  echo "$tmp/$name.jsonl"
}
# The options window opened from the gear; then the reset button pressed.
options_in=$(script options '{"frame":50,"touch":[[0,88,1257]]}' '{"frame":54,"touch":[]}')
reset_in=$(script reset '{"frame":50,"touch":[[0,88,1257]]}' '{"frame":54,"touch":[]}' \
  '{"frame":100,"touch":[[0,384,618]]}' '{"frame":104,"touch":[]}')
# The level map dragged from its top to its bottom.
lines=()
for i in $(seq 0 20); do lines+=("{\"frame\":$((40 + i)),\"touch\":[[0,384,$((1200 - 50 * i))]]}"); done
drag_in=$(script drag "${lines[@]}" '{"frame":61,"touch":[]}')
# Level 1: the start box released, then the pause control twice.
pause_in=$(script pause '{"frame":40,"touch":[[0,384,880]]}' '{"frame":44,"touch":[]}' \
  '{"frame":80,"touch":[[0,722,180]]}' '{"frame":84,"touch":[]}' \
  '{"frame":200,"touch":[[0,722,180]]}' '{"frame":204,"touch":[]}')

# Level 1 lost by a press beside the row, then the retry arrow released: the
# run starts again under the score window.
retry_in=$(script retry '{"frame":10,"touch":[[0,384,880]]}' '{"frame":14,"touch":[]}' \
  '{"frame":60,"touch":[[0,600,560]]}' '{"frame":64,"touch":[]}' \
  '{"frame":150,"touch":[[0,384,870]]}' '{"frame":154,"touch":[]}')

# The menu's first Tab: the focus ring on its first control.
tab_in=$(script tab '{"frame":40,"keys":["Tab"]}' '{"frame":42,"keys":[]}')

# shot NAME LANGUAGE PROGRESS FRAME [ARGS...]: one frame of a game started
# fresh with that language (none: "rien") and that ini text after it; with
# $player set, through that player (tools/key_player.py: the lane keys alone).
shot() {
  local name=$1 lang=$2 progress=$3 frame=$4
  shift 4
  local dir="$tmp/$name"
  mkdir -p "$dir"
  if [ "$lang" != rien ]; then printf '[langue]\nlangue=%s\n' "$lang" > "$dir/marelle.ini"; fi
  printf '%b' "$progress" >> "$dir/marelle.ini"
  ${player:-} "$game" --headless --seed 1 --data-dir "$dir" --frames $((frame + 1)) --screenshot "$frame:$dir/shot.png" "$@" >/dev/null
  convert "$dir/shot.png" -strip -quality 85 "$out/$name.jpg"
}
# each NAME PROGRESS FRAME [ARGS...]: the same shot in the three languages, NAME_fr, NAME_en, NAME_zh.
each() {
  local name=$1
  shift
  for l in "${langs[@]}"; do shot "${name}_$(suffix "$l")" "$l" "$@"; done
}

open_map='[level]\nchallenge=11\n'
shot startup rien '' 20
shot langue rien '' 60
each menu '' 50 --screen menu
each options '' 100 --screen menu --input "$options_in"
each reset '' 140 --screen menu --input "$reset_in"
shot transition anglais '' 14 --screen menu
each map_welcome '' 130 --screen challenge_1
shot map_scene anglais '' 60 --screen challenge_1
each map_open "$open_map" 60 --screen challenge_1
# The map on a tablet (3:4), a phone (9:16) and two tall phones (9:19.5, 9:21), at its top and its bottom.
for shape in 720x960 720x1280 720x1560 720x1680; do
  shot "map_${shape}_top" anglais "$open_map" 60 --screen challenge_1 --display "$shape"
  shot "map_${shape}_bottom" anglais "$open_map" 100 --screen challenge_1 --display "$shape" --input "$drag_in"
done
each run_start '' 45 --mode challenge --lvl 2 --screen game
shot run_hud anglais '' 400 --mode challenge --lvl 1 --screen game --autoplay
each run_pause '' 150 --mode challenge --lvl 1 --screen game --input "$pause_in"
shot run_countdown anglais '' 215 --mode challenge --lvl 1 --screen game --input "$pause_in"
# After the cloud: the level's stars have all arrived on the window by then.
each run_score '' 930 --mode challenge --lvl 1 --screen game --autoplay
each run_retry '' 280 --mode challenge --lvl 1 --screen game --input "$retry_in"
shot run_child anglais '' 700 --mode child --screen game --autoplay
each run_hand '' 77 --mode challenge --lvl 3 --screen game
shot run_paths anglais '' 260 --mode challenge --lvl 12 --screen game --blocks 1,26,112,160,0 --autoplay
each loss '' 110 --mode challenge --lvl 1 --screen game --input tests/e2e/fixtures/wrong_press.jsonl
# The keyboard: the focus ring on the menu; level 1 played by the lane keys, their labels along the bottom.
shot keys_menu anglais '' 60 --screen menu --input "$tab_in"
player="python3 tools/key_player.py" shot keys_run anglais '' 300 --mode challenge --lvl 1 --screen game
each quit '' 60 --screen room_quitter
each end '' 120 --screen room_end

# The contact sheet: every sprite's frames on the asphalt, at 40 %.
build/tools/assetgen/assetgen --sheet "$tmp/sheet.png"
convert "$tmp/sheet.png" -resize 40% -strip -colors 128 "PNG8:$out/contact_sheet.png"

python3 tools/loudness.py build/assets/sounds --check
