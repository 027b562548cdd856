#!/bin/bash
# Plays the game in a window by the keyboard alone, as a person would: the
# language, the menu, the map's first level, level 1 won with the lane keys,
# and back to the menu. Every wait is on the game's trace, never on a clock
# alone. Usage: keyboard_window.sh GAME DIR (DIR: an empty folder of the
# caller's; the trace is DIR/trace.jsonl). Needs Xvfb and xdotool.
set -u
game=$1 dir=$2
trace=$dir/trace.jsonl
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 540x960x24 3>"$dir/display" >/dev/null 2>&1 &
x=$!
trap 'kill $pid $x 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$dir/display") SDL_AUDIODRIVER=dummy
"$game" --data-dir "$dir/data" --trace "$trace" --seed 1 >/dev/null 2>"$dir/err.txt" &
pid=$!
w=$(timeout 60 xdotool search --sync --onlyvisible --name Marelle | tail -1)
[ -n "$w" ] || fail "no window"
xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"

lines() {
    local n
    n=$(grep -c "$1" "$trace" 2>/dev/null)
    echo "${n:-0}"
}
# Waits up to $2 tenths of a second for more than $3 lines matching $1.
wait_for() {
    for _ in $(seq "$2"); do [ "$(lines "$1")" -gt "$3" ] && return 0; sleep 0.1; done
    return 1
}
# Key $1 until the trace has one more line matching $2 (the screen leaving):
# on a screen the first Enter shows the focus ring on its first control, the
# next presses it; a key sent while the screen still fades in is taken by
# nothing, and sent again.
key_until() {
    local before
    before=$(lines "$2")
    for _ in $(seq 100); do
        xdotool key "$1"
        wait_for "$2" 3 "$before" && return 0
    done
    fail "$1 did not lead to $2"
}
enter_first_control() { key_until Return '"fade":"out"'; }
screen_shown() { wait_for "\"event\":\"screen\",\"name\":\"$1\"" 600 0 || fail "no screen $1"; }

screen_shown init_langue
enter_first_control
screen_shown menu
enter_first_control
screen_shown challenge_1
# A fresh map has the girl draw its first chapter; level 1 opens when she is done.
wait_for '"event":"gamine_crayonne","chapter":1,"action":"done"' 600 0 || fail "the map's first chapter not drawn"
key_until Return '"event":"level_chosen"'
screen_shown game

# Space held on the start box, then let go, until the run starts.
for _ in $(seq 50); do
    xdotool keydown space; sleep 0.1; xdotool keyup space
    wait_for '"event":"run_start"' 5 0 && break
done
[ "$(lines '"event":"run_start"')" -gt 0 ] || fail "no run_start"

# Level 1's rows, as the lane keys that play each (S D F Space J K L), the
# last the end box.
rows="space f+j space f+j space f j f space space f j f j d+k space f+j
      space f space j space f+j d+k space f+j space space"
# A row pressed before it has come near is taken by nothing: pressed again
# until it steps.
for row in $rows; do
    before=$(lines '"event":"step"')
    keys=${row//+/ }
    ok=0
    for _ in $(seq 100); do
        for k in $keys; do xdotool keydown "$k"; done
        wait_for '"event":"step"' 2 "$before" && ok=1
        for k in $keys; do xdotool keyup "$k"; done
        [ $ok = 1 ] && break
        grep -q '"event":"lose"' "$trace" && fail "lost before row $row"
    done
    [ $ok = 1 ] || fail "row $row not stepped"
done
wait_for '"event":"cloud"' 100 0 || fail "no cloud"

# The score window's way back is the map; the map's is the menu.
wait_for '"name":"fenetre_score","action":"open"' 300 0 || fail "no score window"
key_until Escape '"name":"challenge_1"'
key_until Escape '"fade":"out"'
wait_for '"event":"screen","name":"menu"' 600 1 || fail "not back to the menu"
kill -TERM $pid
wait $pid
echo "rc=$?"
