#!/usr/bin/python3
"""Plays a run by the lane keys alone, headless, as a person at a keyboard
would: it reads the game's interactive state line each frame and answers
with `keys` lines only (never `touch`). Space presses the start box; a row is
pressed, all its lanes' keys together, once its boxes have come down to the
lower part of the view, and the keys go up a few frames later. Rows of plain
boxes and chords only (no held boxes). Used by tools/gallery.sh for the
picture of a run played with the keys.

Usage: key_player.py GAME [GAME'S ARGUMENTS...]   (--interactive is added)
"""
import json
import subprocess
import sys

LANES = ["S", "D", "F", "Space", "J", "K", "L"]
PRESS_BELOW = 700  # how far down the view a row's boxes are pressed
HOLD = 4  # frames a row's keys stay down


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game = subprocess.Popen(sys.argv[1:] + ["--interactive"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            text=True, bufsize=1)
    held, left, pressed_row = [], 0, 0
    for line in game.stdout:
        state = json.loads(line)
        if left > 0:
            left -= 1
            if left == 0:
                held = []
        elif state.get("screen") == "game":
            g, m = state["etat_global"], state.get("moteur", {})
            top = state["view"]["top"]
            if g["start"] == 0:
                held, left = ["Space"], HOLD
            elif g["pause"] == 0 and m.get("ligne_a_toucher", 0) != pressed_row:
                row = m["ligne_a_toucher"]
                boxes = [e for e in state["entities"]
                         if e.get("ligne") == row and e.get("validee") == 0 and "type_case" in e]
                if boxes and min(e["y"] for e in boxes) - top > PRESS_BELOW:
                    held = sorted({LANES[round((e["x"] - 384) / 80) + 3] for e in boxes})
                    left, pressed_row = HOLD, row
        game.stdin.write(json.dumps({"keys": held}) + "\n")
    game.stdin.close()
    sys.exit(game.wait())


if __name__ == "__main__":
    main()
