#!/usr/bin/env python3
"""Renders each screen's sound as a player hears it and measures its loudness.

    tools/mix_loudness.py [--build build] [--out build/mix] [--doc docs/MIX.md] [--check]

Each screen is played in the game's window (under Xvfb when there is no
display) with OpenAL Soft writing its mix to a file instead of a sound card
(its "wave" output, 48 kHz mono 32-bit float, the output limiter off so that nothing
hides an overshoot). The files stay in the output folder to be listened to;
ffmpeg's ebur128 filter gives each its integrated loudness (LUFS, gated as
ITU-R BS.1770 says) and its true peak (dBTP, four times oversampled). The table
goes into the document; --check fails when a screen is outside -23 to -16 LUFS
or above -1 dBTP.

Slow (the screens play in real time, three at once): not part of the tests.
Needs the game built; installs ffmpeg and xvfb from Debian's packages (through
scripts/deps.sh) when they are missing.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LUFS_LOW, LUFS_HIGH, PEAK_MAX = -23.0, -16.0, -1.0


def touches(*presses):
    """A touch script of taps: (frame, x, y) pressed for four frames."""
    lines = []
    for frame, x, y in presses:
        lines.append('{"frame":%d,"touch":[[0,%g,%g]]}' % (frame, x, y))
        lines.append('{"frame":%d,"touch":[]}' % (frame + 4))
    return "\n".join(lines) + "\n"


# The menu's bottom row and the run's controls, in playfield units, as the
# finger is put (30 units above the point it presses).
MENU_BOTTOM = 1287 - 30
ENGLISH = "[langue]\nlangue=anglais\n[level]\nchallenge=2\n"

# name, what the player does, the game's flags, its progress file, its touch script, frames.
SCREENS = [
    ("menu", "the main menu, its music", ["--screen", "menu"], ENGLISH, None, 900),
    ("options", "the options window opened over the menu, the sound turned off and on",
     ["--screen", "menu"], ENGLISH, touches((120, 88, MENU_BOTTOM), (300, 170, 301), (360, 170, 301)), 600),
    ("level map", "the map after PLAY: the schoolyard", ["--screen", "challenge_1"], ENGLISH, None, 900),
    ("level map, normal mode", "normal mode from the menu: its music goes on into the map, the yard over it",
     ["--screen", "menu"], ENGLISH, touches((120, 384, MENU_BOTTOM)), 1100),
    ("run, level 2", "a whole level 2 played by the built-in player: its three stars, the cloud, and the score "
     "window's stars arriving", ["--mode", "challenge", "--lvl", "2", "--screen", "game", "--autoplay"], ENGLISH, None, 1400),
    ("run, level 20", "40 seconds of level 20 (hard): faster rows, slides and multi-tap boxes",
     ["--mode", "challenge", "--lvl", "20", "--screen", "game", "--autoplay"], ENGLISH, None, 2400),
    ("run, child mode", "40 seconds of baby mode played by the built-in player",
     ["--mode", "child", "--screen", "game", "--autoplay"], ENGLISH, None, 2400),
    ("lost run", "a wrong press on level 1, the girl's jeer, and the retry arrow's drum roll",
     ["--mode", "challenge", "--lvl", "1", "--screen", "game", "--seed", "2"], ENGLISH,
     touches((10, 384, 880), (60, 600, 560), (200, 384, 870)), 420),
    ("quit screen", "the exit control of the menu: the girl asks, over the menu's music",
     ["--screen", "menu"], ENGLISH, touches((120, 768 - 88, MENU_BOTTOM)), 600),
    ("end screen", "the girl's last words after level 29, the menu music",
     ["--screen", "room_end"], ENGLISH, None, 900),
]


def render(build, out_dir, screen, xvfb):
    name, _, flags, ini, script, frames = screen
    slug = re.sub(r"[^a-z0-9]+", "_", name).strip("_")
    wav = os.path.join(out_dir, slug + ".wav")
    with tempfile.TemporaryDirectory(prefix="marelle_mix_") as tmp:
        with open(os.path.join(tmp, "marelle.ini"), "w") as f:
            f.write(ini)
        conf = os.path.join(tmp, "alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\nchannels = mono\nfrequency = 48000\n"
                    "sample-type = float32\noutput-limiter = false\n[wave]\nfile = %s\n" % wav)
        cmd = [os.path.join(build, "app", "marelle"), "--data-dir", tmp, "--frames", str(frames)]
        if "--seed" not in flags:
            cmd += ["--seed", "1"]
        cmd += flags
        if script:
            path = os.path.join(tmp, "touch.jsonl")
            with open(path, "w") as f:
                f.write(script)
            cmd += ["--input", path]
        if xvfb:
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 720x1280x24"] + cmd
        env = dict(os.environ, ALSOFT_CONF=conf, ALSOFT_DRIVERS="wave", SDL_AUDIODRIVER="dummy")
        run = subprocess.run(cmd, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600)
        if run.returncode != 0 or not os.path.exists(wav):
            raise SystemExit("%s: the game failed (%d): %s" % (name, run.returncode, run.stderr[-2000:]))
    return wav


def measure(wav):
    run = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", wav, "-af", "ebur128=peak=true", "-f", "null", "-"],
                         capture_output=True, text=True)
    summary = run.stderr[run.stderr.rfind("Summary:"):]
    i = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    p = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if not i or not p:
        raise SystemExit("%s: no loudness from ffmpeg: %s" % (wav, run.stderr[-1000:]))
    return float(i.group(1)), float(p.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--out", default=None, help="where the renders stay (default BUILD/mix)")
    ap.add_argument("--doc", default=os.path.join(ROOT, "docs", "MIX.md"), help="the document whose table is remade")
    ap.add_argument("--check", action="store_true", help="fail on a screen outside the targets")
    ap.add_argument("--only", default=None, help="only the screens whose name contains this")
    args = ap.parse_args()
    xvfb = not os.environ.get("DISPLAY")
    if not shutil.which("ffmpeg") or (xvfb and not shutil.which("xvfb-run")):
        deps = os.path.join(ROOT, "scripts", "deps.sh")
        subprocess.run(["bash", "-c", '. "$1" && marelle_install_deps ffmpeg xvfb', "deps", deps], check=True)
    for tool in ["ffmpeg"] + (["xvfb-run"] if xvfb else []):
        if not shutil.which(tool):
            raise SystemExit("needs %s, which could not be installed" % tool)
    out = args.out or os.path.join(args.build, "mix")
    os.makedirs(out, exist_ok=True)
    screens = [s for s in SCREENS if not args.only or args.only in s[0]]
    with ThreadPoolExecutor(max_workers=3) as pool:
        wavs = list(pool.map(lambda s: render(args.build, out, s, xvfb), screens))
    rows, bad = [], []
    for s, wav in zip(screens, wavs):
        lufs, peak = measure(wav)
        ok = LUFS_LOW <= lufs <= LUFS_HIGH and peak <= PEAK_MAX
        if not ok:
            bad.append(s[0])
        rows.append("| %s | %s | %.1f | %.1f | `%s` |" % (s[0], s[1], lufs, peak, os.path.basename(wav)))
        print("%-24s %6.1f LUFS %6.1f dBTP%s" % (s[0], lufs, peak, "" if ok else "   outside the targets"))
    if not args.only:
        table = "\n".join(["| screen | what plays | integrated LUFS | true peak dBTP | render |",
                           "|---|---|---:|---:|---|"] + rows)
        with open(args.doc) as f:
            doc = f.read()
        start, end = "<!-- mix table: tools/mix_loudness.py -->", "<!-- end of mix table -->"
        a, b = doc.index(start) + len(start), doc.index(end)
        with open(args.doc, "w") as f:
            f.write(doc[:a] + "\n" + table + "\n" + doc[b:])
    if args.check and bad:
        raise SystemExit("outside -23 to -16 LUFS or above -1 dBTP: " + ", ".join(bad))


if __name__ == "__main__":
    main()
