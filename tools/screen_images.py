#!/usr/bin/env python3
"""Writes assets/screen_images.txt, the table of which images each screen
draws (engine/texture_plan.h): plays every screen headless with
--images-drawn and gathers what they drew.

    tools/screen_images.py build/app/marelle [assets/screen_images.txt]

The flows: the menu flow of the end-to-end test (languages, options in the
three languages, a child run, the reset question, the quit screen), the map
flow (menu, map, a level lost, back to the map and the menu); then in
each language the level map at every chapter, a level chosen
on the map (the run opens at once, with no transition: a `then` line for
each level, its first second under its level), the
built-in player through every level (and each level lost, and paused) and the other
modes, the quit and end screens. A level's run holds only the images that
differ between levels' runs under its level; the rest under every level. Run it again when a screen draws new images; the texture plan test
fails while the table is not what this makes."""
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
LANGUAGES = ["anglais", "francais", "chinois"]
CHAPTERS = 11  # [level] challenge holds the chapter reached (screens/map_layout.h)

HEADER = """\
# Which images each screen draws: SCREEN IMAGE, the fonts under the language
# that draws them (SCREEN:LANGUAGE FONT), and `then A B` where screen A opens
# B at once, with no transition to decode B's images behind (A holds what B
# draws in its first second, `early` lines; the level map those of the levels
# it can open). Made by tools/screen_images.py from headless runs of every screen;
# do not edit by hand. The game holds the images of the screen open and of
# the one coming, and releases the others (engine/texture_plan.h).
"""


def data_dir(root, name, language, chapter):
    d = os.path.join(root, name)
    os.makedirs(d, exist_ok=True)
    if language:
        with open(os.path.join(d, "marelle.ini"), "w") as f:
            f.write("[langue]\nlangue=%s\n[level]\nchallenge=%d\n" % (language, chapter))
    return d


def assets_without_table(binary, root):
    """The build's asset folder seen without its table (which may be stale)."""
    built = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(binary))), "assets")
    if not os.path.isfile(os.path.join(built, "sprites.txt")):
        sys.exit("no asset folder beside %s" % binary)
    seen = os.path.join(root, "assets")
    os.makedirs(seen)
    for name in os.listdir(built):
        if name != "screen_images.txt":
            os.symlink(os.path.join(built, name), os.path.join(seen, name))
    return seen


ASSETS = []


def run(binary, out, args):
    r = subprocess.run([binary, "--headless", "--images-drawn", out, "--assets", ASSETS[0]] + args, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
    if r.returncode != 0:
        sys.exit("marelle %s: %s" % (" ".join(args), r.stderr.strip()))


def level_chosen(binary, out, d, lvl):
    """The map, a level tapped once the map has settled, then the run's first frames."""
    p = subprocess.Popen([binary, "--headless", "--interactive", "--seed", "1", "--screen", "challenge_1",
                          "--data-dir", d, "--images-drawn", out, "--assets", ASSETS[0]], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         text=True)
    tapped, ran, on_map = 0, 0, 0
    for _ in range(2000):
        line = p.stdout.readline()
        if not line:
            break
        s = json.loads(line)
        touch = []
        if s["screen"] == "game":
            ran += 1
            if ran > 90:
                break
        elif s["screen"] == "challenge_1":
            # Once the map has settled, a finger down on level 1 and up again.
            on_map += 1
            b = [e for e in s["entities"] if e.get("kind") == "bouton_lvl" and e.get("lvl") == lvl]
            if b and on_map > 120 and tapped < 2:
                touch = [[0, b[0]["x"], b[0]["y"] - s["view"]["top"]]]
                tapped += 1
        p.stdin.write(json.dumps({"touch": touch}) + "\n")
        p.stdin.flush()
    p.stdin.close()
    p.wait()
    if ran == 0:
        sys.exit("the level map did not open level %d" % lvl)


LEVEL_RUNS = 4  # each level's own runs: two difficulties, lost, paused
LEVEL_LINE = re.compile(r"^game:mode=challenge:level=\d+ (\S+)$")
EARLY_LEVEL_LINE = re.compile(r"^early game:mode=challenge:level=(\d+) (\S+)$")
LEVELS = 29


def read(paths):
    out = set()
    for p in paths:
        with open(p) as f:
            out.update(line.rstrip("\n") for line in f)
    return out


def shared_by_every_level(lines, per_level):
    """A level's run holds its own images: those some level's own runs never
    draw (its boxes, scenery, tutorial hand). What every level draws, and
    what only another flow showed (a window met in one level stands for the
    same window in every level), is held in every level's run."""
    drawn = [{m.group(1) for m in map(LEVEL_LINE.match, runs) if m} for runs in per_level]
    varies = set.union(*drawn) - set.intersection(*drawn)
    out = set()
    for line in lines:
        m = LEVEL_LINE.match(line)
        out.add(line if not m or m.group(1) in varies else "game:mode=challenge " + m.group(1))
    return out


def early_in_every_level(lines):
    """The level map holds the first second of the levels it can open, under
    each level its own images (boxes, scenery, a tutorial hand: those its run
    holds under its level); what every level's run draws (the pause control,
    a box's impact, which a flow that starts at once meets in its first
    second) and what every level's first second draws, under no level."""
    levels = {}
    for line in lines:
        m = EARLY_LEVEL_LINE.match(line)
        if m:
            levels.setdefault(m.group(2), set()).add(int(m.group(1)))
    own = {m.group(1) for m in map(LEVEL_LINE.match, lines) if m}
    every = {image for image, seen in levels.items() if len(seen) == LEVELS or image not in own}
    out = set()
    for line in lines:
        m = EARLY_LEVEL_LINE.match(line)
        out.add("early game:mode=challenge " + m.group(2) if m and m.group(2) in every else line)
    return out


def main():
    binary = sys.argv[1]
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SOURCE, "assets", "screen_images.txt")
    lines = set()
    with tempfile.TemporaryDirectory(prefix="marelle-screen-images-") as root:
        ASSETS.append(assets_without_table(binary, root))
        n = [0]

        def out():
            n[0] += 1
            return os.path.join(root, "drawn_%d.txt" % n[0])

        logs = []
        level_runs = []  # where in logs each level's own runs start
        paused = os.path.join(root, "paused.jsonl")
        with open(paused, "w") as f:
            # The start window tapped, then the pause control (run/bouton_pause.h).
            for frame, touch in ((10, [[0, 384, 880]]), (14, []), (40, [[0, 722, 180]]), (42, [])):
                f.write(json.dumps({"frame": frame, "touch": touch}) + "\n")

        def play(args, language=None, chapter=CHAPTERS):
            o = out()
            logs.append(o)
            run(binary, o, args + ["--data-dir", data_dir(root, "d%d" % n[0], language, chapter)])

        for script in ("flow.jsonl", "map_flow.jsonl"):
            play(["--seed", "1", "--frames", "5000", "--input", os.path.join(SOURCE, "tests", "e2e", "fixtures", script)])
        for lang in LANGUAGES:
            for chapter in range(1, CHAPTERS + 1):
                play(["--seed", "1", "--screen", "challenge_1", "--frames", "400"], lang, chapter)
            # A level chosen opens its run at once: each level's first second, once.
            for lvl in range(1, LEVELS + 1) if lang == LANGUAGES[0] else (1,):
                o = out()
                logs.append(o)
                level_chosen(binary, o, data_dir(root, "d%d" % n[0], lang, CHAPTERS), lvl)
            for mode in (["--mode", "child"], ["--mode", "normal"]):
                play(["--seed", "7", "--autoplay", "--screen", "game", "--frames", "3000"] + mode, lang)
            # Every level's boxes once (the images are the same in every language),
            # every level lost (started, then no finger) and paused.
            for lvl in range(1, LEVELS + 1) if lang == LANGUAGES[0] else ():
                level_runs.append(len(logs))
                for difficulty in (0, 2):
                    play(["--seed", "7", "--autoplay", "--screen", "game", "--frames", "9000", "--mode",
                          "challenge", "--lvl", str(lvl), "--difficulty", str(difficulty)], lang)
                for script in (os.path.join(SOURCE, "tests", "e2e", "fixtures", "start.jsonl"), paused):
                    play(["--seed", "1", "--screen", "game", "--frames", "1500", "--mode", "challenge", "--lvl", str(lvl),
                          "--input", script], lang)
            for screen in ("menu", "room_quitter", "room_end"):
                play(["--seed", "1", "--screen", screen, "--frames", "600"], lang)
        for log in logs:
            with open(log) as f:
                for line in f:
                    # Opened by --screen: a start-up that players do not meet.
                    if line.startswith("then ini ") and line.split()[2].split(":")[0] != "init_langue":
                        continue
                    lines.add(line.rstrip("\n"))
        lines = shared_by_every_level(lines, [read(logs[i:i + LEVEL_RUNS]) for i in level_runs])
        lines = early_in_every_level(lines)
    with open(target, "w") as f:
        f.write(HEADER)
        for line in sorted(lines):
            f.write(line + "\n")


if __name__ == "__main__":
    main()
