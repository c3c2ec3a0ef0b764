"""Card backs CardBack01 .. CardBack11: a white-rimmed card with a pattern inside the rim.

The rasteriser has no clipping, so every pattern is built to stay inside the inner panel:
lattice lines are clipped in the generator, repeated motifs are placed only where they fit.
"""
import math

from glyphs import place, suit_path
from svg import Rng, Svg, f, lerp_color, poly_path, rrect_path, star_points

W, H = 96, 136
IX, IY, IW, IH = 6, 6, 84, 124  # inner panel


def _clip_segment(x1, y1, x2, y2, rx, ry, rw, rh):
    """Liang-Barsky clip of a segment to a rectangle; None when outside."""
    dx, dy = x2 - x1, y2 - y1
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x1 - rx), (dx, rx + rw - x1), (-dy, y1 - ry), (dy, ry + rh - y1)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 > t1:
        return None
    return x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy


def _card(s, rim="#ffffff", edge="#9aa3b0"):
    s.path(rrect_path(0.5, 1.2, W - 1, H - 1.4, 8), fill="#000000", fill_opacity=0.2)
    s.path(rrect_path(0.5, 0.5, W - 1, H - 1.5, 7.5), fill=rim, stroke=edge, stroke_width=1)


def _panel(s, c1, c2, r=4.5):
    s.path(rrect_path(IX, IY, IW, IH, r), fill=s.linear([(0, c1), (1, c2)]))


def _lattice(s, spacing, colour, width, opacity, angle=45, inset=0):
    rx, ry, rw, rh = IX + inset, IY + inset, IW - 2 * inset, IH - 2 * inset
    d = []
    L = 300
    for a in (angle, -angle):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        nx, ny = -sa, ca
        cx, cy = W / 2, H / 2
        k = -20
        while k <= 20:
            ox, oy = cx + nx * k * spacing, cy + ny * k * spacing
            seg = _clip_segment(ox - ca * L, oy - sa * L, ox + ca * L, oy + sa * L, rx, ry, rw, rh)
            if seg:
                d.append(f"M{f(seg[0])} {f(seg[1])}L{f(seg[2])} {f(seg[3])}")
            k += 1
    s.path("".join(d), fill="none", stroke=colour, stroke_width=width, stroke_opacity=opacity)


def _emblem(s, colour, ring, size=34, suit=None):
    cx, cy = W / 2, H / 2
    s.circle(cx, cy, size / 2 + 4, fill=ring)
    s.circle(cx, cy, size / 2 + 1.5, fill=colour)
    if suit:
        s.group(transform=place(None, cx - size * 0.3, cy - size * 0.3, size * 0.6))
        s.path(suit_path(suit), fill=ring)
        s.end()


def back(n):
    s = Svg(W, H)
    if n == 1:  # classic red lattice
        _card(s)
        _panel(s, "#d3263a", "#9e1324")
        _lattice(s, 7, "#ffffff", 0.8, 0.35)
        s.path(rrect_path(IX + 3, IY + 3, IW - 6, IH - 6, 3), fill="none", stroke="#ffffff", stroke_width=0.8, stroke_opacity=0.7)
        _emblem(s, "#b51a2d", "#ffffff", 26, "Heart")
    elif n == 2:  # blue lattice, double frame
        _card(s)
        _panel(s, "#2f6fd1", "#173f8a")
        _lattice(s, 6, "#ffffff", 0.7, 0.3)
        for i, o in ((3, 0.8), (5, 0.45)):
            s.path(rrect_path(IX + i, IY + i, IW - 2 * i, IH - 2 * i, 3), fill="none", stroke="#ffffff", stroke_width=0.7, stroke_opacity=o)
        _emblem(s, "#1f4fa3", "#ffffff", 26, "Spades")
    elif n == 3:  # green nested frames
        _card(s)
        _panel(s, "#2e9a57", "#14603a")
        for i in range(6):
            inset = 4 + i * 6
            s.path(rrect_path(IX + inset, IY + inset, IW - 2 * inset, IH - 2 * inset, 6), fill="none",
                   stroke="#e8ffe9", stroke_width=1.2 if i % 2 == 0 else 0.6, stroke_opacity=0.55 - i * 0.06)
        _emblem(s, "#1b7443", "#e8ffe9", 22, "Clubs")
    elif n == 4:  # purple sunburst
        _card(s)
        _panel(s, "#7d3cc8", "#3f1a78")
        cx, cy = W / 2, H / 2
        d = []
        for i in range(24):
            a0 = math.radians(i * 15); a1 = math.radians(i * 15 + 7.5)
            r = 200
            seg0 = _clip_segment(cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), IX, IY, IW, IH)
            seg1 = _clip_segment(cx, cy, cx + r * math.cos(a1), cy + r * math.sin(a1), IX, IY, IW, IH)
            # a wedge ending on the panel border (corners between the two rays are ignored: the
            # wedges are thin enough that the missing corner sliver does not show)
            d.append(f"M{f(cx)} {f(cy)}L{f(seg0[2])} {f(seg0[3])}L{f(seg1[2])} {f(seg1[3])}Z")
        s.path("".join(d), fill="#ffffff", fill_opacity=0.1)
        s.circle(cx, cy, 18, fill=s.radial([(0, "#ffd86b"), (1, "#e09b1a")]))
        s.polygon(star_points(cx, cy, 12, 5.5), fill="#fff6d6")
    elif n == 5:  # night sky with stars
        _card(s)
        _panel(s, "#1d2a5c", "#0b1230")
        rng = Rng(5)
        placed = 0
        while placed < 28:
            x = rng.uniform(IX + 5, IX + IW - 5); y = rng.uniform(IY + 5, IY + IH - 5)
            if abs(x - W / 2) < 24 and abs(y - H / 2) < 26:
                continue  # keep the moon clear
            placed += 1
            r = rng.uniform(0.8, 2.6)
            s.polygon(star_points(x, y, r * 1.8, r * 0.7, 4, rng.uniform(0, 90)), fill="#fff7d6", fill_opacity=rng.uniform(0.5, 1))
        s.path(f"M{W/2 + 10} {H/2 - 18} A20 20 0 1 0 {W/2 + 10} {H/2 + 18} A15 15 0 1 1 {W/2 + 10} {H/2 - 18} Z", fill="#ffe89a")
    elif n == 6:  # teal waves
        _card(s)
        _panel(s, "#1aa6a6", "#0b5f73")
        d = []
        y = IY + 8
        while y < IY + IH - 4:
            pts = []
            x = IX
            while x <= IX + IW + 0.01:
                pts.append((x, y + 2.6 * math.sin((x - IX) / IW * 4 * math.pi)))
                x += 2
            d.append(poly_path(pts, close=False))
            y += 8
        s.path("".join(d), fill="none", stroke="#ffffff", stroke_width=1.4, stroke_opacity=0.35, stroke_linecap="round")
        _emblem(s, "#0e7d86", "#ffffff", 24, "Diamonds")
    elif n == 7:  # orange checker
        _card(s)
        _panel(s, "#f39a1e", "#d9641a")
        d = []
        c = 12
        for row in range(int(IH // c) + 1):
            for col in range(int(IW // c) + 1):
                if (row + col) % 2:
                    continue
                x = IX + col * c - 1; y = IY + row * c - 4
                x0, y0 = max(x, IX), max(y, IY)
                x1, y1 = min(x + c, IX + IW), min(y + c, IY + IH)
                if x1 - x0 > 0.5 and y1 - y0 > 0.5:
                    d.append(f"M{f(x0)} {f(y0)}H{f(x1)}V{f(y1)}H{f(x0)}Z")
        s.path("".join(d), fill="#ffffff", fill_opacity=0.18)
        s.path(rrect_path(IX, IY, IW, IH, 4.5), fill="none", stroke="#ffffff", stroke_width=1.2, stroke_opacity=0.6)
        _emblem(s, "#e07a18", "#ffffff", 24, "Heart")
    elif n == 8:  # black and gold fans
        _card(s, rim="#1b1b1f", edge="#000000")
        _panel(s, "#2a2a31", "#141418")
        gold = s.linear([(0, "#ffe38a"), (1, "#b9841f")])
        d = []
        for row in range(10):
            y = IY + 12 + row * 12
            for col in range(6):
                cx = IX + 10 + col * 16 + (8 if row % 2 else 0)
                r = 8
                if cx + r > IX + IW - 1 or y > IY + IH - 2:
                    continue
                for k in (1.0, 0.55):
                    d.append(f"M{f(cx - r * k)} {f(y)}A{f(r * k)} {f(r * k)} 0 0 1 {f(cx + r * k)} {f(y)}")
        s.path("".join(d), fill="none", stroke=gold, stroke_width=0.9)
        s.path(rrect_path(IX + 2, IY + 2, IW - 4, IH - 4, 3), fill="none", stroke=gold, stroke_width=1.1)
        _emblem(s, "#1b1b1f", gold, 24, "Spades")
    elif n == 9:  # pink hearts
        _card(s)
        _panel(s, "#f06292", "#c2185b")
        rng = Rng(9)
        for row in range(7):
            for col in range(4):
                x = IX + 4 + col * 21 + (10.5 if row % 2 else 0); y = IY + 3 + row * 17.5
                if x + 12 > IX + IW - 2:
                    continue
                s.group(transform=place(None, x, y, 12) + f" rotate({f(rng.uniform(-20, 20))} 50 50)")
                s.path(suit_path("Heart"), fill="#ffffff", fill_opacity=0.3)
                s.end()
    elif n == 10:  # burgundy polka dots
        _card(s)
        _panel(s, "#8e1b3a", "#5a0f24")
        d = []
        for row in range(12):
            for col in range(8):
                cx = IX + 5 + col * 11 + (5.5 if row % 2 else 0); cy = IY + 5 + row * 10.5
                if cx + 2.5 > IX + IW or cy + 2.5 > IY + IH:
                    continue
                d.append(f"M{f(cx - 2.2)} {f(cy)}A2.2 2.2 0 1 1 {f(cx + 2.2)} {f(cy)}A2.2 2.2 0 1 1 {f(cx - 2.2)} {f(cy)}Z")
        s.path("".join(d), fill="#f6c453", fill_opacity=0.45)
        s.path(rrect_path(IX + 3, IY + 3, IW - 6, IH - 6, 3), fill="none", stroke="#f6c453", stroke_width=1)
        _emblem(s, "#7a1530", "#f6c453", 24, "Diamonds")
    else:  # ocean with fish
        _card(s)
        _panel(s, "#2bb3e6", "#0d4e8f")
        rng = Rng(11)
        for i in range(9):
            x = IX + 16 + (i % 3) * 26 + rng.uniform(-2, 2); y = IY + 18 + (i // 3) * 38 + rng.uniform(-4, 4)
            c = ["#ffd166", "#ff8fab", "#b9fbc0"][i % 3]
            flip = -1 if (i // 3) % 2 else 1
            x += 4 if flip < 0 else 0  # a mirrored fish's tail points left
            s.group(transform=f"translate({f(x)} {f(y)}) scale({flip} 1)")
            s.path("M-9 0 C-5 -6 5 -6 9 0 C5 6 -5 6 -9 0 Z M8 0 L14 -5 L13 0 L14 5 Z", fill=c)
            s.circle(-5, -1, 1.1, fill="#0b2340")
            s.end()
        for i in range(10):
            s.circle(rng.uniform(IX + 4, IX + IW - 4), rng.uniform(IY + 4, IY + IH - 4), rng.uniform(0.8, 1.8),
                     fill="none", stroke="#ffffff", stroke_width=0.6, stroke_opacity=0.6)
    return str(s)


def write(out):
    for n in range(1, 12):
        out.sprite(f"Theme/CardBack{n:02d}", back(n), (W, H))
