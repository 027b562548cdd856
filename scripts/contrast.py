#!/usr/bin/python3
"""How every interface text reads against what is drawn behind it.

Plays each screen headless in French, English and Chinese (720 x 1280), three
times with the same seed and touches: as shown, without the texts (their rims
stay, as what stands behind them) and with the texts alone. The texts alone
say which pixels are ink; at those pixels the shown frame is the ink as the
player sees it (with whatever is drawn over it) and the frame without texts is
what stands behind it. A text's ratio is the WCAG contrast of those two
colours, taken at the tenth percentile of its ink pixels (nine tenths of its
ink stand at least that far from their ground), the worst of the frames it is
measured in. It must reach 4.5:1, or 3:1 when its font is 24 pixels high or
more. Writes the table to docs/CONTRAST.md (--write) and exits 1 when a text
falls short.

    scripts/contrast.py [--binary build/app/marelle] [--write] [--keep DIR]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGUAGES = [("francais", "French"), ("anglais", "English"), ("chinois", "Chinese")]
NORMAL, LARGE, LARGE_PX = 4.5, 3.0, 24.0


def taps(*presses):
    """A touch script: finger 0 pressed for four frames at each (frame, x, y) of a
    control (hit-tested 30 units below the finger, so the finger stands above)."""
    lines = []
    for frame, x, y in presses:
        lines.append({"frame": frame, "touch": [[0, x, y - 30]]})
        lines.append({"frame": frame + 4, "touch": []})
    return lines


START = (40, 384, 880)      # the start box of a run
PAUSE = (80, 722, 180)      # the pause control
GEAR = (40, 88, 1287)       # the menu's options control
RESET = (80, 384, 648)      # the options window's reset button
KEYS = (80, 384, 939)       # the options window's keys page control
LANE_1 = (120, 384, 447)    # the keys page's first lane
RETRY = (384, 900)          # the retry arrow after a loss
# The menu's PLAY pulses: a whole cycle of its glow, to meet its bright point.
MENU_FRAMES = list(range(50, 76))

# name, what the reader meets, progress file extra, arguments, touches, frames
SCENES = [
    ("menu", "main menu, PLAY at every point of its pulse", "", ["--screen", "menu"], [], MENU_FRAMES),
    ("options", "options window", "", ["--screen", "menu"], taps(GEAR), [80]),
    ("reset", "the reset question", "", ["--screen", "menu"], taps(GEAR, RESET), [120]),
    ("keys", "the options' keys page", "", ["--screen", "menu"], taps(GEAR, KEYS), [110]),
    ("keys_wait", "the keys page waiting for a lane's key", "", ["--screen", "menu"], taps(GEAR, KEYS, LANE_1),
     [150]),
    ("map_welcome", "level map, the girl's welcome", "", ["--screen", "challenge_1"], [], [130]),
    ("map_hint", "level map, the call for the next chapter", "[level]\nchallenge=3\n",
     ["--screen", "challenge_1"], [], [60]),
    ("map_open", "level map, every chapter open", "[level]\nchallenge=11\n", ["--screen", "challenge_1"], [], [60]),
    ("start", "start window of level 2", "", ["--mode", "challenge", "--lvl", "2", "--screen", "game"], [], [45]),
    ("start_child", "start window of the child run", "", ["--mode", "child", "--screen", "game"], [], [45]),
    ("run", "a challenge run", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game"], taps(START), [120]),
    ("pause", "the pause window", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game"],
     taps(START, PAUSE), [150]),
    ("won", "a won level's window", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game", "--autoplay"],
     [], [930]),
    ("lost_missed", "a loss: a box missed", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game"],
     taps(START), [330]),
    ("lost_beside", "a loss: a press beside the row", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game"],
     taps(START, (120, 700, 500)), [170]),
    ("retried", "a run restarted after a loss", "", ["--mode", "challenge", "--lvl", "1", "--screen", "game"],
     taps(START, (120, 700, 500), (200,) + RETRY), [330]),
    ("child", "a child run", "", ["--mode", "child", "--screen", "game", "--autoplay"], [], [700]),
    ("quit", "quit screen", "", ["--screen", "room_quitter"], [], [60]),
    ("end", "end screen", "", ["--screen", "room_end"], [], [90]),
]


def luminance(rgb):
    c = rgb.astype(np.float64) / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c @ np.array([0.2126, 0.7152, 0.0722])


def play(binary, folder, scene, langue, layers):
    name, _, extra, args, touches, frames = scene
    data = os.path.join(folder, f"{name}_{langue}")
    # Each play has a progress file of its own (a run rewrites it).
    run_dir = os.path.join(data, layers)
    os.makedirs(run_dir, exist_ok=True)
    with open(os.path.join(run_dir, "marelle.ini"), "w") as f:
        f.write(f"[langue]\nlangue={langue}\n{extra}")
    script = os.path.join(run_dir, "touches.jsonl")
    with open(script, "w") as f:
        for line in touches:
            f.write(json.dumps(line) + "\n")
    cmd = [binary, "--headless", "--seed", "3", "--data-dir", run_dir, "--input", script, "--layers", layers,
           "--frames", str(max(frames) + 1), "--text-boxes", os.path.join(data, layers + ".jsonl")] + args
    for fr in frames:
        cmd += ["--screenshot", f"{fr}:{os.path.join(data, f'{layers}_{fr}.png')}"]
    subprocess.run(cmd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def measure_text(shown, bare, alone, ground, t):
    h, w = shown.shape[:2]
    x1, y1, x2, y2 = t["box"]
    x1, y1 = max(0, int(x1) - 1), max(0, int(y1) - 1)
    x2, y2 = min(w, int(x2) + 2), min(h, int(y2) + 2)
    if x2 <= x1 or y2 <= y1:
        return None
    # How much of this text's own colour each pixel holds, against the ground of
    # the texts-alone frame: a pixel of another text in another colour is no ink
    # of this one.
    c = int(t["colour"][1:], 16)
    full = ground + t["alpha"] * (np.array([c >> 16, (c >> 8) & 255, c & 255]) - ground)
    span = full - ground
    if (span * span).sum() < 400:
        return None
    seen = alone[y1:y2, x1:x2].astype(float) - ground
    cover = (seen @ span) / (span @ span)
    stray = np.linalg.norm(seen - cover[..., None] * span, axis=2)
    core = (cover >= 0.8) & (stray < 0.25 * np.linalg.norm(span))
    if core.sum() < 4:
        return None
    a = luminance(shown[y1:y2, x1:x2][core])
    b = luminance(bare[y1:y2, x1:x2][core])
    ratio = (np.maximum(a, b) + 0.05) / (np.minimum(a, b) + 0.05)
    # Mostly drawn over (by a window, or scrolled under the level map's ledge):
    # not shown, not read. Less than that counts: a marble over a text fails it.
    if (ratio < 1.1).mean() >= 0.5:
        return "covered"
    return float(np.percentile(ratio, 10))


def measure(folder, scene, langue):
    name, what, _, _, _, frames = scene
    data = os.path.join(folder, f"{name}_{langue}")
    texts = [json.loads(line) for line in open(os.path.join(data, "all.jsonl"))]
    rows = {}
    covered = []
    for fr in frames:
        shown = np.asarray(Image.open(os.path.join(data, f"all_{fr}.png")).convert("RGB"))
        bare = np.asarray(Image.open(os.path.join(data, f"no-texts_{fr}.png")).convert("RGB"))
        alone = np.asarray(Image.open(os.path.join(data, f"texts-only_{fr}.png")).convert("RGB"))
        # The ground of the texts-alone frame: its commonest colour.
        flat = alone.reshape(-1, 3)
        colours, counts = np.unique(flat[:: 97], axis=0, return_counts=True)
        ground = colours[counts.argmax()].astype(int)
        here = [t for t in texts if t["frame"] == fr]
        for i, t in enumerate(here):
            # A copy drawn under the same text (a shadow) is part of its ground.
            if any(u["text"] == t["text"] and overlaps(u["box"], t["box"]) for u in here[i + 1:]):
                continue
            r = measure_text(shown, bare, alone, ground, t)
            if r is None:
                continue
            if r == "covered":
                covered.append({"screen": name, "what": what, "langue": langue, "text": t["text"], "frame": fr})
                continue
            key = (t["text"], round(t["box"][0] / 40), round(t["box"][1] / 40))
            if key not in rows or r < rows[key]["ratio"]:
                rows[key] = {"screen": name, "what": what, "langue": langue, "text": t["text"],
                             "height_px": t["height_px"], "ratio": r, "frame": fr}
    return list(rows.values()), covered


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def needed(row):
    return LARGE if row["height_px"] >= LARGE_PX else NORMAL


def table(rows):
    out = ["| screen | language | text | font height | contrast | needs | |", "|---|---|---|---|---|---|---|"]
    names = dict(LANGUAGES)
    for r in rows:
        words = r["text"].replace("\r\n", " / ").replace("\n", " / ").replace("|", "\\|")
        if len(words) > 60:
            words = words[:57] + "..."
        ok = "ok" if r["ratio"] >= needed(r) else "**fails**"
        out.append(f"| {r['what']} | {names[r['langue']]} | {words} | {r['height_px']:.0f} px | "
                   f"{r['ratio']:.1f}:1 | {needed(r):.1f}:1 | {ok} |")
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "app", "marelle"))
    ap.add_argument("--write", action="store_true", help="write docs/CONTRAST.md")
    ap.add_argument("--keep", help="keep the screenshots in this folder")
    ap.add_argument("--only", help="only the scenes whose name starts so")
    o = ap.parse_args()
    folder = o.keep or tempfile.mkdtemp(prefix="marelle_contrast_")
    os.makedirs(folder, exist_ok=True)
    scenes = [s for s in SCENES if not o.only or s[0].startswith(o.only)]
    jobs = [(s, l, layers) for s in scenes for l, _ in LANGUAGES for layers in ("all", "no-texts", "texts-only")]
    try:
        with ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            list(pool.map(lambda j: play(o.binary, folder, *j), jobs))
            results = list(pool.map(lambda j: measure(folder, *j), [(s, l) for s in scenes for l, _ in LANGUAGES]))
    finally:
        if not o.keep:
            shutil.rmtree(folder, ignore_errors=True)
    rows = [r for part, _ in results for r in part]
    covered = [c for _, part in results for c in part]
    failing = [r for r in rows if r["ratio"] < needed(r)]
    text = table(rows)
    if o.write:
        with open(os.path.join(ROOT, "docs", "CONTRAST.md"), "w") as f:
            f.write(HEADER + text)
            if covered:
                names = dict(LANGUAGES)
                f.write("\nDrawn but at least half covered by what is drawn over them (a window, the level map's ledge), so not measured:\n\n")
                for c in covered:
                    words = c["text"].replace("\r\n", " / ")
                    f.write(f"- {c['what']}, {names[c['langue']]}: \"{words}\"\n")
    for r in failing:
        print(f"contrast: {r['screen']} ({r['langue']}, frame {r['frame']}): {r['text']!r} "
              f"{r['ratio']:.1f}:1 < {needed(r):.1f}:1", file=sys.stderr)
    print(f"contrast: {len(rows)} texts measured, {len(failing)} below their threshold")
    return 1 if failing else 0


HEADER = """# How the texts read

Every interface text against what is drawn behind it, on the headless
screenshots (720 x 1280) of every screen in the three languages, as
`scripts/contrast.py` measures them (`scripts/test.sh` runs it and fails on a
text below its threshold; `scripts/contrast.py --write` remakes this table).

How: each screen is played three times with the same seed and touches: as
shown, without the texts (a rim drawn under a text stays, as part of what
stands behind it) and with the texts alone. The texts alone say which pixels
are ink. At those pixels the shown frame is the ink as seen (with anything
drawn over it: a glow, a marble) and the frame without texts is what stands
behind it. The contrast is the WCAG ratio of the two colours' relative
luminance, taken at the tenth percentile of the text's ink pixels: nine
tenths of its ink stand at least that far from their ground. Where a screen is
measured in several frames (the menu's PLAY through a whole pulse of its
glow), the worst frame counts. A text needs 4.5:1, or 3:1 when its font is 24
pixels high or more (the font's size, as a web page's font size). A text at
least half of whose ink is drawn over (by a window, or scrolled under the level
map's ledge) is not read there: it is listed under the table, not measured.

"""

if __name__ == "__main__":
    sys.exit(main())
