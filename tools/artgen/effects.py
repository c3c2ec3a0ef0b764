"""Particle and celebration sprites.

Foundation landing (EF_PokerDown_<Suit>): a glowing suit, plus shared sparkle, star, glow and
ring particles. Win celebrations: confetti pieces, streamers, firework bursts and a banner.
"""
import math

from glyphs import RED, SUIT_NAMES, place, suit_path
from svg import Rng, Svg, circle_path, f, star_points

CONFETTI = ["#ff6b6b", "#ffd43b", "#51cf66", "#339af0", "#cc5de8", "#ff922b"]


def suit_particle(suit):
    s = Svg(64, 64)
    c = "#ff4d5e" if suit in RED else "#ffffff"
    s.circle(32, 32, 31, fill=s.radial([(0, "#fff6b0", 0.8), (0.55, "#ffd43b", 0.25), (1, "#ffd43b", 0)]))
    s.group(transform=place(None, 14, 14, 36))
    # outline first, then the fill over it, so the club's overlapping lobes show no inner seams
    s.path(suit_path(suit), fill="#ffe066", stroke="#ffe066", stroke_width=8, stroke_linejoin="round")
    s.path(suit_path(suit), fill=c)
    s.end()
    return str(s)


def sparkle():
    s = Svg(48, 48)
    s.circle(24, 24, 23, fill=s.radial([(0, "#ffffff", 0.9), (0.4, "#fff3bf", 0.35), (1, "#fff3bf", 0)]))
    s.polygon(star_points(24, 24, 22, 3.2, 4), fill="#ffffff")
    s.polygon(star_points(24, 24, 11, 2.2, 4, rot=-45), fill="#ffffff", fill_opacity=0.8)
    return str(s)


def star_particle():
    s = Svg(48, 48)
    s.polygon(star_points(24, 25, 22, 9.5), fill=s.linear([(0, "#fff6a8"), (1, "#ffb000")]), stroke="#ffffff", stroke_width=1.5,
              stroke_linejoin="round")
    return str(s)


def glow():
    s = Svg(64, 64)
    s.circle(32, 32, 32, fill=s.radial([(0, "#ffffff", 1), (0.3, "#fff3bf", 0.6), (1, "#ffd43b", 0)]))
    return str(s)


def ring():
    s = Svg(96, 96)
    s.circle(48, 48, 42, fill="none", stroke="#fff3bf", stroke_width=6, stroke_opacity=0.9)
    s.circle(48, 48, 42, fill="none", stroke="#ffd43b", stroke_width=14, stroke_opacity=0.25)
    return str(s)


def confetti(i):
    c = CONFETTI[i]
    s = Svg(24, 24)
    kind = i % 3
    if kind == 0:
        s.rect(6, 2, 12, 20, rx=2, fill=c)
        s.rect(6, 2, 5, 20, rx=2, fill="#ffffff", fill_opacity=0.3)
    elif kind == 1:
        s.circle(12, 12, 9, fill=c)
        s.circle(9, 9, 3, fill="#ffffff", fill_opacity=0.4)
    else:
        s.polygon([(12, 2), (22, 20), (2, 20)], fill=c)
    return str(s)


def streamer(i):
    c = CONFETTI[(i * 2 + 1) % len(CONFETTI)]
    s = Svg(24, 96)
    pts = []
    for k in range(13):
        y = 4 + k * 7.3
        pts.append((12 + 6 * math.sin(k * 1.1 + i), y))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    s.path(d, fill="none", stroke=c, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    return str(s)


def burst(colour, seed):
    rng = Rng(seed)
    s = Svg(256, 256)
    s.circle(128, 128, 34, fill=s.radial([(0, "#ffffff", 0.95), (0.4, colour, 0.5), (1, colour, 0)]))
    d = []
    for k in range(18):
        a = math.radians(k * 20 + rng.uniform(-4, 4))
        r0, r1 = 30 + rng.uniform(0, 8), 104 + rng.uniform(-10, 14)
        d.append(f"M{f(128 + r0 * math.cos(a))} {f(128 + r0 * math.sin(a))}L{f(128 + r1 * math.cos(a))} {f(128 + r1 * math.sin(a))}")
    s.path("".join(d), fill="none", stroke=colour, stroke_width=5, stroke_linecap="round")
    for k in range(18):
        a = math.radians(k * 20 + 10)
        r = 118
        s.circle(128 + r * math.cos(a), 128 + r * math.sin(a), 4.5, fill="#ffffff")
    return str(s)


def banner():
    w, h = 600, 200
    s = Svg(w, h)
    gold = s.linear([(0, "#fff0a0"), (1, "#e09b1a")])
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        s.polygon([(x0, 86), (x0 + sx * 90, 86), (x0 + sx * 90, 170), (x0, 170), (x0 + sx * 30, 128)], fill="#b8141f")
        s.polygon([(x0 + sx * 66, 150), (x0 + sx * 90, 170), (x0 + sx * 90, 150)], fill="#6e0d13")
    s.path(f"M60 70 C200 54 400 54 {w - 60} 70 V154 C400 138 200 138 60 154 Z", fill=s.linear([(0, "#ff5a5f"), (1, "#c81d28")]),
           stroke=gold, stroke_width=5)
    for x, y, r in ((w / 2, 34, 30), (w / 2 - 74, 44, 20), (w / 2 + 74, 44, 20)):
        s.polygon(star_points(x, y, r, r * 0.45), fill=gold, stroke="#b8730a", stroke_width=2, stroke_linejoin="round")
    return str(s)


def wand_trail():
    s = Svg(32, 32)
    s.circle(16, 16, 16, fill=s.radial([(0, "#ffffff", 1), (0.35, "#d0bfff", 0.7), (1, "#845ef7", 0)]))
    return str(s)


def write(out):
    for suit in SUIT_NAMES:
        base = f"Effects/EF_PokerDown_{suit}/"
        out.sprite(base + "Suit", suit_particle(suit), (64, 64))
    out.sprite("Effects/Particles/Sparkle", sparkle(), (48, 48))
    out.sprite("Effects/Particles/Star", star_particle(), (48, 48))
    out.sprite("Effects/Particles/Glow", glow(), (64, 64), note="additive blending looks best")
    out.sprite("Effects/Particles/Ring", ring(), (96, 96))
    out.sprite("Effects/Particles/WandTrail", wand_trail(), (32, 32))
    for i in range(6):
        out.sprite(f"Effects/Win/Confetti_{i + 1}", confetti(i), (24, 24))
    for i in range(3):
        out.sprite(f"Effects/Win/Streamer_{i + 1}", streamer(i), (24, 96))
    for i, c in enumerate(("#ffd43b", "#ff6b6b", "#4dabf7", "#69db7c")):
        out.sprite(f"Effects/Win/Burst_{i + 1}", burst(c, 50 + i), (256, 256))
    out.sprite("Effects/Win/Banner", banner(), (600, 200), note="title text drawn on the ribbon by the game")
