#!/usr/bin/python3
"""Times a press in a window: a lane key beside a mouse button, each from the
press to the end of the frame that takes it (its trace line) and to the
window's pixels showing the box pressed.

The game runs under its own Xvfb (800 x 1423: a 720 x 1280 window, 9:16, so
the view fills it at 0.9375 pixels a unit) on a track of single boxes in the
middle lane. One long-lived X client (python3-xlib's XTest) watches a band
of pixels across that lane; when a box not yet pressed comes down to it, the
client presses it, in turn with the lane key (Space) and with the mouse
button at the box's place, and times the press until the row's `step` line
is in the trace and until the box's pixels turn to the pressed look.

Usage: press_latency.py GAME [--rows N] [--software] [--json FILE]
(--json: the figures and every press's times, to put runs together)
Needs Xvfb and python3-xlib (Debian's packages xvfb, python3-xlib).
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xplay import Failure, Trace, Window, now_ms, start_xvfb  # noqa: E402


class Lost(Failure):
    """The run lost: a mouse press landed off the row (see measure)."""

# The window's geometry: 720 x 1280 pixels for a view 768 units wide.
SCALE = 720 / 768
LANE_X = round(384 * SCALE)  # the middle lane
PROBE_Y = 700  # the band where a box's lower edge is caught
FINGER_Y = PROBE_Y - 90  # the mouse: the touch point lands 30 units below, mid-box
BAND = (LANE_X - 20, LANE_X + 20)


def lightest_row(win, y0, y1):
    """The lightest pixel row's mean across the lane's band, between y0 and y1."""
    r, g, b = win.pixels(BAND[0], y0, BAND[1], y1)
    return ((r + g + b) / 3).mean(axis=1).max()


def pressed_share(win, y0, y1):
    """The share of the box's pixels in the pressed (yellow hatched) look."""
    r, g, b = win.pixels(LANE_X - 15, y0, LANE_X + 15, y1)
    return float(((r > 120) & (r - b > 15)).mean())


def summary(values):
    v = sorted(values)
    return {"presses": len(v), "median": round(statistics.median(v), 1), "fastest": round(v[0], 1),
            "slowest": round(v[-1], 1)}


def measure(args, tmp, env, figures):
    """Plays one run of the track, adding the times of each press, by key and
    by mouse, to figures until it holds args.rows presses.

    A mouse press goes where the window's pixels showed the box; on a busy
    machine Xvfb with GL can show the game's frames late (a pressed look was
    seen 1.25 s after its frame's trace line), and a press aimed at such a
    picture lands a row off and loses the run: that raises Lost, and the
    caller plays another run."""
    os.makedirs(f"{tmp}/data")
    with open(f"{tmp}/data/marelle.ini", "w") as f:
        f.write("[langue]\nlangue=anglais\n")
    trace = Trace(f"{tmp}/trace.jsonl")
    # Block 38 is one box in the middle lane; the last 0 is the level's end.
    blocks = ",".join(["38"] * (args.rows + 8) + ["0"])
    game = subprocess.Popen([args.game, "--data-dir", f"{tmp}/data", "--trace", trace.path, "--seed", "1",
                             "--mode", "challenge", "--lvl", "1", "--screen", "game", "--blocks", blocks],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        win = Window(env["DISPLAY"])
        if (win.w, win.h) != (720, 1280):
            raise Failure(f"the window is {win.w} x {win.h}, not 720 x 1280")

        # The pointer waits where the mouse presses, its button up: a move just
        # before a press could reach the game after it.
        win.point(LANE_X, FINGER_Y)

        def news(where):
            lines = trace.new_lines()
            for line in lines:
                if '"event":"lose"' in line:
                    raise Lost(f"lost ({where}): {line}")
            return lines

        def wait_event(name, ms):
            end = now_ms() + ms
            while now_ms() < end:
                if any(f'"event":"{name}"' in line for line in news(name)):
                    return True
                time.sleep(0.001)
            return False

        def wait_for_box(where):
            """Until a box not yet pressed has its lower edge at the probe.

            Across the lane, a chalk edge is a row of pixels far lighter than
            the ground, a pressed box's hatching or a box's inside. The box's
            edge must follow some ground (a gap between boxes, lasting more
            than a frame), have a box's upper edge one box higher, and not
            the pressed look just above it."""
            end = now_ms() + 10000
            dark_since = None
            while now_ms() < end:
                news(where)
                light = lightest_row(win, PROBE_Y - 3, PROBE_Y + 4)
                if light < 110:
                    dark_since = dark_since or now_ms()
                    continue
                if light < 120:
                    continue
                if dark_since and now_ms() - dark_since > 20 \
                        and lightest_row(win, PROBE_Y - 128, PROBE_Y - 106) > 120 \
                        and pressed_share(win, PROBE_Y - 40, PROBE_Y - 10) < 0.05:
                    return
                dark_since = None
            raise Failure(f"{where}: no box came down in 10 s")

        # The start box is the middle lane's: Space held and let go until the run starts.
        for _ in range(100):
            win.tap("space", frames=3)
            if wait_event("run_start", 500):
                break
        else:
            raise Failure("no run_start")
        # The first row may already stand over the probe: played by key, untimed.
        win.keys(["space"], True)
        if not wait_event("step", 3000):
            raise Failure("the first row did not step")
        win.keys(["space"], False)

        def presses():
            return len(figures["key"]["trace"]) + len(figures["mouse"]["trace"])

        while presses() < args.rows:
            n = presses()
            by_mouse = n % 2 == 1
            where = f"press {n + 1}, by {'mouse' if by_mouse else 'key'}"
            wait_for_box(where)
            t0 = now_ms()
            if by_mouse:
                win.button(True)
            else:
                win.keys(["space"], True)
            t_trace = t_pixels = None
            while (t_trace is None or t_pixels is None) and now_ms() - t0 < 2000:
                if t_trace is None and any('"event":"step"' in line for line in news(where)):
                    t_trace = now_ms()
                if t_pixels is None and pressed_share(win, PROBE_Y - 70, PROBE_Y - 10) > 0.08:
                    t_pixels = now_ms()
            if by_mouse:
                win.button(False)
            else:
                win.keys(["space"], False)
            if t_trace is None or t_pixels is None:
                # A mouse press where the pixels were late can also land on nothing.
                raise (Lost if by_mouse else Failure)(f"{where}: no step or no pressed look within 2 s")
            how = figures["mouse" if by_mouse else "key"]
            how["trace"].append(t_trace - t0)
            how["pixels"].append(t_pixels - t0)
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("game")
    ap.add_argument("--rows", type=int, default=80, help="rows timed (half by key, half by mouse)")
    ap.add_argument("--software", action="store_true", help="SDL's software renderer instead of GL")
    ap.add_argument("--json", help="also write the figures here")
    args = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="marelle-latency-")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if args.software:
        env["SDL_RENDER_DRIVER"] = "software"
    load_before = open("/proc/loadavg").read().split()[:3]
    figures = {"key": {"trace": [], "pixels": []}, "mouse": {"trace": [], "pixels": []}}
    lost = []
    try:
        for run in range(10):
            # Each run on an X server of its own: a second game's window under
            # the same pointer was seen to miss its first mouse press.
            xvfb, env["DISPLAY"] = start_xvfb("800x1423")
            try:
                measure(args, f"{tmp}/{run}", env, figures)
                break
            except Lost as e:
                lost.append(str(e))
            finally:
                xvfb.terminate()
                xvfb.wait()
        else:
            raise Failure("ten runs lost")
    except Failure as e:
        sys.exit(f"{e} (the traces are kept in {tmp})")
    load_after = open("/proc/loadavg").read().split()[:3]
    result = {"renderer": "software" if args.software else "gl", "load_before": load_before,
              "load_after": load_after, "runs_lost": lost}
    for how, ends in figures.items():
        for end, values in ends.items():
            result[f"{how}_to_{end}_ms"] = summary(values)
    print(json.dumps(result))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(dict(result, values=figures), f)
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
