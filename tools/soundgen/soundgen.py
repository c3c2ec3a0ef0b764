#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/Sound/ (pure Python, standard library).

Every effect is built from sines, filtered noise and envelopes, normalised to a peak of
-1.5 dBFS (a little under the -1 dBFS ceiling so the MP3 encoder's ripple stays below it too),
with short fades so nothing clicks. The two .mp3 effects are encoded with `lame` when it is
installed; without it the script keeps the committed .mp3 files and says so.

    python3 tools/soundgen/soundgen.py
"""
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 10 ** (-1.5 / 20)
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Sound"))


class Noise:
    """Deterministic white noise (LCG) so regenerated files are identical."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def __call__(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def tone(freq, seconds, decay=None, attack=0.004, partials=((1, 1.0),), vibrato=0.0, glide_to=None):
    """Sum of sine partials with an exponential decay (time constant `decay` seconds)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        fr = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        if vibrato:
            fr *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.25)
        env = min(1.0, t / attack) if attack else 1.0
        if decay:
            env *= math.exp(-t / decay)
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * fr * mult / RATE
            v += amp * math.sin(phase[k])
        out[i] = v * env
    return out


def bandpass(samples, centre, q=1.0, centre_end=None):
    """RBJ biquad band-pass (constant peak gain); the centre may sweep linearly."""
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    n = len(samples)
    for i, x in enumerate(samples):
        fc = centre if centre_end is None else centre + (centre_end - centre) * i / max(1, n - 1)
        w = 2 * math.pi * fc / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def lowpass(samples, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def noise_burst(seconds, seed, attack=0.002, decay=0.03):
    nz = Noise(seed)
    n = int(seconds * RATE)
    return [nz() * min(1.0, (i / RATE) / attack) * math.exp(-(i / RATE) / decay) for i in range(n)]


def envelope(samples, points):
    """Piecewise-linear gain over (time, gain) points."""
    out = []
    for i, v in enumerate(samples):
        t = i / RATE
        g = points[-1][1]
        for (t0, g0), (t1, g1) in zip(points, points[1:]):
            if t0 <= t <= t1:
                g = g0 + (g1 - g0) * (t - t0) / max(1e-9, t1 - t0)
                break
        out.append(v * g)
    return out


def finish(samples, tail=0.02):
    samples = samples + silence(tail)
    peak = max(abs(v) for v in samples) or 1.0
    k = PEAK / peak
    n = len(samples)
    fade_in, fade_out = int(0.002 * RATE), int(0.01 * RATE)
    out = []
    for i, v in enumerate(samples):
        g = k
        if i < fade_in:
            g *= i / fade_in
        if i > n - fade_out:
            g *= (n - i) / fade_out
        out.append(v * g)
    return out


# --- the effects --------------------------------------------------------------------------

NOTE = {name: 440 * 2 ** ((i - 9) / 12) for i, name in enumerate("C C# D D# E F F# G G# A A# B".split())}


def hz(note, octave):
    return NOTE[note] * 2 ** (octave - 4)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
CHIME = ((1, 1.0), (2.76, 0.25), (5.4, 0.08))
BRASS = ((1, 1.0), (2, 0.55), (3, 0.35), (4, 0.2), (5, 0.12), (6, 0.06))


def flick(seed, centre=3200, length=0.09, gain=1.0):
    s = bandpass(noise_burst(length, seed, 0.002, 0.022), centre, 0.9)
    return mix_into(s, tone(170, 0.05, decay=0.015, attack=0.001), 0, 0.25 * gain)


def btnclick():
    s = tone(1700, 0.06, decay=0.018, attack=0.001, glide_to=900)
    return mix_into(s, bandpass(noise_burst(0.01, 3, 0.0005, 0.003), 5000, 1.2), 0, 0.4)


def drawcard1():
    return flick(11)


def drawcard3():
    s = []
    for k, (at, c) in enumerate(((0.0, 3000), (0.065, 3400), (0.13, 3800))):
        mix_into(s, flick(20 + k, c), at, 1.0 - 0.12 * k)
    return s


def errowcard():
    s = []
    for at, fr in ((0.0, 220), (0.12, 175)):
        mix_into(s, tone(fr, 0.12, decay=0.05, attack=0.003, partials=((1, 1.0), (3, 0.18), (5, 0.05))), at)
    return s


def newdeal():
    s = []
    nz = Noise(99)
    at = 0.0
    for k in range(14):
        mix_into(s, flick(40 + k, 2600 + 900 * (nz() + 1) / 2, 0.08), at, 0.7 + 0.3 * abs(nz()))
        at += 0.045 + 0.012 * abs(nz())
    return s


def placecard():
    # the snap of card on card carries the sound; the thump only gives it body
    s = [v * 3.0 for v in bandpass(noise_burst(0.06, 7, 0.0008, 0.014), 1900, 0.8)]
    return mix_into(s, tone(140, 0.08, decay=0.018, attack=0.001), 0, 0.35)


def placewincard():
    s = placecard()
    mix_into(s, tone(hz("C", 6), 0.45, decay=0.14, partials=CHIME), 0.02, 0.45)
    return mix_into(s, tone(hz("G", 6), 0.4, decay=0.12, partials=CHIME), 0.07, 0.35)


def resetdeckcard():
    nz = Noise(5)
    raw = [nz() for _ in range(int(0.34 * RATE))]
    s = envelope(bandpass(raw, 500, 1.4, centre_end=3600), [(0, 0), (0.22, 1.0), (0.34, 0)])
    mix_into(s, flick(6, 3000), 0.26, 0.8)
    return s


def win():
    s = []
    for k, (n, o) in enumerate((("C", 5), ("E", 5), ("G", 5), ("C", 6))):
        mix_into(s, tone(hz(n, o), 0.7 - 0.1 * k, decay=0.22, partials=BELL), 0.11 * k, 0.6)
    return s


def sparkles(seed, count, start, span, low=2500, high=5000):
    s = []
    nz = Noise(seed)
    for _ in range(count):
        fr = low + (high - low) * (nz() + 1) / 2
        mix_into(s, tone(fr, 0.12, decay=0.03, attack=0.001, partials=CHIME), start + span * (nz() + 1) / 2, 0.12)
    return s


def victory():
    s = []
    lead = (("G", 4, 0.0, 0.16), ("C", 5, 0.16, 0.16), ("E", 5, 0.32, 0.16), ("G", 5, 0.48, 0.3))
    for n, o, at, d in lead:
        mix_into(s, lowpass(tone(hz(n, o), d + 0.08, decay=0.25, attack=0.012, partials=BRASS), 4000), at, 0.5)
    for n, o in (("C", 5), ("E", 5), ("G", 5), ("C", 6)):
        body = tone(hz(n, o), 1.5, decay=0.7, attack=0.02, partials=BRASS, vibrato=0.004)
        mix_into(s, lowpass(body, 3500), 0.82, 0.3)
    mix_into(s, sparkles(77, 16, 0.85, 1.1), 0, 1.0)
    return s


def victory2():
    s = []
    seq = [("C", 5), ("E", 5), ("G", 5), ("C", 6), ("E", 6), ("G", 6)]
    for k, (n, o) in enumerate(seq):
        mix_into(s, tone(hz(n, o), 0.5, decay=0.12, partials=((1, 1.0), (4, 0.25), (10, 0.05))), 0.085 * k, 0.55)
    for n, o in (("C", 5), ("G", 5), ("E", 6), ("C", 7)):
        mix_into(s, tone(hz(n, o), 1.3, decay=0.45, partials=BELL), 0.56, 0.3)
    mix_into(s, sparkles(78, 10, 0.6, 0.8, 3000, 6000), 0, 1.0)
    return s


def getday():
    s = tone(hz("E", 6), 0.75, decay=0.22, attack=0.002, partials=CHIME)
    mix_into(s, tone(hz("B", 6), 0.6, decay=0.18, partials=CHIME), 0.09, 0.6)
    return mix_into(s, sparkles(31, 6, 0.05, 0.35), 0, 1.0)


def getchest():
    s = lowpass(noise_burst(0.18, 13, 0.002, 0.05), 600)
    mix_into(s, tone(95, 0.25, decay=0.07, attack=0.002), 0, 1.2)
    nz = Noise(17)
    for k in range(22):  # coins tumbling out: inharmonic metallic pings
        fr = 2600 + 2400 * (nz() + 1) / 2
        mix_into(s, tone(fr, 0.16, decay=0.04, attack=0.0008, partials=((1, 1.0), (2.4, 0.5), (3.9, 0.25))), 0.16 + 0.75 * (k / 22) + 0.03 * nz(), 0.22)
    for k, (n, o) in enumerate((("G", 5), ("C", 6), ("E", 6), ("G", 6))):
        mix_into(s, tone(hz(n, o), 0.5, decay=0.16, partials=BELL), 0.95 + 0.07 * k, 0.35)
    return s


def getgift():
    s = []
    pent = [("C", 6), ("D", 6), ("E", 6), ("G", 6), ("A", 6), ("C", 7), ("D", 7), ("E", 7)]
    for k, (n, o) in enumerate(pent):
        mix_into(s, tone(hz(n, o), 0.35, decay=0.09, partials=CHIME), 0.055 * k, 0.5)
    nz = Noise(23)
    shimmer = [nz() for _ in range(int(0.8 * RATE))]
    shimmer = envelope(bandpass(shimmer, 6000, 2.0, centre_end=9000), [(0, 0), (0.3, 0.25), (0.8, 0)])
    return mix_into(s, shimmer, 0, 1.0)


def loading_out():
    nz = Noise(8)
    raw = [nz() for _ in range(int(0.42 * RATE))]
    s = envelope(bandpass(raw, 3200, 1.2, centre_end=350), [(0, 0), (0.1, 1.0), (0.42, 0)])
    return mix_into(s, tone(300, 0.35, decay=0.12, attack=0.01, glide_to=120), 0.03, 0.3)


EFFECTS = [
    ("g_getchest.mp3", getchest),
    ("g_getday.wav", getday),
    ("g_victory.wav", victory),
    ("g_victory2.wav", victory2),
    ("se_btnclick.wav", btnclick),
    ("se_drawcard1.wav", drawcard1),
    ("se_drawcard3.wav", drawcard3),
    ("se_errowcard.wav", errowcard),
    ("se_newdeal.wav", newdeal),
    ("se_placecard.wav", placecard),
    ("se_placewincard.wav", placewincard),
    ("se_resetdeckcard.wav", resetdeckcard),
    ("se_win.wav", win),
    ("ui_getgift.mp3", getgift),
    ("ui_loading_out.wav", loading_out),
]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767)))) for v in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    lame = shutil.which("lame")
    for name, fn in EFFECTS:
        samples = finish(fn())
        path = os.path.join(OUT, name)
        if name.endswith(".wav"):
            write_wav(path, samples)
        elif lame:
            with tempfile.TemporaryDirectory() as tmp:
                src = os.path.join(tmp, "src.wav")
                write_wav(src, samples)
                subprocess.run([lame, "--quiet", "--noreplaygain", "-b", "128", src, path], check=True)
        else:
            print(f"lame not installed: kept the committed {name}", file=sys.stderr)
            continue
        print(f"{name}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
