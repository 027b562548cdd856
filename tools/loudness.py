#!/usr/bin/env python3
"""Measures every sound of an asset folder: peak, RMS and loudness.

    tools/loudness.py build/assets/sounds            # a Markdown table
    tools/loudness.py build/assets/sounds --check    # also fails on a clipped sound or a clicking loop

Columns:
  peak      the largest sample, dBFS
  RMS       over the whole sound, dBFS
  loudness  the loudest 400 ms window of the K-weighted signal (the momentary
            loudness of ITU-R BS.1770), LUFS; a short sound is measured in
            silence, as a listener hears it
  phone     the same through a 300 Hz high-pass, roughly what a phone's small
            speaker gives back: a sound whose weight is all below that fades here
  seam      for loops, the jump from the last sample to the first, in units of
            the sound's typical sample-to-sample step (1 or so is seamless)
Also sums of sounds the game starts in the same frame, as the mixer adds them.
Standard library only, so it runs wherever the build does.
"""
import math
import os
import struct
import sys
import wave

LOOPS = {"snd_freinage_1", "cour_recre", "musique"}
# Sounds the game starts together (a star row, the cloud, three fingers at once).
TOGETHER = {
    "star": ["snd_win_etoiles", "snd_timbale_5"],
    "cloud": ["snd_win_etoiles", "snd_timbale_5", "snd_victoire"],
    "three steps": ["double_pas_1", "triple_pas"],
}


def read(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SystemExit(f"{path}: not 16-bit mono")
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    n = len(raw) // 2
    return rate, [v / 32768.0 for v in struct.unpack(f"<{n}h", raw)]


def biquad(x, b, a):
    b0, b1, b2 = b
    _, a1, a2 = a
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        o = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, o
        y[i] = o
    return y


def shelf(rate, f0=1681.974450955533, gain=3.999843853973347, q=0.7071752369554196):
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    return ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
           (1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def highpass(rate, f0, q=0.5003270373238773):
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    return (1 / a0, -2 / a0, 1 / a0), (1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)


def loudness(rate, x, cut=38.13547087602444):
    """The loudest 400 ms window (100 ms steps) of the K-weighted signal, LUFS."""
    win = int(0.4 * rate)
    pad = [0.0] * win
    y = biquad(x + pad, *shelf(rate))
    y = biquad(y, *highpass(rate, cut))
    sq = [v * v for v in y]
    acc = [0.0]
    for v in sq:
        acc.append(acc[-1] + v)
    hop = int(0.1 * rate)
    best = 0.0
    for start in range(0, max(1, len(sq) - win + 1), hop):
        best = max(best, (acc[start + win] - acc[start]) / win)
    return -0.691 + 10 * math.log10(best) if best > 0 else -math.inf


def db(v):
    return 20 * math.log10(v) if v > 0 else -math.inf


def measure(rate, x, name):
    peak = max((abs(v) for v in x), default=0.0)
    rms = math.sqrt(sum(v * v for v in x) / len(x)) if x else 0.0
    row = {"peak": db(peak), "rms": db(rms), "lufs": loudness(rate, x), "phone": loudness(rate, x, 300.0),
           "seconds": len(x) / rate, "clipped": sum(1 for v in x if abs(v) >= 32767 / 32768), "seam": None}
    if name in LOOPS and len(x) > 2:
        steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
        typical = steps[len(steps) // 2] or 1e-9
        row["seam"] = abs(x[0] - x[-1]) / typical
    return row


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    folder, check = argv[1], "--check" in argv[2:]
    names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".wav"))
    sounds, rows = {}, {}
    for n in names:
        rate, x = read(os.path.join(folder, n + ".wav"))
        sounds[n] = (rate, x)
        rows[n] = measure(rate, x, n)
    print("| sound | length s | peak dBFS | RMS dBFS | loudness LUFS | phone LUFS | loop seam |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for n in names:
        r = rows[n]
        seam = f"{r['seam']:.2f}" if r["seam"] is not None else ""
        print(f"| `{n}` | {r['seconds']:.2f} | {r['peak']:.1f} | {r['rms']:.1f} | {r['lufs']:.1f} | {r['phone']:.1f} | {seam} |")
    print()
    print("| started together | sounds | peak dBFS | loudness LUFS |")
    print("|---|---|---:|---:|")
    faults = []
    for label, parts in TOGETHER.items():
        if not all(p in sounds for p in parts):
            continue
        rate = sounds[parts[0]][0]
        length = max(len(sounds[p][1]) for p in parts)
        mixed = [0.0] * length
        for p in parts:
            for i, v in enumerate(sounds[p][1]):
                mixed[i] += v
        # The triple step lands 50 ms after the double it goes with; that is in its file.
        r = measure(rate, mixed, label)
        print(f"| {label} | {' + '.join('`' + p + '`' for p in parts)} | {r['peak']:.1f} | {r['lufs']:.1f} |")
        if r["peak"] > 0:
            faults.append(f"{label}: the sum clips ({r['peak']:.1f} dBFS)")
    for n, r in rows.items():
        if r["clipped"]:
            faults.append(f"{n}: {r['clipped']} samples at full scale")
        if r["seam"] is not None and r["seam"] > 4:
            faults.append(f"{n}: the loop jumps {r['seam']:.1f} typical steps at its seam")
    for f in faults:
        print("fault:", f, file=sys.stderr)
    return 1 if check and faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
