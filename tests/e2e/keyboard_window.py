#!/usr/bin/python3
"""Plays the game in a window by the keyboard alone, as a person would: the
language, the menu, the map's first level, level 1 won with the lane keys,
and back to the menu.

One X client (tools/xplay.py: python3-xlib's XTest) types; a chord's keys go
down together, in one message to the X server. What the game made of a key
is read from its trace, and every wait counts the frames the window shows,
never a clock alone: on a busy machine the game's frames come slower, and so
does the driver. A row's keys go down once the row before has stepped (the
trace's `step`): the row is then the current one. Kept down for a few frames
without a step, they were taken by nothing (the row not yet laid on the
track) and go up, then down again, all together.

Usage: keyboard_window.py GAME DIR (DIR: an empty folder of the caller's;
the trace is DIR/trace.jsonl). Prints "rc=N", the game's exit status, at the
end, or "FAIL: why". Needs Xvfb and python3-xlib.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xplay import Failure, Trace, Window, start_xvfb  # noqa: E402

# Level 1's rows, as the keys that play each (the lanes' S D F Space J K L).
ROWS = ("space f+j space f+j space f j f space space f j f j d+k space f+j "
        "space f space j space f+j d+k space f+j space space").split()


def play(game, folder):
    trace = Trace(os.path.join(folder, "trace.jsonl"))
    xvfb, name = start_xvfb("540x960")
    env = dict(os.environ, DISPLAY=name, SDL_AUDIODRIVER="dummy")
    with open(os.path.join(folder, "err.txt"), "w") as err:
        proc = subprocess.Popen([game, "--data-dir", os.path.join(folder, "data"), "--trace", trace.path,
                                 "--seed", "1"], env=env, stdout=subprocess.DEVNULL, stderr=err)
    try:
        win = Window(name)

        def wait_for(text, frames, more_than=None):
            """Until the trace has more lines with text than it had (or than
            more_than), for up to that many frames; whether it came."""
            before = trace.count(text) if more_than is None else more_than
            for _ in range(frames):
                if trace.count(text) > before:
                    return True
                win.wait_frames(1)
            return trace.count(text) > before

        def not_lost(where):
            if trace.count('"event":"lose"'):
                raise Failure(f"lost at {where}")

        def key_until(key, text):
            """The key tapped until the trace has one more line with text: on a
            screen the first Enter shows the focus ring, the next presses its
            control; a key the screen took while fading in is taken by nothing."""
            before = trace.count(text)
            for _ in range(100):
                win.tap(key)
                if wait_for(text, 20, before):
                    return
            raise Failure(f"{key} did not lead to {text}")

        def screen_shown(screen):
            if not wait_for(f'"event":"screen","name":"{screen}"', 1200, 0):
                raise Failure(f"no screen {screen}")

        screen_shown("init_langue")
        key_until("Return", '"fade":"out"')
        screen_shown("menu")
        key_until("Return", '"fade":"out"')
        screen_shown("challenge_1")
        # A fresh map has the girl draw its first chapter; level 1 opens when she is done.
        if not wait_for('"event":"gamine_crayonne","chapter":1,"action":"done"', 1200, 0):
            raise Failure("the map's first chapter not drawn")
        key_until("Return", '"event":"level_chosen"')
        screen_shown("game")
        # Space on the start box, down for a few frames and up, until the run starts.
        key_until("space", '"event":"run_start"')

        for n, row in enumerate(ROWS, 1):
            keys = row.split("+")
            before = trace.count('"event":"step"')
            for _ in range(200):
                win.keys(keys, True)
                stepped = wait_for('"event":"step"', 4, before)
                win.keys(keys, False)
                # A step the game was slow to write is seen before the keys go down again.
                if not stepped:
                    win.wait_frames(2)
                    stepped = trace.count('"event":"step"') > before
                not_lost(f"row {n} ({row})")
                if stepped:
                    break
            else:
                raise Failure(f"row {n} ({row}) not stepped")
        if not wait_for('"event":"cloud"', 600, 0):
            raise Failure("no cloud")

        # The score window's way back is the map; the map's is the menu.
        if not wait_for('"name":"fenetre_score","action":"open"', 1200, 0):
            raise Failure("no score window")
        key_until("Escape", '"name":"challenge_1"')
        key_until("Escape", '"fade":"out"')
        if not wait_for('"event":"screen","name":"menu"', 1200, 1):
            raise Failure("not back to the menu")
        proc.terminate()
        print(f"rc={proc.wait(30)}")
    except Failure as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        xvfb.terminate()
        xvfb.wait()
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(play(sys.argv[1], sys.argv[2]))
