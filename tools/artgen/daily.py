"""The daily challenge's art: the twelve monthly pictures and their 30 pieces, the day cells,
medals, the reward chests and the guide pop-up's pictures.

A monthly picture is a 540 x 450 undersea scene cut into a grid of 6 x 5 pieces of 90 x 90, day 1
top left, day 30 bottom right (Map/<month>_<day as two digits>, e.g. Map/3_07). Every piece holds
what of the scene can reach its square, moved into its box: the rasteriser clips the rest. Each
scene has one big subject spread over many pieces, a colour of its own and something in every
piece, so that a month reads from the first few days revealed.
"""
import math

import cull
from svg import Rng, Svg, circle_path, f, lerp_color, poly_path, rrect_path, star_points
from ui import WHITE, chest_art, icon_only, icon_play

PW, PH = 540, 450  # picture in design units
COLS, ROWS = 6, 5
PIECE = 90
MONTHS = 12


# --- shared scenery ------------------------------------------------------------------------

def water(s, top, bottom, mid=None):
    stops = [(0, top), (1, bottom)] if mid is None else [(0, top), (0.5, mid), (1, bottom)]
    s.rect(0, 0, PW, PH, fill=s.linear(stops))


def rays(s, rng, n=5, opacity=0.13, colour=WHITE, reach=PH):
    g = s.linear([(0, colour, opacity), (1, colour, 0)])
    for _ in range(n):
        x = rng.uniform(-40, PW)
        w0 = rng.uniform(20, 44)
        lean = rng.uniform(-120, 120)
        s.polygon([(x, -4), (x + w0, -4), (x + w0 * 2.5 + lean, reach), (x + lean - w0, reach)], fill=g)


def floor(s, rng, top, c1, c2, amp=10):
    pts = [(0, PH)]
    for i in range(0, 13):
        x = i * 45
        pts.append((x, top + amp * math.sin(i * 0.9 + 0.4) + rng.uniform(-3, 3)))
    pts.append((PW, PH))
    s.path(poly_path(pts), fill=s.linear([(0, c1), (1, c2)]))
    d = []
    for i in range(5):
        y = top + 22 + i * ((PH - top - 20) / 5)
        x0 = rng.uniform(-20, PW * 0.7)
        d.append(f"M{f(x0)} {f(y)}q40 -5 {f(rng.uniform(90, 170))} 0")
    s.path("".join(d), fill="none", stroke=WHITE, stroke_opacity=0.18, stroke_width=2.5, stroke_linecap="round")


def bubbles(s, rng, n, x0=0, x1=PW, y0=0, y1=PH, colour=WHITE):
    for _ in range(n):
        r = rng.uniform(3, 8)
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        s.circle(x, y, r, fill=colour, fill_opacity=0.12, stroke=colour, stroke_width=1.5, stroke_opacity=0.55)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.28, fill=colour, fill_opacity=0.7)


def weed(s, x, base, height, colour, phase=0.0, width=12, sway=18):
    n = 8
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        y = base - height * t
        cx = x + sway * math.sin(t * math.pi * 1.6 + phase) * t
        w = width * (1 - t * 0.8)
        left.append((cx - w / 2, y))
        right.append((cx + w / 2, y))
    s.path(poly_path(left + right[::-1]), fill=colour)


def fish(s, x, y, size, body, fin=None, flip=False, stripe=None):
    """A small side-on fish, nose to the right (left when flipped)."""
    fin = fin or lerp_color(body, "#000000", 0.25)
    sx = -1 if flip else 1
    s.group(transform=f"translate({f(x)} {f(y)}) scale({f(sx * size / 40)} {f(size / 40)})")
    s.polygon([(-16, 0), (-30, -12), (-27, 0), (-30, 12)], fill=fin)
    s.path("M-20 0 C-10 -16 12 -16 22 0 C12 16 -10 16 -20 0 Z", fill=body)
    if stripe:
        s.path("M2 -12 C6 -4 6 4 2 12 L-4 12 C0 4 0 -4 -4 -12 Z", fill=stripe)
    s.path("M-4 -11 C0 -18 8 -18 10 -12 Z", fill=fin)
    s.circle(13, -3, 2.8, fill="#ffffff")
    s.circle(13.8, -3, 1.5, fill="#111111")
    s.end()


def rock(s, cx, cy, rx, ry, colour):
    s.path(f"M{f(cx - rx)} {f(cy)} C{f(cx - rx)} {f(cy - ry * 1.2)} {f(cx - rx * 0.3)} {f(cy - ry * 1.3)} {f(cx)} {f(cy - ry)}"
           f" C{f(cx + rx * 0.4)} {f(cy - ry * 1.4)} {f(cx + rx)} {f(cy - ry * 0.9)} {f(cx + rx)} {f(cy)} Z",
           fill=s.linear([(0, lerp_color(colour, WHITE, 0.25)), (1, lerp_color(colour, "#000000", 0.3))]))


def starfish(s, x, y, r, colour, rot=-90):
    s.polygon(star_points(x, y, r, r * 0.42, 5, rot), fill=colour, stroke=lerp_color(colour, "#000000", 0.3),
              stroke_width=1.5, stroke_linejoin="round")
    for k in range(5):
        a = math.radians(rot + k * 72)
        s.circle(x + r * 0.45 * math.cos(a), y + r * 0.45 * math.sin(a), 1.6, fill=WHITE, fill_opacity=0.7)


def branch_coral(s, x, y, h, colour, rng, depth=3, angle=-90, width=9):
    d = []

    def grow(px, py, length, ang, lvl):
        a = math.radians(ang)
        ex, ey = px + length * math.cos(a), py + length * math.sin(a)
        d.append(f"M{f(px)} {f(py)}L{f(ex)} {f(ey)}")
        if lvl > 0:
            for da in (-28, 26):
                grow(ex, ey, length * rng.uniform(0.62, 0.78), ang + da + rng.uniform(-8, 8), lvl - 1)

    grow(x, y, h * 0.42, angle, depth)
    s.path("".join(d), fill="none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def fan_coral(s, x, y, r, colour):
    s.path(f"M{f(x)} {f(y)} C{f(x - r * 1.3)} {f(y - r * 0.4)} {f(x - r)} {f(y - r * 1.6)} {f(x)} {f(y - r * 1.5)}"
           f" C{f(x + r)} {f(y - r * 1.6)} {f(x + r * 1.3)} {f(y - r * 0.4)} {f(x)} {f(y)} Z", fill=colour, fill_opacity=0.85)
    d = []
    for k in range(7):
        a = math.radians(-150 + k * 20)
        d.append(f"M{f(x)} {f(y)}L{f(x + r * 1.1 * math.cos(a))} {f(y + r * 1.3 * math.sin(a))}")
    s.path("".join(d), fill="none", stroke=lerp_color(colour, WHITE, 0.45), stroke_width=2)


def brain_coral(s, x, y, r, colour):
    s.path(f"M{f(x - r)} {f(y)} A{f(r)} {f(r * 0.8)} 0 0 1 {f(x + r)} {f(y)} Z", fill=colour)
    d = []
    for k in range(1, 4):
        rr = r * k / 4
        d.append(f"M{f(x - rr)} {f(y)} Q{f(x - rr * 0.5)} {f(y - rr * 0.9)} {f(x)} {f(y - rr * 0.75)} T{f(x + rr)} {f(y)}")
    s.path("".join(d), fill="none", stroke=lerp_color(colour, "#000000", 0.3), stroke_width=2.2)


def anemone(s, x, y, r, colour, tip):
    d = []
    for k in range(11):
        a = math.radians(-170 + k * 16)
        ex, ey = x + r * math.cos(a), y + r * 1.1 * math.sin(a)
        d.append(f"M{f(x)} {f(y)}Q{f(x + r * 0.3 * math.cos(a + 0.8))} {f(y - r * 0.5)} {f(ex)} {f(ey)}")
    s.path("".join(d), fill="none", stroke=colour, stroke_width=7, stroke_linecap="round")
    for k in range(11):
        a = math.radians(-170 + k * 16)
        s.circle(x + r * math.cos(a), y + r * 1.1 * math.sin(a), 3.2, fill=tip)
    s.ellipse(x, y + 3, r * 0.55, 8, fill=lerp_color(colour, "#000000", 0.3))


def shell(s, x, y, r, colour):
    s.path(f"M{f(x - r)} {f(y)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} L{f(x + r * 0.2)} {f(y + r * 0.35)} L{f(x - r * 0.2)} {f(y + r * 0.35)} Z",
           fill=colour, stroke=lerp_color(colour, "#000000", 0.3), stroke_width=1.2)
    d = "".join(f"M{f(x)} {f(y + r * 0.3)}L{f(x + r * 0.9 * math.cos(math.radians(a)))} {f(y + r * 0.9 * math.sin(math.radians(a)))}"
                for a in (-160, -125, -90, -55, -20))
    s.path(d, fill="none", stroke=lerp_color(colour, "#000000", 0.3), stroke_width=1.4)


def glow_disc(s, x, y, r, colour, opacity=0.6):
    s.circle(x, y, r, fill=s.radial([(0, colour, opacity), (1, colour, 0)]))


# --- the big subjects -------------------------------------------------------------------------

def penguin(s, x, y, scale, angle):
    """A penguin diving, head towards the angle (degrees, 0 = to the right)."""
    s.group(transform=f"translate({f(x)} {f(y)}) rotate({f(angle)}) scale({f(scale)})")
    s.polygon([(-38, -6), (-52, -16), (-50, 0)], fill="#f08c00")
    s.polygon([(-38, 6), (-52, 16), (-50, 2)], fill="#f08c00")
    s.path("M-42 0 C-30 -22 20 -24 40 -6 C46 -2 46 4 40 6 C20 24 -30 22 -42 0 Z", fill="#1b1e24")
    s.path("M-34 6 C-18 18 22 18 38 5 C24 10 -10 12 -34 6 Z", fill="#f8f9fa")
    s.path("M-30 4 C-14 15 20 14 36 4 C20 6 -8 8 -30 4 Z", fill="#ffffff")
    s.path("M-4 -6 C-12 8 -22 18 -34 22 C-20 12 -12 2 -10 -8 Z", fill="#343a40")
    s.polygon([(42, -3), (56, 0), (42, 3)], fill="#f08c00")
    s.circle(32, -6, 5, fill="#ffffff")
    s.circle(33, -6, 2.4, fill="#000000")
    s.path("M24 -14 C28 -10 34 -8 40 -9", fill="none", stroke="#ffd43b", stroke_width=2.5, stroke_linecap="round")
    s.end()


def jellyfish(s, x, y, r, colour, rng):
    light = lerp_color(colour, WHITE, 0.5)
    glow_disc(s, x, y, r * 2.0, colour, 0.35)
    d = []
    for k in range(5):
        tx = x - r * 0.7 + k * r * 0.35
        wave = "".join(f" q{f((-1) ** j * r * 0.22)} {f(r * 0.35)} 0 {f(r * 0.7)}" for j in range(4))
        d.append(f"M{f(tx)} {f(y + 2)}{wave}")
    s.path("".join(d), fill="none", stroke=light, stroke_width=2.4, stroke_opacity=0.85, stroke_linecap="round")
    s.path(f"M{f(x - r * 0.4)} {f(y)} q{f(r * 0.1)} {f(r * 1.4)} {f(-r * 0.1)} {f(r * 2.2)} M{f(x + r * 0.3)} {f(y)} q{f(-r * 0.2)} {f(r * 1.2)} {f(r * 0.1)} {f(r * 2.0)}",
           fill="none", stroke=colour, stroke_width=6, stroke_opacity=0.7, stroke_linecap="round")
    s.path(f"M{f(x - r)} {f(y)} C{f(x - r)} {f(y - r * 1.45)} {f(x + r)} {f(y - r * 1.45)} {f(x + r)} {f(y)}"
           f" Q{f(x + r * 0.75)} {f(y + r * 0.22)} {f(x + r * 0.5)} {f(y)} Q{f(x + r * 0.25)} {f(y + r * 0.22)} {f(x)} {f(y)}"
           f" Q{f(x - r * 0.25)} {f(y + r * 0.22)} {f(x - r * 0.5)} {f(y)} Q{f(x - r * 0.75)} {f(y + r * 0.22)} {f(x - r)} {f(y)} Z",
           fill=s.linear([(0, light), (1, colour)]), fill_opacity=0.92)
    s.path(f"M{f(x - r * 0.6)} {f(y - r * 0.55)} C{f(x - r * 0.45)} {f(y - r * 0.95)} {f(x)} {f(y - r * 1.05)} {f(x + r * 0.15)} {f(y - r * 1.0)}",
           fill="none", stroke=WHITE, stroke_width=r * 0.14, stroke_opacity=0.6, stroke_linecap="round")


def kelp(s, x, base, height, phase, colour):
    pts = []
    for i in range(13):
        t = i / 12
        pts.append((x + 14 * math.sin(t * 5 + phase), base - height * t))
    d = "M" + " L".join(f"{f(px)} {f(py)}" for px, py in pts)
    s.path(d, fill="none", stroke=lerp_color(colour, "#000000", 0.3), stroke_width=5, stroke_linecap="round")
    for i in range(1, 12):
        px, py = pts[i]
        side = 1 if i % 2 else -1
        s.path(f"M{f(px)} {f(py)} C{f(px + side * 20)} {f(py - 22)} {f(px + side * 40)} {f(py - 18)} {f(px + side * 46)} {f(py - 30)}"
               f" C{f(px + side * 30)} {f(py - 4)} {f(px + side * 12)} {f(py + 4)} {f(px)} {f(py)} Z", fill=colour)
        if i % 3 == 0:
            s.circle(px + side * 6, py - 6, 4.5, fill="#d9a41c")


def seahorse(s, x, y, scale, colour, flip=False):
    dark = lerp_color(colour, "#000000", 0.3)
    light = lerp_color(colour, WHITE, 0.35)
    sx = -scale if flip else scale
    s.group(transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")
    # tail curled forward
    s.path("M-2 40 C-10 66 -6 86 10 92 C24 96 30 82 20 76 C12 72 8 80 13 84", fill="none", stroke=colour, stroke_width=11,
           stroke_linecap="round")
    # body: belly to the right, back to the left
    s.path("M-14 -40 C-30 -22 -26 10 -14 34 C-8 46 4 48 8 38 C18 16 22 -6 10 -26 C4 -36 -4 -42 -14 -40 Z",
           fill=s.linear([(0, light), (1, colour)], x2=1, y2=0))
    s.path("M-22 -14 C-34 -8 -34 10 -24 14 Z", fill=dark)
    for k in range(6):
        yy = -22 + k * 11
        s.path(f"M{f(-6 - k)} {f(yy)} Q{f(4)} {f(yy + 3)} {f(13 - k * 0.8)} {f(yy - 2)}", fill="none", stroke=dark,
               stroke_width=1.8, stroke_opacity=0.6)
    # head with its snout
    s.path("M-14 -40 C-20 -56 -8 -68 6 -62 L30 -54 C36 -52 36 -44 30 -44 L10 -44 C4 -40 -4 -36 -14 -40 Z", fill=colour)
    s.polygon([(-12, -60), (-18, -74), (-6, -64), (-4, -76), (0, -63)], fill=dark)
    s.circle(2, -52, 4.5, fill=WHITE)
    s.circle(3, -52, 2.2, fill="#111111")
    s.end()


def turtle(s, x, y, scale, angle):
    shell_c = s.radial([(0, "#a3c76a"), (1, "#4d7a2a")])
    skin = "#8fb86a"
    s.group(transform=f"translate({f(x)} {f(y)}) rotate({f(angle)}) scale({f(scale)})")
    s.path("M-20 -38 C-34 -80 -80 -96 -104 -86 C-80 -72 -50 -48 -34 -28 Z", fill=skin)  # front flippers
    s.path("M-20 38 C-34 80 -80 96 -104 86 C-80 72 -50 48 -34 28 Z", fill=skin)
    s.path("M-78 -22 C-98 -34 -112 -30 -118 -22 C-104 -16 -92 -12 -80 -10 Z", fill=skin)  # back flippers
    s.path("M-78 22 C-98 34 -112 30 -118 22 C-104 16 -92 12 -80 10 Z", fill=skin)
    s.path("M50 -14 C74 -24 96 -14 98 0 C96 14 74 24 50 14 Z", fill=skin)  # head
    s.circle(80, -6, 5, fill="#1b1e24")
    s.circle(81.5, -7.5, 1.6, fill=WHITE)
    s.path("M86 8 Q92 8 96 4", fill="none", stroke="#3b5a1e", stroke_width=2, stroke_linecap="round")
    s.ellipse(-10, 0, 66, 52, fill=shell_c, stroke="#3b5a1e", stroke_width=4)
    d = []
    for cx, cy, r in ((-10, 0, 20), (-42, -22, 15), (-42, 22, 15), (22, -22, 15), (22, 22, 15), (-58, 0, 11), (40, 0, 11)):
        pts = [(cx + r * math.cos(math.radians(60 * k)), cy + r * math.sin(math.radians(60 * k))) for k in range(6)]
        d.append(poly_path(pts))
    s.path("".join(d), fill="#7fa650", fill_opacity=0.6, stroke="#3b5a1e", stroke_width=2.5, stroke_linejoin="round")
    s.path("M-60 -30 C-40 -48 10 -52 30 -38", fill="none", stroke=WHITE, stroke_width=5, stroke_opacity=0.3, stroke_linecap="round")
    s.end()


def whale(s, x, y, scale, flip=False):
    body = s.linear([(0, "#4a6fa5"), (1, "#2a3f66")])
    sx = -scale if flip else scale
    s.group(transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")
    s.path("M-150 -12 C-170 -40 -196 -46 -214 -34 C-196 -26 -184 -14 -176 -4 C-186 6 -200 22 -212 30 C-190 36 -168 26 -150 6 Z", fill="#2a3f66")
    s.path("M-160 -4 C-110 -60 40 -70 120 -40 C160 -26 176 -4 170 12 C160 40 100 52 20 50 C-60 48 -120 30 -160 -4 Z", fill=body)
    s.path("M-100 30 C-40 50 60 56 150 26 C120 46 40 60 -20 56 C-60 52 -90 42 -100 30 Z", fill="#c8d6e8")
    d = "".join(f"M{f(-40 + k * 28)} {f(44 + k * 0.6)}Q{f(20 + k * 25)} {f(52)} {f(60 + k * 22)} {f(44 - k * 2.5)}" for k in range(4))
    s.path(d, fill="none", stroke="#8fa5c2", stroke_width=2.2)
    s.path("M10 34 C0 60 -16 80 -40 88 C-30 66 -20 48 -14 34 Z", fill="#2a3f66")
    s.path("M-40 -44 L-20 -62 L-8 -50 Z", fill="#2a3f66")
    s.circle(118, 10, 6, fill="#111827")
    s.circle(119.5, 8.5, 2, fill=WHITE)
    s.path("M120 26 C140 24 156 18 168 12", fill="none", stroke="#1c2b47", stroke_width=3, stroke_linecap="round")
    s.path("M-60 -40 C0 -60 70 -58 120 -38", fill="none", stroke=WHITE, stroke_width=6, stroke_opacity=0.18, stroke_linecap="round")
    s.end()


def octopus(s, x, y, scale):
    skin = s.radial([(0, "#ff9f5a"), (1, "#d9480f")], cy=0.35)
    arm = "#e8590c"
    s.group(transform=f"translate({f(x)} {f(y)}) scale({f(scale)})")
    arms = [
        "M-30 20 C-70 30 -110 10 -130 40 C-140 56 -124 70 -112 60",
        "M-20 30 C-50 70 -90 80 -96 110 C-100 126 -82 130 -78 118",
        "M-8 36 C-20 80 -30 110 -10 130 C4 140 16 126 6 118",
        "M8 36 C20 84 50 100 56 124 C60 140 78 134 74 122",
        "M20 30 C60 60 100 60 120 90 C130 106 114 116 106 106",
        "M30 18 C72 20 110 0 132 22 C146 36 132 50 122 42",
        "M-26 8 C-60 -6 -90 -30 -84 -56 C-80 -70 -64 -66 -68 -54",
        "M26 8 C62 -8 86 -34 82 -58 C80 -72 64 -70 66 -58",
    ]
    for d in arms:
        s.path(d, fill="none", stroke=arm, stroke_width=15, stroke_linecap="round")
    for d in arms[:6]:
        s.path(d, fill="none", stroke="#ffd8a8", stroke_width=4, stroke_dasharray=None, stroke_linecap="round", stroke_opacity=0.55)
    s.path("M-44 20 C-56 -30 -40 -92 0 -92 C40 -92 56 -30 44 20 C30 40 -30 40 -44 20 Z", fill=skin)
    s.path("M-26 -64 C-18 -80 0 -84 12 -80", fill="none", stroke=WHITE, stroke_width=8, stroke_opacity=0.35, stroke_linecap="round")
    for ex in (-18, 18):
        s.ellipse(ex, -6, 11, 13, fill=WHITE)
        s.ellipse(ex + 2, -4, 5, 7, fill="#1b1e24")
    s.path("M-10 16 Q0 24 10 16", fill="none", stroke="#8a2c06", stroke_width=3, stroke_linecap="round")
    for sx, sy in ((-30, -40), (26, -50), (-6, -66), (34, -20)):
        s.circle(sx, sy, 4, fill="#c2410c", fill_opacity=0.6)
    s.end()


def wreck(s, x, y, scale):
    wood = s.linear([(0, "#7a5230"), (1, "#3e2612")])
    s.group(transform=f"translate({f(x)} {f(y)}) rotate(-12) scale({f(scale)})")
    s.path("M-200 -40 L190 -60 C180 0 150 40 100 56 L-150 64 C-180 40 -196 0 -200 -40 Z", fill=wood, stroke="#2b1a0c", stroke_width=4)
    for k in range(4):
        yy = -30 + k * 24
        s.path(f"M{f(-192 + k * 8)} {f(yy)} L{f(180 - k * 14)} {f(yy - 18 + k * 2)}", fill="none", stroke="#2b1a0c", stroke_width=2.5, stroke_opacity=0.6)
    for k in range(5):
        s.circle(-120 + k * 60, -12 - k * 3, 10, fill="#0b2a2a", stroke="#c9a227", stroke_width=3.5)
    s.path("M-200 -40 L-220 -76 L-150 -44 Z", fill=wood, stroke="#2b1a0c", stroke_width=3)
    s.path("M190 -60 L230 -96 L200 -40 Z", fill=wood, stroke="#2b1a0c", stroke_width=3)
    s.rect(-20, -200, 14, 146, fill="#4a2e16", stroke="#2b1a0c", stroke_width=2.5)  # main mast
    s.path("M-80 -160 L50 -170", stroke="#4a2e16", stroke_width=9, stroke_linecap="round", fill="none")
    s.path("M-74 -156 C-60 -120 -20 -100 30 -104 L44 -166 Z", fill="#c9bfa5", fill_opacity=0.55)  # torn sail
    s.path("M-76 -160 C-70 -130 -56 -120 -40 -122", fill="none", stroke="#8c8268", stroke_width=2)
    s.rect(110, -140, 12, 86, fill="#4a2e16", transform="rotate(22 116 -60)")  # broken mast
    s.end()


def lighthouse(s, x, sea):
    """A lighthouse on its rock above the sea line `sea`; its foot goes on under the water."""
    stripe = "#d6336c"
    s.path(f"M{f(x - 70)} {f(sea + 40)} C{f(x - 64)} {f(sea - 20)} {f(x - 30)} {f(sea - 34)} {f(x)} {f(sea - 36)}"
           f" C{f(x + 40)} {f(sea - 34)} {f(x + 70)} {f(sea - 10)} {f(x + 80)} {f(sea + 40)} Z", fill="#3b3f47")
    top, foot = sea - 150, sea - 30
    s.polygon([(x - 26, foot), (x - 16, top), (x + 16, top), (x + 26, foot)], fill="#f8f9fa")
    for k in range(3):
        y0 = foot - 8 - k * 38
        s.polygon([(x - 25 + k * 3.3, y0), (x - 23 + k * 3.3 + 1, y0 - 18), (x + 23 - k * 3.3 - 1, y0 - 18), (x + 25 - k * 3.3, y0)], fill=stripe)
    s.rect(x - 22, top - 6, 44, 8, fill="#343a40")
    s.rect(x - 14, top - 34, 28, 28, fill="#fff3bf")
    s.path(f"M{f(x - 18)} {f(top - 34)} L{f(x)} {f(top - 50)} L{f(x + 18)} {f(top - 34)} Z", fill="#c92a2a")
    beam = s.linear([(0, "#fff3bf", 0.75), (1, "#fff3bf", 0)], x1=0, y1=0, x2=1, y2=0)
    s.polygon([(x + 10, top - 24), (PW + 10, top - 80), (PW + 10, top + 30)], fill=beam)
    beam2 = s.linear([(0, "#fff3bf", 0), (1, "#fff3bf", 0.6)], x1=0, y1=0, x2=1, y2=0)
    s.polygon([(x - 10, top - 24), (-10, top - 60), (-10, top + 10)], fill=beam2)
    glow_disc(s, x, top - 20, 46, "#fff3bf", 0.8)


# --- the twelve scenes ------------------------------------------------------------------------

def scene_ice(s):  # January: ice floes and diving penguins
    rng = Rng(101)
    water(s, "#8fd8f5", "#0b4f8a", "#2f8fcf")
    rays(s, rng, 4, 0.16)
    s.path("M0 0 H540 V54 C500 62 470 50 440 58 L410 96 L380 60 C340 66 300 54 270 62 L240 112 L220 64 C160 70 120 54 80 60 L50 90 L30 56 C20 58 8 56 0 58 Z",
           fill=s.linear([(0, "#ffffff"), (1, "#c5ecfa")]))
    s.path("M410 96 L380 60 L440 58 Z M240 112 L220 64 L270 62 Z M50 90 L30 56 L80 60 Z", fill="#9fd9f2")
    s.path("M0 58 C60 62 120 56 200 64", fill="none", stroke="#e3f6fd", stroke_width=3)
    floor(s, rng, 396, "#dbe7ef", "#8aa9bf", 8)
    for rx, ry, rr in ((60, 410, 40), (480, 404, 46)):
        rock(s, rx, ry, rr, rr * 0.6, "#6b8ca3")
    for k, (px, py, sc, ang) in enumerate(((160, 180, 1.15, 28), (380, 150, 1.0, 150), (290, 290, 1.3, 10), (90, 300, 0.8, -20), (455, 300, 0.85, 200))):
        penguin(s, px, py, sc, ang)
        bubbles(s, Rng(300 + k), 3, px - 70, px - 20, py - 40, py + 10)
    for fx, fy in ((470, 220), (40, 200), (230, 380)):
        fish(s, fx, fy, 22, "#c3d7e6", flip=fx > 300)
    weed(s, 140, 420, 60, "#2f9e8f", 0.3)
    weed(s, 420, 418, 70, "#2f9e8f", 1.2)


def scene_jelly(s):  # February: glowing jellyfish in deep water
    rng = Rng(202)
    water(s, "#3b2a8a", "#0a0f2e", "#1c1a5c")
    rays(s, rng, 3, 0.08, "#d0bfff")
    for _ in range(40):
        s.circle(rng.uniform(0, PW), rng.uniform(0, PH), rng.uniform(1, 2.2), fill="#e5dbff", fill_opacity=0.5)
    for k, (jx, jy, jr, col) in enumerate(((130, 120, 58, "#f783ac"), (380, 90, 46, "#b197fc"), (280, 250, 66, "#ff8fab"),
                                           (460, 270, 40, "#74c0fc"), (70, 300, 38, "#da77f2"), (200, 360, 28, "#91a7ff"),
                                           (470, 400, 26, "#f783ac"))):
        jellyfish(s, jx, jy, jr, col, rng)
    floor(s, rng, 430, "#2b2660", "#15123a", 6)


def scene_kelp(s):  # March: a sunlit kelp forest
    rng = Rng(303)
    water(s, "#b2f2bb", "#0b5345", "#2fae8a")
    rays(s, rng, 6, 0.2, "#fff9db")
    for k, x in enumerate((30, 110, 200, 300, 390, 470, 520)):
        kelp(s, x, PH + 10, PH - 10 - (k % 3) * 40, k * 1.3, ["#5c940d", "#74b816", "#2b8a3e"][k % 3])
    for k, (fx, fy, sz) in enumerate(((160, 110, 34), (250, 160, 30), (350, 120, 36), (420, 230, 28), (80, 240, 30), (260, 320, 34))):
        fish(s, fx, fy, sz, "#ffd43b" if k % 2 else "#ff922b", flip=k % 3 == 0, stripe="#ffffff")
    floor(s, rng, 410, "#c2a46a", "#7a6032", 8)
    for x, y in ((90, 424), (330, 430), (480, 420)):
        rock(s, x, y, 30, 18, "#6c757d")
    starfish(s, 220, 432, 14, "#ff6b6b")
    bubbles(s, rng, 10)


def scene_seahorse(s):  # April: a pair of seahorses in sea grass
    rng = Rng(404)
    water(s, "#a5f3fc", "#0c6e8a", "#37b4cf")
    rays(s, rng, 5, 0.18)
    floor(s, rng, 400, "#f4e1b0", "#c8a86a", 10)
    for k in range(20):
        weed(s, 10 + k * 28 + rng.uniform(-6, 6), 430, rng.uniform(60, 150), "#37b24d" if k % 2 else "#2f9e44", k * 0.7, 9, 14)
    seahorse(s, 190, 190, 1.55, "#fcc419")
    seahorse(s, 360, 210, 1.35, "#ff8787", flip=True)
    s.path("M270 96 C262 84 246 88 248 100 C250 110 270 120 270 120 C270 120 290 110 292 100 C294 88 278 84 270 96 Z", fill="#ff6b6b", fill_opacity=0.85)
    shell(s, 470, 420, 18, "#ffc9c9")
    starfish(s, 80, 428, 15, "#fd7e14")
    bubbles(s, rng, 12, y1=380)
    fish(s, 480, 90, 24, "#74c0fc", flip=True)
    fish(s, 70, 120, 22, "#74c0fc")


def scene_garden(s):  # May: a colourful coral garden
    rng = Rng(505)
    water(s, "#c5f6fa", "#1864ab", "#4dabf7")
    rays(s, rng, 5, 0.16)
    floor(s, rng, 360, "#ffe8cc", "#e0b07a", 12)
    fan_coral(s, 90, 380, 80, "#cc5de8")
    fan_coral(s, 450, 370, 74, "#f06595")
    branch_coral(s, 260, 400, 230, "#ff8787", rng, 3, -90, 11)
    branch_coral(s, 170, 410, 150, "#ffa94d", rng, 3, -80, 8)
    branch_coral(s, 360, 410, 170, "#fcc419", rng, 3, -100, 8)
    brain_coral(s, 310, 420, 46, "#94d82d")
    brain_coral(s, 40, 430, 34, "#ffd8a8")
    brain_coral(s, 510, 430, 36, "#63e6be")
    for x in (470, 490, 505):
        s.rect(x, 300 + (x % 3) * 8, 12, 100, rx=6, fill="#845ef7", stroke="#5f3dc4", stroke_width=2)
    for k, (fx, fy, col) in enumerate(((120, 120, "#fab005"), (220, 70, "#15aabf"), (330, 140, "#e64980"), (440, 90, "#fab005"), (60, 220, "#4c6ef5"))):
        fish(s, fx, fy, 30, col, flip=k % 2 == 1, stripe="#ffffff" if k % 2 == 0 else None)
    bubbles(s, rng, 8, y1=300)


def scene_turtle(s):  # June: a sea turtle in sunlit water
    rng = Rng(606)
    water(s, "#d0f4ff", "#1971c2", "#4fb3f0")
    rays(s, rng, 7, 0.22, "#fffbe6")
    s.path("M0 0 H540 V14 C480 22 420 6 360 14 C300 22 240 6 180 14 C120 22 60 6 0 14 Z", fill=WHITE, fill_opacity=0.5)
    floor(s, rng, 410, "#fff3bf", "#e6c56b", 6)
    turtle(s, 280, 215, 1.45, -12)
    for k, (fx, fy) in enumerate(((70, 90), (100, 120), (60, 140), (470, 330), (500, 360), (440, 370))):
        fish(s, fx, fy, 20, "#ffe066", flip=k >= 3)
    rock(s, 70, 430, 50, 30, "#868e96")
    weed(s, 480, 430, 80, "#2f9e44", 0.4)
    weed(s, 500, 430, 60, "#37b24d", 1.1)
    starfish(s, 380, 432, 13, "#f76707")
    bubbles(s, rng, 8, 360, 540, 60, 200)


def scene_reef(s):  # July: a reef with clownfish in their anemone
    rng = Rng(707)
    water(s, "#99e9f2", "#0b7285", "#22b8cf")
    rays(s, rng, 5, 0.18)
    floor(s, rng, 380, "#ffe3e3", "#d9a5a5", 10)
    rock(s, 270, 420, 200, 110, "#b08968")
    anemone(s, 260, 330, 70, "#ff8fab", "#ffdeeb")
    anemone(s, 120, 390, 44, "#b197fc", "#f3f0ff")
    branch_coral(s, 430, 400, 160, "#ff6b6b", rng, 3, -95, 9)
    brain_coral(s, 60, 430, 40, "#ffd43b")
    fan_coral(s, 500, 400, 50, "#f783ac")
    for fx, fy, sz, flip in ((230, 220, 48, False), (320, 250, 40, True), (180, 290, 30, False)):
        fish(s, fx, fy, sz, "#ff7518", "#1b1e24", flip=flip, stripe="#ffffff")
    for k, (fx, fy, col) in enumerate(((90, 100, "#4263eb"), (440, 80, "#fcc419"), (480, 200, "#4263eb"), (60, 200, "#fcc419"))):
        fish(s, fx, fy, 26, col, flip=k % 2 == 1)
    bubbles(s, rng, 8, y1=200)


def scene_whale(s):  # August: a whale and its calf in open water
    rng = Rng(808)
    water(s, "#74c0fc", "#0b2545", "#1c5d99")
    rays(s, rng, 5, 0.14)
    whale(s, 270, 190, 1.25)
    whale(s, 200, 360, 0.55)
    for k in range(14):
        fish(s, 40 + k * 36 + rng.uniform(-8, 8), 420 + rng.uniform(-14, 14), 14, "#a5d8ff", flip=True)
    bubbles(s, rng, 10, 420, 540, 100, 300)
    bubbles(s, Rng(809), 4, 0, 120, 40, 200)


def scene_octopus(s):  # September: an octopus on its rocks
    rng = Rng(909)
    water(s, "#63e6be", "#094d3f", "#12b886")
    rays(s, rng, 4, 0.14)
    floor(s, rng, 390, "#d8c7a0", "#8c7550", 8)
    for rx, ry, rr in ((80, 420, 80), (460, 416, 90), (270, 440, 120)):
        rock(s, rx, ry, rr, rr * 0.5, "#5c677d")
    octopus(s, 270, 220, 1.5)
    shell(s, 480, 380, 16, "#fff0f6")
    starfish(s, 60, 376, 14, "#fcc419")
    weed(s, 20, 430, 90, "#087f5b", 0.2)
    weed(s, 525, 430, 110, "#087f5b", 1.4)
    fish(s, 70, 90, 28, "#74c0fc")
    fish(s, 470, 60, 24, "#ffe066", flip=True)
    bubbles(s, rng, 8, 200, 340, 0, 90)


def scene_wreck(s):  # October: a sunken ship
    rng = Rng(1010)
    water(s, "#66a80f", "#10251a", "#2b5f3a")
    rays(s, rng, 5, 0.12, "#e9fac8")
    floor(s, rng, 370, "#a69468", "#4e4430", 10)
    wreck(s, 280, 330, 1.15)
    for x, h in ((40, 100), (60, 70), (500, 120), (520, 80), (330, 60)):
        weed(s, x, 440, h, "#5c940d", x * 0.05)
    rock(s, 480, 430, 50, 24, "#495057")
    for k, (fx, fy) in enumerate(((90, 90), (140, 70), (420, 110), (460, 140), (60, 210))):
        fish(s, fx, fy, 22, "#d8f5a2", flip=k % 2 == 0)
    s.rect(140, 402, 36, 24, rx=3, fill="#7a4318", stroke="#c9a227", stroke_width=2.5)
    s.circle(186, 424, 5, fill="#fcc419")
    s.circle(196, 428, 4, fill="#fcc419")
    bubbles(s, rng, 8, 250, 400, 60, 260)


def scene_lighthouse(s):  # November: a lighthouse at dusk, seen from below the waves
    rng = Rng(1111)
    sea = 205
    s.rect(0, 0, PW, sea + 10, fill=s.linear([(0, "#3b2a6b"), (0.55, "#e8590c"), (1, "#ffd8a8")]))
    s.circle(110, sea - 10, 40, fill="#ffe8cc", fill_opacity=0.9)
    for _ in range(12):
        s.circle(rng.uniform(0, PW), rng.uniform(4, 70), 1.3, fill=WHITE, fill_opacity=0.8)
    lighthouse(s, 390, sea)
    s.rect(0, sea, PW, PH - sea, fill=s.linear([(0, "#1c7ed6"), (1, "#0b1d3a")]))
    wave = "".join(f" q22 -8 45 0 t45 0" for _ in range(6))
    s.path(f"M0 {sea}{wave} V{sea + 14} H0 Z", fill="#74c0fc", fill_opacity=0.7)
    s.path(f"M0 {sea}{wave}", fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.8)
    # the sunset's glitter on the underside of the surface
    for k in range(9):
        y = sea + 20 + k * 9
        s.path(f"M{f(80 + k * 4)} {f(y)} h{f(60 - k * 5)}", stroke="#ffc078", stroke_width=3, stroke_opacity=0.5 - k * 0.05,
               stroke_linecap="round", fill="none")
    # the lighthouse's rock goes on under the water, widening to the sea floor
    s.path("M318 215 C304 250 312 280 296 310 C282 340 292 380 270 450 H520 C506 400 512 360 496 330 C486 300 494 260 474 215 Z",
           fill=s.linear([(0, "#3b4556"), (1, "#1f2633")]))
    s.path("M330 260 C350 270 370 266 390 276 M300 360 C330 350 360 362 380 354 M430 300 C450 310 470 306 490 320",
           fill="none", stroke="#59657a", stroke_width=3, stroke_linecap="round")
    rays(s, rng, 4, 0.1, "#ffc078", PH)
    weed(s, 330, 450, 80, "#2b8a3e", 0.3)
    weed(s, 470, 450, 100, "#2b8a3e", 1.0)
    for k, (fx, fy) in enumerate(((90, 290), (150, 320), (70, 350), (200, 390), (230, 270))):
        fish(s, fx, fy, 26, "#ffa94d", flip=k % 2 == 1)
    floor(s, rng, 420, "#3d4a5c", "#1a2230", 6)
    bubbles(s, rng, 6, 20, 280, 230, 420)


def scene_treasure(s):  # December: an open treasure chest
    rng = Rng(1212)
    water(s, "#4dabf7", "#0b2b5a", "#1c5fa8")
    rays(s, rng, 5, 0.14)
    floor(s, rng, 350, "#f2d49b", "#a8823f", 10)
    glow_disc(s, 270, 270, 200, "#ffe066", 0.55)
    ray_fill = s.linear([(0, "#fff3bf", 0.45), (1, "#fff3bf", 0)])
    for k in range(9):
        a = math.radians(-165 + k * 19)
        s.polygon([(270, 260), (270 + 300 * math.cos(a - 0.06), 260 + 300 * math.sin(a - 0.06)),
                   (270 + 300 * math.cos(a + 0.06), 260 + 300 * math.sin(a + 0.06))], fill=ray_fill)
    s.group(transform="translate(130 150) scale(1.75)")
    chest_art(s, True)
    s.end()
    for x, y in ((120, 400), (160, 416), (400, 410), (440, 398), (370, 426), (200, 430)):
        s.circle(x, y, 11, fill=s.linear([(0, "#ffe27a"), (1, "#c98a17")]), stroke="#9c6b12", stroke_width=1.5)
    for x, y, col in ((100, 380, "#e64980"), (450, 378, "#15aabf"), (330, 430, "#40c057")):
        s.polygon([(x, y - 12), (x + 10, y), (x, y + 12), (x - 10, y)], fill=col, stroke=WHITE, stroke_width=1.5)
    s.path("M90 300 C120 280 150 290 170 300", fill="none", stroke="#f8f9fa", stroke_width=5, stroke_linecap="round")
    for x in range(94, 170, 12):
        s.circle(x, 300 - 10 * math.sin((x - 90) / 80 * math.pi), 5, fill="#f8f9fa")
    starfish(s, 60, 420, 18, "#ff6b6b")
    starfish(s, 490, 420, 16, "#fcc419", -70)
    weed(s, 30, 440, 110, "#2f9e44", 0.5)
    weed(s, 515, 440, 120, "#2f9e44", 1.3)
    fish(s, 80, 90, 28, "#ff8787")
    fish(s, 460, 120, 26, "#ffd43b", flip=True)
    bubbles(s, rng, 10, 180, 360, 0, 140)


SCENES = [scene_ice, scene_jelly, scene_kelp, scene_seahorse, scene_garden, scene_turtle,
          scene_reef, scene_whale, scene_octopus, scene_wreck, scene_lighthouse, scene_treasure]


def picture(month):
    s = Svg(PW, PH)
    SCENES[month - 1](s)
    return s


def piece(scene, day):
    """Day's square of the scene, moved into a 90 x 90 box: what of the scene can reach the square."""
    col, row = (day - 1) % COLS, (day - 1) // COLS
    x0, y0 = col * PIECE, row * PIECE
    body = cull.cut(scene.body, x0, y0, x0 + PIECE, y0 + PIECE)
    p = Svg(PIECE, PIECE)
    p.defs = cull.used_defs(scene.defs, body)
    p.group(transform=f"translate({-x0} {-y0})")
    p.body.extend(body)
    p.end()
    return str(p)


def map_name(month, day):
    return f"Map/{month}_{day:02d}"


# --- day cells, medals, the picture's covers -------------------------------------------------

CELL_W, CELL_H = 77, 63


def day_cell(kind):
    """The cell's plate; the day number is drawn by the game on top."""
    s = Svg(CELL_W, CELL_H)
    if kind == "open":
        s.path(rrect_path(3, 4, 71, 57, 10), fill="#000000", fill_opacity=0.18)
        s.path(rrect_path(3, 2, 71, 57, 10), fill=s.linear([(0, "#ffffff"), (1, "#dbeafe")]), stroke="#7aa7e0", stroke_width=2)
    elif kind == "lock":
        s.path(rrect_path(3, 2, 71, 57, 10), fill="#0a1630", fill_opacity=0.45, stroke=WHITE, stroke_width=1.5, stroke_opacity=0.3)
    elif kind == "finish":
        s.path(rrect_path(3, 4, 71, 57, 10), fill="#000000", fill_opacity=0.18)
        s.path(rrect_path(3, 2, 71, 57, 10), fill=s.linear([(0, "#fff9db"), (1, "#ffe8a3")]), stroke="#e0a21a", stroke_width=2)
    elif kind == "today":
        s.path(rrect_path(3, 2, 71, 57, 10), fill="none", stroke="#ff922b", stroke_width=4)
        s.circle(66, 10, 5, fill="#ff6b6b", stroke=WHITE, stroke_width=1.5)
    elif kind == "selected":
        for sw, op in ((9, 0.2), (5, 0.45)):
            s.path(rrect_path(4, 4, 69, 55, 10), fill="none", stroke="#ffd43b", stroke_width=sw, stroke_opacity=op)
        s.path(rrect_path(4, 4, 69, 55, 10), fill="#ffd43b", fill_opacity=0.25, stroke="#fff3a6", stroke_width=3)
    return str(s)


def small_lock():
    s = Svg(24, 24)
    s.path("M8 11 V8 C8 3 16 3 16 8 V11", fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.7)
    s.path(rrect_path(5, 10, 14, 11, 2.5), fill=WHITE, fill_opacity=0.7)
    return str(s)


MEDALS = {1: ("#f0b27a", "#a0522d", "#7a3b16"), 2: ("#f1f3f5", "#adb5bd", "#6c757d"), 3: ("#fff08a", "#f5a70b", "#a8680a")}


def medal(n):
    """Medal number n: 1 bronze, 2 silver, 3 gold; a ribbon and a starred disc."""
    top, bottom, edge = MEDALS[n]
    s = Svg(40, 48)
    s.polygon([(10, 0), (18, 0), (22, 20), (14, 22)], fill="#4263eb")
    s.polygon([(30, 0), (22, 0), (18, 20), (26, 22)], fill="#e03131")
    s.circle(20, 31, 15, fill=s.linear([(0, top), (1, bottom)]), stroke=edge, stroke_width=2)
    s.polygon(star_points(20, 32, 8.5, 3.6), fill=WHITE, fill_opacity=0.75)
    s.path("M10 25 C12 20 16 18 20 18", fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.6, stroke_linecap="round")
    return str(s)


def map_cover(kind):
    """The cover over a piece not yet won: a frosted tile with a shell, or its lit frame."""
    s = Svg(PIECE, PIECE)
    if kind == "cover":
        s.rect(0, 0, 90, 90, fill=s.linear([(0, "#3a6fb0"), (1, "#1d3d7a")]))
        s.rect(1, 1, 88, 88, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.25)
        s.path("M45 28 C58 28 66 38 64 52 L45 62 L26 52 C24 38 32 28 45 28 Z", fill=WHITE, fill_opacity=0.16)
        s.path("M45 60 V32 M45 60 L33 36 M45 60 L57 36", fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.22)
    elif kind == "light":
        s.rect(0, 0, 90, 90, fill=s.radial([(0, "#ffffff", 0.45), (0.7, "#ffe066", 0.5), (1, "#ffd43b", 0.95)]))
    else:  # selected
        for sw, op in ((10, 0.25), (6, 0.5)):
            s.rect(4, 4, 82, 82, rx=6, fill="none", stroke="#ffd43b", stroke_width=sw, stroke_opacity=op)
        s.rect(4, 4, 82, 82, rx=6, fill="none", stroke="#fff3a6", stroke_width=3)
    return str(s)


def picture_frame():
    w, h = PW + 24, PH + 24
    s = Svg(w, h)
    s.path(rrect_path(0, 4, w, h - 4, 18), fill="#000000", fill_opacity=0.3)
    s.path(rrect_path(0, 0, w, h - 4, 18), fill=s.linear([(0, "#ffe27a"), (1, "#c98a17")]), stroke="#8a5a12", stroke_width=2)
    s.path(rrect_path(10, 10, w - 20, h - 24, 10), fill="#0a1630")
    return str(s)


def board():
    """The plate behind the day grid and the month bar."""
    w, h = 580, 460
    s = Svg(w, h)
    s.path(rrect_path(2, 8, w - 4, h - 10, 26), fill="#000000", fill_opacity=0.25)
    s.path(rrect_path(2, 2, w - 4, h - 10, 26), fill="#0a1630", fill_opacity=0.72, stroke=WHITE, stroke_width=2.5, stroke_opacity=0.5)
    return str(s)


def month_bar():
    s = Svg(360, 64)
    s.path(rrect_path(2, 6, 356, 56, 28), fill="#000000", fill_opacity=0.25)
    s.path(rrect_path(2, 2, 356, 56, 28), fill=s.linear([(0, "#3f6fc4"), (1, "#1d3d7a")]), stroke=WHITE, stroke_width=2.5)
    return str(s)


def reward_label():
    """The plate of the floating "+30"."""
    s = Svg(180, 64)
    s.path(rrect_path(2, 2, 176, 60, 30), fill="#0a1630", fill_opacity=0.7, stroke="#ffd43b", stroke_width=3)
    s.group(transform="translate(10 8) scale(0.75)")
    from ui import icon_coin
    icon_coin(s)
    s.end()
    return str(s)


def guide_button():
    s = Svg(80, 80)
    s.circle(40, 43, 36, fill="#000000", fill_opacity=0.25)
    s.circle(40, 40, 36, fill=s.linear([(0, "#ffb454"), (1, "#f07a12")]), stroke=WHITE, stroke_width=3)
    s.path("M29 30 C29 20 51 18 51 31 C51 40 40 40 40 49", fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round")
    s.circle(40, 61, 4.5, fill=WHITE)
    return str(s)


# --- video marks (the chest's double take, the daily screen's play after a video) ------------

def icon_video(s, c=WHITE):
    s.path(rrect_path(6, 14, 40, 36, 7), fill=c)
    s.polygon([(48, 26), (60, 18), (60, 46), (48, 38)], fill=c, stroke=c, stroke_width=2, stroke_linejoin="round")
    s.polygon([(20, 24), (34, 32), (20, 40)], fill="#f07a12")


def icon_video_off(s):
    icon_video(s, "#ced4da")
    s.path("M10 8 L56 56", stroke="#e03131", stroke_width=7, stroke_linecap="round", fill="none")


def video_badge():
    """A navy disc with the video mark, pinned to the corner of a take-after-a-video button."""
    s = Svg(52, 52)
    s.circle(26, 28, 23, fill="#000000", fill_opacity=0.25)
    s.circle(26, 26, 23, fill=s.linear([(0, "#3f6fc4"), (1, "#1d3d7a")]), stroke=WHITE, stroke_width=2.5)
    s.group(transform="translate(9 9) scale(0.53)")
    icon_video(s)
    s.end()
    return str(s)


def video_playing():
    """The overlay while a video plays: a dark plate with a spinner of dots."""
    s = Svg(240, 240)
    s.path(rrect_path(2, 2, 236, 236, 36), fill="#0a1630", fill_opacity=0.85, stroke=WHITE, stroke_width=3, stroke_opacity=0.6)
    for k in range(8):
        a = math.radians(k * 45 - 90)
        s.circle(120 + 58 * math.cos(a), 110 + 58 * math.sin(a), 7 + k * 0.9, fill=WHITE, fill_opacity=0.25 + k * 0.09)
    s.group(transform="translate(88 78)")
    icon_video(s)
    s.end()
    return str(s)


# --- chests -------------------------------------------------------------------------------------

CHESTS = {
    1: ("#c07a34", "#7a4318", "#ffe27a", "#c98a17"),  # oak with gold bands
    2: ("#4dabf7", "#1c5fa8", "#f1f3f5", "#adb5bd"),  # blue with silver bands
    3: ("#b57edc", "#5f3dc4", "#ffe27a", "#c98a17"),  # violet with gold bands
}


def chest_sprite(n, open_):
    s = Svg(160, 140)
    wood_top, wood_bottom, band_top, band_bottom = CHESTS[n]
    if open_:
        glow_disc(s, 80, 62, 60, "#fff3bf", 0.7)
    chest_art(s, open_, wood_top, wood_bottom, band_top, band_bottom)
    return str(s)


def chest_rays():
    s = Svg(400, 400)
    g = s.linear([(0, "#fff3bf", 0.55), (1, "#fff3bf", 0)], x1=0.5, y1=0.5, x2=1, y2=0.5)
    for k in range(12):
        a = math.radians(k * 30)
        s.polygon([(200, 200), (200 + 200 * math.cos(a - 0.1), 200 + 200 * math.sin(a - 0.1)),
                   (200 + 200 * math.cos(a + 0.1), 200 + 200 * math.sin(a + 0.1))], fill="#fff3bf", fill_opacity=0.28)
    s.circle(200, 200, 120, fill=s.radial([(0, "#fff9db", 0.9), (1, "#ffe066", 0)]))
    return str(s)


def prize_plate():
    s = Svg(200, 170)
    s.path(rrect_path(2, 6, 196, 162, 22), fill="#000000", fill_opacity=0.2)
    s.path(rrect_path(2, 2, 196, 160, 22), fill=s.linear([(0, "#fff9db"), (1, "#ffe8a3")]), stroke="#e0a21a", stroke_width=3)
    return str(s)


# --- the guide's pages ----------------------------------------------------------------------------

GUIDE_W, GUIDE_H = 480, 300


def _mini_grid(s, x, y, cw, ch, done, today, selected):
    for i in range(14):
        cx, cy = x + (i % 7) * cw, y + (i // 7) * ch
        if i > today:
            s.path(rrect_path(cx + 2, cy + 2, cw - 4, ch - 4, 5), fill="#0a1630", fill_opacity=0.45)
        else:
            fill = "#ffe8a3" if i in done else "#ffffff"
            s.path(rrect_path(cx + 2, cy + 2, cw - 4, ch - 4, 5), fill=fill, stroke="#7aa7e0", stroke_width=1.2)
            if i in done:
                s.circle(cx + cw / 2, cy + ch / 2 + 2, 7, fill="#f5a70b", stroke="#a8680a", stroke_width=1.2)
        if i == selected:
            s.path(rrect_path(cx + 1, cy + 1, cw - 2, ch - 2, 6), fill="none", stroke="#ffd43b", stroke_width=4)


def _finger(s, x, y):
    s.path(f"M{f(x)} {f(y)} l-8 30 c-2 8 4 14 12 14 h18 c8 0 12 -6 12 -14 v-16 c0 -6 -8 -6 -8 0 v-4 c0 -6 -8 -6 -8 0 v-4 c0 -6 -8 -6 -8 0 l2 -24 c0 -8 -12 -8 -12 0 Z",
           fill="#ffe0c2", stroke="#8a5a3c", stroke_width=2.5, stroke_linejoin="round")


def guide_page(n):
    s = Svg(GUIDE_W, GUIDE_H)
    s.path(rrect_path(2, 2, GUIDE_W - 4, GUIDE_H - 4, 22), fill=s.linear([(0, "#4dabf7"), (1, "#1c5fa8")]), stroke="#174a96", stroke_width=3)
    if n == 1:  # pick a day in the calendar and play it
        _mini_grid(s, 40, 70, 44, 40, {0, 1, 3}, 9, 8)
        _finger(s, 110, 140)
        s.group(transform="translate(330 200)")
        s.path(rrect_path(0, 0, 120, 56, 28), fill=s.linear([(0, "#69db7c"), (1, "#2b9a47")]), stroke="#1e7a36", stroke_width=2.5)
        s.group(transform="translate(44 10) scale(0.56)")
        icon_play(s)
        s.end()
        s.end()
        s.path("M270 150 C300 150 320 170 330 196", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round")
        s.polygon([(322, 196), (340, 214), (340, 190)], fill=WHITE)
    elif n == 2:  # a win reveals the day's piece and pays a medal and coins
        scene = picture(6)
        scale = 0.5
        x0, y0 = 24, 38
        s.defs.extend(scene.defs)
        s.group(transform=f"translate({x0} {y0}) scale({scale})")
        s.body.extend(scene.body)
        # the days not yet won stay under their covers
        for day in range(1, 31):
            if day in (3, 4, 9, 10, 15, 16, 17):
                continue
            col, row = (day - 1) % COLS, (day - 1) // COLS
            s.rect(col * PIECE, row * PIECE, PIECE, PIECE, fill="#1d3d7a", stroke="#3a6fb0", stroke_width=3)
        s.end()
        s.path(rrect_path(x0 + 2 * PIECE * scale, y0 + 2 * PIECE * scale, PIECE * scale, PIECE * scale, 4), fill="none",
               stroke="#ffd43b", stroke_width=4)
        s.circle(385, 105, 50, fill=s.radial([(0, "#fff3bf", 0.9), (1, "#fff3bf", 0)]))
        s.add(_medal_inline(385, 105, 1.7))
        s.group(transform="translate(340 182) scale(1.3)")
        from ui import icon_coin
        icon_coin(s)
        s.end()
    else:  # finish a whole month: the chest
        _mini_grid(s, 24, 90, 34, 34, set(range(14)), 13, -1)
        s.path("M274 124 H300", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round")
        s.polygon([(296, 112), (318, 124), (296, 136)], fill=WHITE)
        s.circle(394, 124, 86, fill=s.radial([(0, "#fff3bf", 0.9), (1, "#fff3bf", 0)]))
        s.group(transform="translate(330 70) scale(0.8)")
        chest_art(s, True)
        s.end()
    return str(s)


def _medal_inline(x, y, scale):
    return (f'<g transform="translate({f(x - 20 * scale)} {f(y - 24 * scale)}) scale({f(scale)})">'
            f'<polygon points="10,0 18,0 22,20 14,22" fill="#4263eb"/><polygon points="30,0 22,0 18,20 26,22" fill="#e03131"/>'
            f'<circle cx="20" cy="31" r="15" fill="#f5c211" stroke="#a8680a" stroke-width="2"/></g>')


# --- output -------------------------------------------------------------------------------------

def write(out):
    for month in range(1, MONTHS + 1):
        scene = picture(month)
        out.sprite(f"UI/Daily/Picture_{month:02d}", str(scene), (PW, PH), note="the whole picture, for reviews and the guide")
        for day in range(1, 31):
            out.sprite(map_name(month, day), piece(scene, day), (PIECE, PIECE))
    out.extra["mapLayout"] = {"picture": [PW, PH], "piece": [PIECE, PIECE], "columns": COLS, "rows": ROWS,
                              "order": "day 1 top left, left to right, then down"}
    d = "UI/Daily/"
    cell_slice = [14, 14, 14, 14]
    for kind, name in (("open", "DayOpen"), ("lock", "DayLock"), ("finish", "DayFinish"), ("today", "DayToday"),
                       ("selected", "DaySelected")):
        out.sprite(d + name, day_cell(kind), (CELL_W, CELL_H), slice_=cell_slice)
    out.sprite(d + "DayLockMark", small_lock(), (24, 24))
    for n in (1, 2, 3):
        out.sprite(d + f"Medal{n}", medal(n), (40, 48), note=("bronze", "silver", "gold")[n - 1])
    out.sprite(d + "MapCover", map_cover("cover"), (PIECE, PIECE), note="UIMapItem mBg")
    out.sprite(d + "MapLight", map_cover("light"), (PIECE, PIECE), note="UIMapItem mLight")
    out.sprite(d + "MapSelected", map_cover("selected"), (PIECE, PIECE), note="UIMapItem mSelected")
    out.sprite(d + "PictureFrame", picture_frame(), (PW + 24, PH + 24), slice_=[20, 20, 20, 20])
    out.sprite(d + "Board", board(), (580, 460), slice_=[30, 30, 30, 30])
    out.sprite(d + "MonthBar", month_bar(), (360, 64), slice_=[30, 0, 30, 0])
    out.sprite(d + "RewardLabel", reward_label(), (180, 64), slice_=[32, 0, 32, 0], note="UIGetDailyRewardItem, coin at the left")
    out.sprite(d + "BtnGuide", guide_button(), (80, 80))
    out.sprite("UI/Icon/Video", icon_only(icon_video), (56, 56), note="white, for the play-after-video buttons")
    out.sprite("UI/Icon/VideoOff", icon_only(icon_video_off), (64, 64), note="no video available")
    c = "UI/Chest/"
    for n in (1, 2, 3):
        out.sprite(c + f"Chest{n}Closed", chest_sprite(n, False), (160, 140))
        out.sprite(c + f"Chest{n}Open", chest_sprite(n, True), (160, 140))
    out.sprite(c + "Rays", chest_rays(), (400, 400), note="behind the revealed prize")
    out.sprite(c + "PrizePlate", prize_plate(), (200, 170), slice_=[24, 24, 24, 24])
    out.sprite(c + "VideoPlaying", video_playing(), (240, 240))
    out.sprite(c + "VideoBadge", video_badge(), (52, 52), note="corner mark of the take-double button")
    g = "UI/DailyGuide/"
    for n in (1, 2, 3):
        out.sprite(g + f"Page{n}", guide_page(n), (GUIDE_W, GUIDE_H))
