"""The aquarium's fish and their tank.

Every species is drawn facing left in three parts that the game moves separately while it
swims: the body (with the fins that do not move), the tail and a pectoral fin. Each moving part
turns around a joint; the manifest's "fish" entry gives, per species, the joint of each part in
its own picture (fractions, y down) and where on the body that joint sits (body units, y down).
Icon and IconLock are the whole fish at rest for the shop and the dialogs (the locked look is a
dark silhouette). The remaining sprites are the markers, bubbles and panels of the aquarium.
"""
import math
import re

from svg import Rng, Svg, circle_path, f, lerp_color, poly_path, rrect_path, star_points

WHITE = "#ffffff"
INK = "#1d2b4a"


# --- a fish body from its profile -----------------------------------------------------------

class Profile:
    """Outline of a body lying along x from nose (x0) to tail root (x1).

    Half-heights above and below the centre line follow sin(pi t^a)^b, which peaks at t = peak,
    rounded by b (small b: blunt), and never thinner than the tail root (ped) near the tail.
    """

    def __init__(self, x0, x1, cy, up, down, peak=0.4, b=0.6, ped=0.16, droop=0.0):
        self.x0, self.x1, self.cy, self.up, self.down = x0, x1, cy, up, down
        self.a = math.log(0.5) / math.log(peak)
        self.b, self.ped, self.droop = b, ped, droop

    def shape(self, t):
        t = min(max(t, 0.0), 1.0)
        core = math.sin(math.pi * t ** self.a) ** self.b if 0 < t < 1 else 0.0
        return max(core, self.ped * t ** 3)

    def at(self, x):
        t = (x - self.x0) / (self.x1 - self.x0)
        k = self.shape(t)
        c = self.cy + self.droop * math.sin(math.pi * min(max(t, 0), 1))
        return c - self.up * k, c + self.down * k

    def xs(self, a=None, b=None, n=36):
        a = self.x0 if a is None else a
        b = self.x1 if b is None else b
        return [a + (b - a) * i / n for i in range(n + 1)]

    def outline(self):
        xs = self.xs()
        top = [(x, self.at(x)[0]) for x in xs]
        bot = [(x, self.at(x)[1]) for x in reversed(xs)]
        return poly_path(top + bot)

    def band(self, xa, xb, inset=0.0):
        """The body between xa and xb, as a shape (stripes need no clipping)."""
        xs = self.xs(xa, xb, 10)
        top = [(x, self.at(x)[0] + inset) for x in xs]
        bot = [(x, self.at(x)[1] - inset) for x in reversed(xs)]
        return poly_path(top + bot)

    def lower(self, xa, xb, frac):
        """The belly side below frac of the height (0 = centre line, 1 = the belly edge)."""
        xs = self.xs(xa, xb, 24)
        pts = []
        for x in xs:
            t, b = self.at(x)
            c = (t + b) / 2
            pts.append((x, c + (b - c) * frac))
        for x in reversed(xs):
            pts.append((x, self.at(x)[1]))
        return poly_path(pts)

    def inside(self, x, y, margin):
        t, b = self.at(x)
        return t + margin < y < b - margin and self.x0 + margin < x < self.x1 - margin


def body_fill(s, top, mid, belly):
    return s.linear([(0, top), (0.5, mid), (1, belly)])


def eye(s, x, y, r, iris="#101820"):
    s.circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=max(1.2, r * 0.14))
    s.circle(x - r * 0.18, y, r * 0.62, fill=iris)
    s.circle(x - r * 0.36, y - r * 0.28, r * 0.22, fill=WHITE)


def gill(s, p, x, colour, width=2.5):
    t, b = p.at(x)
    c = (t + b) / 2
    s.path(f"M{f(x - 4)} {f(t + (c - t) * 0.45)} Q{f(x + 6)} {f(c)} {f(x - 4)} {f(b - (b - c) * 0.45)}", fill="none",
           stroke=colour, stroke_width=width, stroke_linecap="round", stroke_opacity=0.55)


def shine(s, p, xa, xb):
    """A soft highlight along the back."""
    pts = []
    xs = p.xs(xa, xb, 16)
    for x in xs:
        t, b = p.at(x)
        pts.append((x, t + (b - t) * 0.12))
    for x in reversed(xs):
        t, b = p.at(x)
        pts.append((x, t + (b - t) * 0.3))
    s.path(poly_path(pts), fill=WHITE, fill_opacity=0.22)


def fin_shape(s, pts, fill, edge, opacity=1.0, rays=0, base=None):
    s.path(poly_path(pts), fill=fill, fill_opacity=opacity, stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    if rays and base is not None:
        bx, by = base
        d = []
        for i in range(1, rays + 1):
            x, y = pts[min(len(pts) - 1, i * (len(pts) - 1) // (rays + 1))]
            d.append(f"M{f(bx)} {f(by)}L{f(bx + (x - bx) * 0.85)} {f(by + (y - by) * 0.85)}")
        s.path("".join(d), fill="none", stroke=edge, stroke_width=1.3, stroke_opacity=0.45, stroke_linecap="round")


# --- tails and pectoral fins, each in a picture of its own with the joint at its left middle --

def tail_fork(w, h, fill, edge, depth=0.45, rays=True):
    s = Svg(w, h)
    m = h / 2
    pts = [(0, m - h * 0.1), (w * 0.55, m - h * 0.2), (w, 2), (w * (1 - depth * 0.6), m), (w, h - 2), (w * 0.55, m + h * 0.2),
           (0, m + h * 0.1)]
    s.path(f"M0 {f(m - h * 0.12)} C{f(w * 0.4)} {f(m - h * 0.16)} {f(w * 0.7)} {f(h * 0.12)} {f(w)} 2 "
           f"Q{f(w * (1 - depth * 0.4))} {f(m * 0.7)} {f(w * (1 - depth * 0.6))} {f(m)} "
           f"Q{f(w * (1 - depth * 0.4))} {f(m + m * 0.3)} {f(w)} {f(h - 2)} "
           f"C{f(w * 0.7)} {f(h * 0.88)} {f(w * 0.4)} {f(m + h * 0.16)} 0 {f(m + h * 0.12)} Z",
           fill=fill, stroke=edge, stroke_width=2.5, stroke_linejoin="round")
    if rays:
        d = "".join(f"M4 {f(m)}L{f(x)} {f(y)}" for x, y in (pts[2], (w * 0.8, m * 0.55), (w * 0.8, m * 1.45), pts[4]))
        s.path(d, fill="none", stroke=edge, stroke_width=1.4, stroke_opacity=0.4, stroke_linecap="round")
    return s


def tail_round(w, h, fill, edge, stripe=None):
    s = Svg(w, h)
    m = h / 2
    s.path(f"M0 {f(m - h * 0.16)} C{f(w * 0.5)} {f(-h * 0.05)} {f(w)} {f(h * 0.1)} {f(w - 2)} {f(m)} "
           f"C{f(w)} {f(h * 0.9)} {f(w * 0.5)} {f(h * 1.05)} 0 {f(m + h * 0.16)} Z", fill=fill, stroke=edge, stroke_width=2.5,
           stroke_linejoin="round")
    if stripe:
        s.path(f"M{f(w * 0.78)} {f(h * 0.14)} C{f(w * 0.98)} {f(h * 0.35)} {f(w * 0.98)} {f(h * 0.65)} {f(w * 0.78)} {f(h * 0.86)}",
               fill="none", stroke=stripe, stroke_width=5, stroke_linecap="round")
    d = "".join(f"M3 {f(m)}L{f(w * 0.85)} {f(m + (k - 2) * h * 0.18)}" for k in range(5))
    s.path(d, fill="none", stroke=edge, stroke_width=1.3, stroke_opacity=0.35, stroke_linecap="round")
    return s


def tail_point(w, h, fill, edge):
    s = Svg(w, h)
    m = h / 2
    s.path(f"M0 {f(m - h * 0.3)} C{f(w * 0.45)} {f(m - h * 0.42)} {f(w * 0.8)} {f(m - h * 0.2)} {f(w)} {f(m)} "
           f"C{f(w * 0.8)} {f(m + h * 0.2)} {f(w * 0.45)} {f(m + h * 0.42)} 0 {f(m + h * 0.3)} Z", fill=fill, stroke=edge,
           stroke_width=2.5, stroke_linejoin="round")
    return s


def tail_shark(w, h, fill, edge):
    s = Svg(w, h)
    m = h * 0.55
    s.path(f"M0 {f(m - h * 0.08)} C{f(w * 0.4)} {f(m - h * 0.2)} {f(w * 0.75)} {f(h * 0.2)} {f(w)} 2 "
           f"Q{f(w * 0.72)} {f(m * 0.8)} {f(w * 0.62)} {f(m + h * 0.02)} Q{f(w * 0.8)} {f(m + h * 0.2)} {f(w * 0.82)} {f(h - 4)} "
           f"C{f(w * 0.5)} {f(h * 0.8)} {f(w * 0.3)} {f(m + h * 0.12)} 0 {f(m + h * 0.08)} Z", fill=fill, stroke=edge,
           stroke_width=2.5, stroke_linejoin="round")
    return s


def pectoral(w, h, fill, edge, opacity=0.92, rays=3):
    """A fin hinged at its left middle, trailing back and down."""
    s = Svg(w, h)
    m = h * 0.3
    s.path(f"M2 {f(m - h * 0.16)} C{f(w * 0.5)} {f(m - h * 0.2)} {f(w)} {f(h * 0.45)} {f(w - 3)} {f(h * 0.8)} "
           f"C{f(w * 0.75)} {f(h)} {f(w * 0.35)} {f(h * 0.7)} 2 {f(m + h * 0.16)} Z", fill=fill, fill_opacity=opacity,
           stroke=edge, stroke_width=2.2, stroke_linejoin="round")
    d = "".join(f"M4 {f(m)}L{f(w * (0.55 + 0.12 * k))} {f(h * (0.45 + 0.14 * k))}" for k in range(rays))
    s.path(d, fill="none", stroke=edge, stroke_width=1.2, stroke_opacity=0.45, stroke_linecap="round")
    return s


def flipper(w, h, fill, edge, spots=None):
    """A turtle's flipper: a long paddle hinged at its left end."""
    s = Svg(w, h)
    m = h * 0.25
    s.path(f"M2 {f(m - h * 0.2)} C{f(w * 0.4)} {f(m - h * 0.22)} {f(w * 0.9)} {f(h * 0.5)} {f(w - 2)} {f(h * 0.92)} "
           f"C{f(w * 0.7)} {f(h * 0.95)} {f(w * 0.3)} {f(h * 0.6)} 2 {f(m + h * 0.22)} Z", fill=fill, stroke=edge, stroke_width=2.5,
           stroke_linejoin="round")
    if spots:
        for x, y, r in ((0.35, 0.35, 0.08), (0.6, 0.6, 0.07), (0.78, 0.8, 0.06)):
            s.ellipse(w * x, h * y, w * r, h * r * 0.8, fill=spots)
    return s


def tentacles(w, h, fill, edge, glow):
    """Squid arms trailing to the right from their root at the left middle."""
    s = Svg(w, h)
    m = h / 2
    for k, (dy, length, width) in enumerate(((-0.34, 0.92, 9), (-0.17, 1.0, 10), (0.0, 0.86, 11), (0.17, 1.0, 10), (0.34, 0.9, 9))):
        y1 = m + dy * h
        x1 = w * length - 6
        wave = 10 if k % 2 else -10
        s.path(f"M2 {f(m + dy * h * 0.3)} C{f(w * 0.35)} {f(m + dy * h * 0.5 + wave)} {f(w * 0.65)} {f(y1 - wave)} {f(x1)} {f(y1)}",
               fill="none", stroke=edge, stroke_width=width + 3, stroke_linecap="round")
        s.path(f"M2 {f(m + dy * h * 0.3)} C{f(w * 0.35)} {f(m + dy * h * 0.5 + wave)} {f(w * 0.65)} {f(y1 - wave)} {f(x1)} {f(y1)}",
               fill="none", stroke=fill, stroke_width=width, stroke_linecap="round")
        s.circle(x1, y1, 3.2, fill=glow)
    return s


# --- the species --------------------------------------------------------------------------
#
# Each builder returns (body Svg, tail Svg, fin Svg, tail joint on the body, fin joint on the
# body, fin joint in the fin picture as fractions). Tails always hinge at their left middle.

def clown():
    W, H = 200, 150
    p = Profile(8, 186, 76, 52, 50, peak=0.42, b=0.55, ped=0.34)
    s = Svg(W, H)
    orange = body_fill(s, "#ff7b12", "#ff8c1a", "#ffb04a")
    fin_shape(s, [(70, p.at(70)[0] + 6), (92, 8), (140, 12), (160, p.at(160)[0] + 6)], "#ff8c1a", "#2a1a10")
    fin_shape(s, [(110, p.at(110)[1] - 6), (128, 144), (160, 138), (170, p.at(170)[1] - 6)], "#ff8c1a", "#2a1a10")
    s.path(p.outline(), fill=orange, stroke="#2a1a10", stroke_width=3, stroke_linejoin="round")
    for xa, xb in ((40, 62), (104, 126), (170, 184)):
        s.path(p.band(xa - 4, xb + 4, 1.5), fill="#1f1a1a")
        s.path(p.band(xa, xb, 2.5), fill=WHITE)
    shine(s, p, 20, 150)
    eye(s, 30, 64, 10)
    s.path("M12 86 Q18 90 24 86", fill="none", stroke="#2a1a10", stroke_width=2.4, stroke_linecap="round")
    tail = tail_round(56, 84, "#ff8c1a", "#2a1a10", stripe="#1f1a1a")
    fin = pectoral(44, 40, "#ff9a2e", "#2a1a10")
    return s, tail, fin, (183, 76), (72, 96)


def tuna():
    W, H = 280, 140
    p = Profile(6, 262, 74, 46, 42, peak=0.4, b=0.75, ped=0.12)
    s = Svg(W, H)
    fin_shape(s, [(96, p.at(96)[0] + 4), (120, 10), (150, p.at(150)[0] + 4)], "#1b3a7a", "#0f1f44")
    for i in range(5):  # finlets
        x = 186 + i * 14
        s.polygon([(x, p.at(x)[0] + 2), (x + 6, p.at(x)[0] - 8), (x + 10, p.at(x + 10)[0] + 2)], fill="#ffd43b")
        s.polygon([(x, p.at(x)[1] - 2), (x + 6, p.at(x)[1] + 8), (x + 10, p.at(x + 10)[1] - 2)], fill="#ffd43b")
    fin_shape(s, [(150, p.at(150)[1] - 4), (170, 134), (186, p.at(186)[1] - 4)], "#c0c8d8", "#0f1f44")
    s.path(p.outline(), fill=body_fill(s, "#1c3f8f", "#7f9cc9", "#eef2f8"), stroke="#0f1f44", stroke_width=3, stroke_linejoin="round")
    s.path(p.lower(20, 250, 0.15), fill="#f4f7fb", fill_opacity=0.85)
    d = "".join(f"M{f(x)} {f(p.at(x)[1] - 6)}L{f(x + 8)} {f(p.at(x)[1] - 16)}" for x in range(90, 230, 16))
    s.path(d, fill="none", stroke="#9aa8c0", stroke_width=2, stroke_linecap="round", stroke_opacity=0.6)
    s.path(f"M60 {f(p.cy - 2)} L240 {f(p.cy)}", stroke="#ffd43b", stroke_width=3, stroke_opacity=0.55, fill="none")
    shine(s, p, 20, 200)
    gill(s, p, 54, "#0f1f44")
    eye(s, 30, 66, 8.5)
    tail = tail_fork(70, 120, "#1c3f8f", "#0f1f44", depth=0.7)
    fin = pectoral(56, 34, "#3d5fa8", "#0f1f44")
    return s, tail, fin, (259, 74), (66, 84)


def croaker():
    W, H = 240, 130
    p = Profile(6, 224, 70, 44, 40, peak=0.36, b=0.65, ped=0.16)
    s = Svg(W, H)
    fin_shape(s, [(70, p.at(70)[0] + 4), (90, 12), (130, 14), (190, p.at(190)[0] + 3)], "#f2b705", "#7a5600", rays=5, base=(130, 40))
    fin_shape(s, [(140, p.at(140)[1] - 4), (160, 124), (186, p.at(186)[1] - 3)], "#f2b705", "#7a5600")
    s.path(p.outline(), fill=body_fill(s, "#c98a00", "#f7c51e", "#fff1a6"), stroke="#7a5600", stroke_width=3, stroke_linejoin="round")
    rng = Rng(903)
    for _ in range(40):  # scales
        x = rng.uniform(50, 210)
        y = rng.uniform(30, 110)
        if p.inside(x, y, 8):
            s.path(f"M{f(x)} {f(y)} q5 5 10 0", fill="none", stroke="#a06e00", stroke_width=1.3, stroke_opacity=0.45)
    shine(s, p, 20, 180)
    gill(s, p, 52, "#7a5600")
    eye(s, 28, 62, 9)
    s.path("M8 76 Q16 82 24 78", fill="none", stroke="#7a5600", stroke_width=2.2, stroke_linecap="round")
    tail = tail_point(54, 70, "#f2b705", "#7a5600")
    fin = pectoral(44, 34, "#ffd43b", "#7a5600")
    return s, tail, fin, (221, 70), (62, 84)


def catfish():
    W, H = 280, 130
    p = Profile(10, 262, 72, 36, 40, peak=0.22, b=0.45, ped=0.2, droop=-2)
    s = Svg(W, H)
    # barbels: long whiskers from the mouth
    for dx, dy, c1 in ((-2, -10, -30), (0, 8, 30), (4, 14, 50)):
        s.path(f"M16 {f(80 + dy * 0.2)} Q{f(-4 + dx)} {f(80 + c1)} {f(2 + dx)} {f(80 + dy * 4)}", fill="none", stroke="#3b3226",
               stroke_width=3.5, stroke_linecap="round")
    fin_shape(s, [(84, p.at(84)[0] + 4), (100, 12), (124, p.at(124)[0] + 3)], "#6e6252", "#2e261c")
    fin_shape(s, [(150, p.at(150)[1] - 3), (160, 124), (240, 118), (252, p.at(252)[1] - 3)], "#6e6252", "#2e261c")
    s.path(p.outline(), fill=body_fill(s, "#4f4638", "#8a7d66", "#d9ccb0"), stroke="#2e261c", stroke_width=3, stroke_linejoin="round")
    rng = Rng(904)
    for _ in range(26):
        x = rng.uniform(50, 240)
        y = rng.uniform(40, 80)
        if p.inside(x, y, 10):
            s.circle(x, y, rng.uniform(2.5, 4.5), fill="#3b3226", fill_opacity=0.5)
    shine(s, p, 30, 220)
    eye(s, 36, 62, 6.5)
    s.path("M12 84 Q28 92 44 86", fill="none", stroke="#2e261c", stroke_width=2.8, stroke_linecap="round")
    tail = tail_round(56, 70, "#6e6252", "#2e261c")
    fin = pectoral(48, 32, "#7d705e", "#2e261c")
    return s, tail, fin, (259, 72), (70, 90)


def lantern():
    W, H = 230, 170
    p = Profile(14, 200, 100, 50, 46, peak=0.3, b=0.5, ped=0.22)
    s = Svg(W, H)
    # the lure on its stalk, glowing
    s.path("M60 56 C52 18 24 10 12 26", fill="none", stroke="#1b2440", stroke_width=4, stroke_linecap="round")
    s.circle(12, 28, 18, fill=s.radial([(0, "#fff9c4", 0.95), (0.45, "#ffe066", 0.5), (1, "#ffe066", 0)]))
    s.circle(12, 28, 7, fill="#fffbe0", stroke="#f0c419", stroke_width=2)
    fin_shape(s, [(110, p.at(110)[0] + 4), (130, 44), (160, p.at(160)[0] + 4)], "#2e3b6b", "#0d1330")
    s.path(p.outline(), fill=body_fill(s, "#1d2650", "#33407a", "#5a6aa8"), stroke="#0d1330", stroke_width=3, stroke_linejoin="round")
    # glowing photophores along the belly
    for i in range(7):
        x = 60 + i * 18
        y = p.at(x)[1] - 9
        s.circle(x, y, 6, fill=s.radial([(0, "#b2f7ff", 0.9), (1, "#66d9e8", 0)]))
        s.circle(x, y, 2.4, fill="#e3fdff")
    # a wide mouth with small teeth
    s.path("M16 104 Q40 124 70 108", fill="#0d1330", stroke="#0d1330", stroke_width=3, stroke_linecap="round")
    s.path("M24 108 l3 6 l3 -5 l3 6 l3 -5 l3 6 l3 -5 l3 6 l3 -6", fill="none", stroke=WHITE, stroke_width=1.6, stroke_linejoin="round")
    shine(s, p, 30, 170)
    eye(s, 44, 84, 11, iris="#0b5566")
    tail = tail_round(54, 76, "#2e3b6b", "#0d1330")
    fin = pectoral(44, 36, "#3f4f8a", "#0d1330")
    return s, tail, fin, (197, 100), (84, 112)


def swordfish():
    W, H = 360, 170
    p = Profile(70, 340, 104, 40, 36, peak=0.3, b=0.7, ped=0.12)
    s = Svg(W, H)
    s.path(f"M2 {f(p.cy - 2)} L{f(p.x0 + 18)} {f(p.cy - 12)} L{f(p.x0 + 18)} {f(p.cy + 6)} Z", fill="#5b6b86", stroke="#1f2a44",
           stroke_width=2.5, stroke_linejoin="round")
    fin_shape(s, [(112, p.at(112)[0] + 4), (122, 6), (150, 24), (190, p.at(190)[0] + 3)], "#3b3f8f", "#1a1d4a")
    fin_shape(s, [(250, p.at(250)[1] - 3), (266, 160), (282, p.at(282)[1] - 3)], "#3b3f8f", "#1a1d4a")
    s.path(p.outline(), fill=body_fill(s, "#2f3a8a", "#6d7fc4", "#e6ebf7"), stroke="#1a1d4a", stroke_width=3, stroke_linejoin="round")
    s.path(p.lower(90, 330, 0.2), fill="#eef1fa", fill_opacity=0.8)
    shine(s, p, 90, 300)
    gill(s, p, 122, "#1a1d4a")
    eye(s, 98, 96, 8)
    tail = tail_fork(80, 140, "#2f3a8a", "#1a1d4a", depth=0.85)
    fin = pectoral(64, 36, "#4a56a8", "#1a1d4a")
    return s, tail, fin, (337, 104), (132, 116)


def angel():
    W, H = 190, 250
    p = Profile(6, 150, 125, 70, 70, peak=0.45, b=0.45, ped=0.3)
    s = Svg(W, H)
    # tall trailing fins above and below
    fin_shape(s, [(46, p.at(46)[0] + 6), (130, 6), (160, 10), (150, p.at(150)[0] + 6)], "#f6e7b0", "#5a4a1a", opacity=0.95)
    fin_shape(s, [(46, p.at(46)[1] - 6), (130, 244), (160, 240), (150, p.at(150)[1] - 6)], "#f6e7b0", "#5a4a1a", opacity=0.95)
    s.path(p.outline(), fill=body_fill(s, "#f5d76e", "#fff3c4", "#f5e08e"), stroke="#5a4a1a", stroke_width=3, stroke_linejoin="round")
    for xa, xb in ((30, 40), (74, 86), (118, 130)):
        s.path(p.band(xa, xb, 1.5), fill="#2b2b2b", fill_opacity=0.9)
    for x0, top in ((74, True), (118, True), (74, False), (118, False)):  # the stripes run on into the fins
        y0 = p.at(x0 + 6)[0 if top else 1]
        y1 = 40 if top else 210
        s.path(f"M{f(x0 + 6)} {f(y0)} L{f(x0 + 30)} {f(y1)}", stroke="#2b2b2b", stroke_width=8, stroke_linecap="round", fill="none",
               stroke_opacity=0.8)
    shine(s, p, 14, 120)
    eye(s, 22, 112, 9, iris="#7a1010")
    tail = tail_fork(60, 96, "#f6e7b0", "#5a4a1a", depth=0.35)
    fin = pectoral(38, 34, "#fff3c4", "#5a4a1a", opacity=0.8)
    return s, tail, fin, (148, 125), (50, 138)


def puffer():
    W, H = 190, 170
    p = Profile(10, 172, 86, 70, 72, peak=0.45, b=0.42, ped=0.2)
    s = Svg(W, H)
    # spines all round
    d = []
    for i in range(26):
        x = p.x0 + 14 + i * (p.x1 - p.x0 - 30) / 25
        t, b = p.at(x)
        d.append(f"M{f(x - 4)} {f(t + 3)}L{f(x)} {f(t - 10)}L{f(x + 4)} {f(t + 3)}Z")
        d.append(f"M{f(x - 4)} {f(b - 3)}L{f(x)} {f(b + 10)}L{f(x + 4)} {f(b - 3)}Z")
    s.path("".join(d), fill="#e8d9a8", stroke="#6b5320", stroke_width=1.5, stroke_linejoin="round")
    s.path(p.outline(), fill=body_fill(s, "#c9a24a", "#f2dc8c", "#fffbe8"), stroke="#6b5320", stroke_width=3, stroke_linejoin="round")
    s.path(p.lower(20, 160, 0.2), fill="#fffdf2", fill_opacity=0.85)
    rng = Rng(908)
    for _ in range(30):
        x = rng.uniform(40, 160)
        y = rng.uniform(25, 80)
        if p.inside(x, y, 10):
            s.circle(x, y, rng.uniform(3, 6), fill="#6b5320", fill_opacity=0.55)
    shine(s, p, 20, 140)
    eye(s, 40, 72, 13)
    s.path("M12 94 Q18 100 26 94", fill="#c24a3a", stroke="#6b5320", stroke_width=2.4, stroke_linecap="round")
    tail = tail_round(42, 56, "#d9b65c", "#6b5320")
    fin = pectoral(40, 36, "#f2dc8c", "#6b5320", opacity=0.85)
    return s, tail, fin, (168, 86), (80, 98)


def gurnard():
    W, H = 240, 140
    p = Profile(10, 222, 70, 48, 36, peak=0.2, b=0.35, ped=0.18)
    s = Svg(W, H)
    # bony square head and spiny dorsal fin
    fin_shape(s, [(60, p.at(60)[0] + 4), (70, 6), (84, 14), (98, 4), (112, 18), (120, p.at(120)[0] + 4)], "#d9482b", "#5a160c")
    fin_shape(s, [(130, p.at(130)[0] + 3), (150, 26), (200, 34), (210, p.at(210)[0] + 3)], "#e8684a", "#5a160c")
    s.path(p.outline(), fill=body_fill(s, "#b8321c", "#e8684a", "#ffd9c4"), stroke="#5a160c", stroke_width=3, stroke_linejoin="round")
    s.path(f"M{f(p.x0 + 2)} {f(p.cy - 20)} L{f(p.x0 + 2)} {f(p.cy + 20)} L60 {f(p.cy + 26)} L60 {f(p.cy - 36)} Z", fill="#a02a16",
           fill_opacity=0.45)
    for x in range(80, 210, 18):  # the lateral line of plates
        y = p.cy - 4
        s.path(f"M{x} {f(y)} l8 -3 l8 3", fill="none", stroke="#5a160c", stroke_width=1.6, stroke_opacity=0.5)
    shine(s, p, 20, 190)
    eye(s, 36, 52, 9)
    # three feeler rays under the chin it walks on
    s.path("M30 96 q-6 18 -16 26 M38 98 q-2 18 -8 30 M46 98 q2 16 0 30", fill="none", stroke="#b8321c", stroke_width=3,
           stroke_linecap="round")
    tail = tail_fork(54, 80, "#d9482b", "#5a160c", depth=0.25)
    # its great wing fins, blue-edged
    fin = Svg(96, 70)
    fin.path("M2 14 C40 0 84 12 94 40 C86 62 52 70 2 30 Z", fill=fin.linear([(0, "#ff8a5c"), (0.7, "#e8684a"), (1, "#2f7fd6")]),
             stroke="#5a160c", stroke_width=2.2, stroke_linejoin="round")
    fin.path("M4 22 L90 36 M4 22 L80 52 M4 22 L70 16", fill="none", stroke="#5a160c", stroke_width=1.2, stroke_opacity=0.45)
    for x, y in ((60, 30), (70, 42), (48, 40)):
        fin.circle(x, y, 3, fill="#4dabf7")
    return s, tail, fin, (219, 70), (70, 82)


def squid():
    W, H = 200, 120
    # the mantle leads: a long cone with its point at the left, head and eyes at the right
    s = Svg(W, H)
    body = s.linear([(0, "#7b2ff7"), (0.5, "#b197fc"), (1, "#e5dbff")])
    s.path("M6 60 C40 22 120 24 170 34 C192 38 198 50 198 60 C198 70 192 82 170 86 C120 96 40 98 6 60 Z", fill=body,
           stroke="#3b1a7a", stroke_width=3, stroke_linejoin="round")
    s.path("M6 60 L30 30 L52 44 Z M6 60 L30 90 L52 76 Z", fill="#9775fa", stroke="#3b1a7a", stroke_width=2.2, stroke_linejoin="round")
    # electric stripes
    s.path("M60 40 L72 52 L64 58 L80 72 M100 36 L110 50 L102 56 L118 74 M140 38 L148 52 L142 58 L156 76", fill="none",
           stroke="#66d9e8", stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")
    s.path("M60 40 L72 52 L64 58 L80 72 M100 36 L110 50 L102 56 L118 74 M140 38 L148 52 L142 58 L156 76", fill="none",
           stroke="#e3fdff", stroke_width=1.2, stroke_linecap="round", stroke_linejoin="round")
    s.path("M30 46 C80 34 140 36 180 42", fill="none", stroke=WHITE, stroke_width=6, stroke_opacity=0.2, stroke_linecap="round")
    eye(s, 172, 52, 9, iris="#0b5566")
    tail = tentacles(110, 70, "#c0a8ff", "#3b1a7a", "#66d9e8")
    fin = Svg(40, 44)  # a side fin near the mantle's point
    fin.path("M2 10 C20 0 38 10 38 24 C30 40 12 42 2 30 Z", fill="#9775fa", fill_opacity=0.9, stroke="#3b1a7a", stroke_width=2,
             stroke_linejoin="round")
    return s, tail, fin, (194, 60), (46, 64)


def lionfish():
    W, H = 250, 220
    p = Profile(10, 200, 112, 46, 40, peak=0.38, b=0.55, ped=0.2)
    s = Svg(W, H)
    # the crown of venomous spines with membranes
    for i in range(9):
        x = 60 + i * 14
        tip = (x + 12 + i * 2, 8 + abs(i - 3) * 6)
        base = p.at(x)[0] + 4
        s.path(f"M{f(x - 5)} {f(base)} L{f(tip[0])} {f(tip[1])} L{f(x + 6)} {f(base)} Z", fill="#ffe3e3", fill_opacity=0.7)
        s.path(f"M{f(x)} {f(base)} L{f(tip[0])} {f(tip[1])}", stroke="#c92a2a", stroke_width=3, stroke_linecap="round", fill="none")
    fin_shape(s, [(140, p.at(140)[1] - 3), (156, 206), (186, p.at(186)[1] - 3)], "#ffc9c9", "#7a1010", opacity=0.85)
    s.path(p.outline(), fill=body_fill(s, "#c92a2a", "#ff8787", "#fff0f0"), stroke="#7a1010", stroke_width=3, stroke_linejoin="round")
    for k in range(8):  # zebra stripes
        xa = 30 + k * 21
        s.path(p.band(xa, xa + 8, 1.5), fill="#8a1414", fill_opacity=0.85)
    shine(s, p, 20, 170)
    eye(s, 30, 100, 9, iris="#5c0f0f")
    s.path("M14 128 q-8 10 -6 20 M22 130 q-4 10 0 18", fill="none", stroke="#c92a2a", stroke_width=2.5, stroke_linecap="round")
    tail = tail_round(50, 70, "#ffc9c9", "#7a1010", stripe="#c92a2a")
    # the long fan of the pectoral fin, striped
    fin = Svg(120, 110)
    fin.path("M2 10 C50 0 110 30 118 80 C100 108 60 110 2 24 Z", fill="#ffe3e3", fill_opacity=0.75, stroke="#7a1010", stroke_width=2,
             stroke_linejoin="round")
    d = "".join(f"M4 16 L{f(118 - k * 14)} {f(60 + k * 12)}" for k in range(5))
    fin.path(d, fill="none", stroke="#c92a2a", stroke_width=3, stroke_linecap="round", stroke_dasharray=None)
    return s, tail, fin, (197, 112), (66, 124)


def turtle():
    W, H = 300, 170
    s = Svg(W, H)
    # head and neck
    s.path("M6 88 C6 66 26 58 44 62 C70 66 92 74 100 86 C92 100 70 108 44 108 C24 110 6 104 6 88 Z",
           fill=s.linear([(0, "#7bc96f"), (1, "#4f9a45")]), stroke="#234d1e", stroke_width=3, stroke_linejoin="round")
    for x, y, r in ((36, 96, 5), (56, 84, 4), (70, 98, 4)):
        s.circle(x, y, r, fill="#3d7a35", fill_opacity=0.6)
    eye(s, 26, 80, 7.5)
    s.path("M8 96 Q16 100 24 96", fill="none", stroke="#234d1e", stroke_width=2.2, stroke_linecap="round")
    # the shell: a dome with plates
    shell = s.linear([(0, "#8d6e3f"), (0.6, "#5e4522"), (1, "#3f2d15")])
    s.path("M76 104 C80 40 150 14 210 22 C262 30 292 66 290 104 C250 116 120 118 76 104 Z", fill=shell, stroke="#2b1d0c",
           stroke_width=3.5, stroke_linejoin="round")
    s.path("M80 104 C120 122 250 122 290 104 C262 130 110 132 80 104 Z", fill="#d9c98a", stroke="#2b1d0c", stroke_width=2.5)
    for cx, cy, rx, ry in ((130, 70, 26, 22), (186, 56, 28, 24), (240, 72, 24, 22), (160, 98, 22, 10), (216, 98, 22, 10)):
        s.ellipse(cx, cy, rx, ry, fill="#a8854d", fill_opacity=0.55, stroke="#2b1d0c", stroke_width=2)
    s.path("M100 60 C140 30 200 24 250 40", fill="none", stroke=WHITE, stroke_width=7, stroke_opacity=0.18, stroke_linecap="round")
    tail = flipper(60, 50, "#6fbf63", "#234d1e", spots="#3d7a35")  # the hind flipper
    fin = flipper(110, 80, "#6fbf63", "#234d1e", spots="#3d7a35")  # the front flipper that rows
    return s, tail, fin, (268, 112), (120, 110)


def shark():
    W, H = 400, 180
    p = Profile(6, 370, 104, 46, 40, peak=0.32, b=0.6, ped=0.12, droop=2)
    s = Svg(W, H)
    fin_shape(s, [(130, p.at(130)[0] + 4), (172, 6), (196, 16), (214, p.at(214)[0] + 4)], "#6b7a8c", "#263140")
    fin_shape(s, [(300, p.at(300)[0] + 3), (314, 52), (326, p.at(326)[0] + 3)], "#6b7a8c", "#263140")
    fin_shape(s, [(276, p.at(276)[1] - 3), (290, 168), (306, p.at(306)[1] - 3)], "#6b7a8c", "#263140")
    s.path(p.outline(), fill=body_fill(s, "#55667a", "#8797a8", "#e9eef2"), stroke="#263140", stroke_width=3, stroke_linejoin="round")
    s.path(p.lower(20, 330, 0.05), fill="#f3f6f8", fill_opacity=0.92)
    for k in range(4):  # gill slits
        x = 92 + k * 10
        s.path(f"M{x} {f(p.cy - 18)} Q{x + 5} {f(p.cy)} {x} {f(p.cy + 16)}", fill="none", stroke="#263140", stroke_width=2.4,
               stroke_linecap="round", stroke_opacity=0.7)
    shine(s, p, 30, 300)
    eye(s, 46, 92, 6.5)
    s.path("M22 118 Q44 130 70 120", fill="none", stroke="#263140", stroke_width=2.6, stroke_linecap="round")
    s.path("M30 121 l3 5 l3 -4 l3 5 l3 -4 l3 5 l3 -4 l3 5", fill="none", stroke=WHITE, stroke_width=1.6)
    tail = tail_shark(90, 150, "#6b7a8c", "#263140")
    fin = pectoral(80, 56, "#6b7a8c", "#263140", opacity=1.0, rays=0)
    return s, tail, fin, (366, 100), (136, 126)


# Order is the species level; the name is the template's class name.
SPECIES = [
    ("ClownFish", clown), ("Tunas", tuna), ("SmallYellowCroaker", croaker), ("Catfish", catfish),
    ("LanternFish", lantern), ("SwordFish", swordfish), ("AngelFish", angel), ("Puffer", puffer),
    ("SquareFish", gurnard), ("ElectricSquid", squid), ("LionFish", lionfish), ("Turtle", turtle), ("Shark", shark),
]

# Joint of the pectoral fin in its own picture (fractions, y down): its left end, a third down.
FIN_PIVOT = (0.03, 0.3)
TAIL_PIVOT = (0.0, 0.5)


def _inner(svg):
    """The drawing of an Svg without its document wrapper, plus its defs."""
    return "".join(svg.defs), "".join(svg.body)


def compose(body, tail, fin, tail_at, fin_at, fin_pivot, tint=None):
    """The whole fish at rest in one picture (tail behind the body, fin on top), cut to the
    box around all three parts."""
    placed = []
    for part, at, pivot in ((tail, tail_at, TAIL_PIVOT), (body, (0, 0), (0, 0)), (fin, fin_at, fin_pivot)):
        placed.append((part, at[0] - pivot[0] * part.w, at[1] - pivot[1] * part.h))
    x0 = min(x for _, x, _ in placed)
    y0 = min(y for _, _, y in placed)
    x1 = max(x + p.w for p, x, _ in placed)
    y1 = max(y + p.h for p, _, y in placed)
    s = Svg(round(x1 - x0), round(y1 - y0))
    for i, (part, x, y) in enumerate(placed):
        defs, drawing = _inner(part)
        # ids are unique per picture only: prefix them per part
        s.defs.append(defs.replace('id="', f'id="p{i}'))
        drawing = drawing.replace("url(#", f"url(#p{i}")
        s.body.append(f'<g transform="translate({f(x - x0)} {f(y - y0)})">{drawing}</g>')
    if tint:  # the locked look: every fill and stroke painted in one dark colour
        text = "".join(s.body)
        text = re.sub(r'(fill|stroke)="(#[0-9a-fA-F]{6}|url\(#[^)]*\))"', lambda m: f'{m.group(1)}="{tint}"', text)
        s.body = [text]
    return s


def fish_sprites():
    """Yields (class name, parts dict, geometry) for every species."""
    for name, build in SPECIES:
        body, tail, fin, tail_at, fin_at = build()
        geometry = {
            "body": [body.w, body.h],
            "tail": {"size": [tail.w, tail.h], "pivot": list(TAIL_PIVOT), "at": list(tail_at)},
            "fin": {"size": [fin.w, fin.h], "pivot": list(FIN_PIVOT), "at": list(fin_at)},
        }
        yield name, (body, tail, fin, tail_at, fin_at), geometry


# --- the aquarium's markers, bubbles and panels ------------------------------------------

def reward_marker():
    """Over a fish whose reward is ready: a coin in a glowing drop."""
    s = Svg(72, 84)
    s.circle(36, 36, 34, fill=s.radial([(0, "#fff3bf", 0.9), (0.6, "#ffd43b", 0.35), (1, "#ffd43b", 0)]))
    s.path("M36 82 L26 62 H46 Z", fill="#f59f00", stroke="#a86f0c", stroke_width=2, stroke_linejoin="round")
    s.circle(36, 36, 24, fill=s.linear([(0, "#ffe57f"), (1, "#e0a21a")]), stroke="#a86f0c", stroke_width=3)
    s.circle(36, 36, 16, fill="none", stroke="#fff3b0", stroke_width=2, stroke_opacity=0.8)
    s.path("M36 25 L39 33 L47 33 L41 38 L43 46 L36 41 L29 46 L31 38 L25 33 L33 33 Z", fill="#c98a12")
    s.path("M20 26 C24 18 30 15 38 14", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7)
    return str(s)


def info_bubble():
    """The fish's information panel: a cream speech bubble pointing down at the fish."""
    s = Svg(240, 150)
    s.path(rrect_path(4, 6, 232, 118, 26) + "M108 122 L120 146 L132 122 Z", fill="#000000", fill_opacity=0.18)
    s.path(rrect_path(4, 2, 232, 118, 26), fill=s.linear([(0, "#fffdf6"), (1, "#f3ead2")]), stroke="#1d3d7a", stroke_width=4)
    s.path("M106 118 L120 142 L134 118 Z", fill="#f3ead2", stroke="#1d3d7a", stroke_width=4, stroke_linejoin="round")
    s.rect(108, 112, 24, 8, fill="#f3ead2")
    s.path(rrect_path(16, 10, 208, 30, 14), fill=WHITE, fill_opacity=0.5)
    return str(s)


def bar_frame():
    s = Svg(200, 28)
    s.path(rrect_path(1.5, 1.5, 197, 25, 12.5), fill="#24324f", stroke="#1d3d7a", stroke_width=3)
    return str(s)


def bar_fill():
    s = Svg(200, 28)
    s.path(rrect_path(4, 4, 192, 20, 10), fill=s.linear([(0, "#8ce99a"), (1, "#2f9e44")]))
    s.path(rrect_path(10, 6, 180, 6, 3), fill=WHITE, fill_opacity=0.4)
    return str(s)


def small_pill(top, bottom, edge, icon):
    s = Svg(100, 56)
    s.path(rrect_path(2, 6, 96, 48, 22), fill=lerp_color(edge, "#000000", 0.25))
    s.path(rrect_path(2, 2, 96, 48, 22), fill=s.linear([(0, top), (1, bottom)]), stroke=edge, stroke_width=2.5)
    s.path(rrect_path(12, 6, 76, 16, 8), fill=WHITE, fill_opacity=0.28)
    icon(s)
    return str(s)


def _coin(s, cx, cy, r):
    s.circle(cx, cy, r, fill=s.linear([(0, "#ffe57f"), (1, "#e0a21a")]), stroke="#a86f0c", stroke_width=2)
    s.circle(cx, cy, r * 0.62, fill="none", stroke="#fff3b0", stroke_width=1.6, stroke_opacity=0.8)


def icon_collect(s):
    # a coin dropping into an open hand-like tray: collect
    _coin(s, 50, 22, 13)
    s.path("M30 34 Q50 48 70 34", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round")


def icon_sale(s):
    # a price tag with a coin: sell
    s.path("M26 14 H56 L72 28 L56 42 H26 Z", fill=WHITE, stroke="#b9570a", stroke_width=2, stroke_linejoin="round")
    s.circle(58, 28, 3.5, fill="#b9570a")
    _coin(s, 38, 28, 9)


def rare_bubble():
    """The rare bonus: a pearl inside a soap bubble drifting down the screen."""
    s = Svg(120, 120)
    s.circle(60, 60, 56, fill=s.radial([(0, "#e7f5ff", 0.05), (0.75, "#a5d8ff", 0.25), (1, "#74c0fc", 0.6)]),
             stroke="#d0ebff", stroke_width=3)
    s.path("M26 40 C32 26 46 18 60 18", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_opacity=0.75)
    s.circle(86, 84, 5, fill=WHITE, fill_opacity=0.6)
    pearl(s, 60, 64, 24)
    return str(s)


def pearl(s, cx, cy, r):
    s.circle(cx, cy, r, fill=s.radial([(0, "#ffffff"), (0.55, "#f8f0fc"), (1, "#d0bfff")], cx=0.38, cy=0.35, r=0.7),
             stroke="#9775fa", stroke_width=2)
    s.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill=WHITE)
    for k in range(4):
        a = math.radians(45 + k * 90)
        s.polygon(star_points(cx + r * 1.25 * math.cos(a), cy + r * 1.25 * math.sin(a), r * 0.32, r * 0.1, 4), fill="#ffd43b")


def rare_icon():
    s = Svg(64, 64)
    pearl(s, 32, 32, 18)
    return str(s)


def shop_item(locked):
    """A shop entry in the drawer: a glass card, blue when buyable, grey with a lock when not."""
    s = Svg(160, 200)
    top, bottom, rim = ("#74c0fc", "#1c7ed6", "#ffffff") if not locked else ("#adb5bd", "#5c6670", "#ced4da")
    s.path(rrect_path(4, 8, 152, 188, 22), fill="#000000", fill_opacity=0.22)
    s.path(rrect_path(4, 4, 152, 188, 22), fill=s.linear([(0, top), (1, bottom)]), stroke=rim, stroke_width=4)
    # a water window for the fish, with a sandy floor
    s.path(rrect_path(16, 16, 128, 112, 16), fill=s.linear([(0, "#d0f0ff" if not locked else "#e9ecef"), (1, "#74c0fc" if not locked else "#adb5bd")]))
    s.path("M16 114 Q80 100 144 114 V112 C144 122 138 128 130 128 H30 C22 128 16 122 16 112 Z", fill="#f3d9a4" if not locked else "#ced4da")
    for x in (34, 120):
        s.circle(x, 40 + (x % 7) * 4, 4, fill=WHITE, fill_opacity=0.5)
    # the price band
    s.path(rrect_path(18, 140, 124, 40, 20), fill="#0b3d91" if not locked else "#495057", fill_opacity=0.55)
    if locked:
        s.group(transform="translate(56 44) scale(1)")
        s.path("M16 22 V14 C16 2 32 2 32 14 V22", fill="none", stroke="#f1f3f5", stroke_width=6)
        s.path(rrect_path(8, 20, 32, 26, 6), fill=s.linear([(0, "#ffd866"), (1, "#e09b1a")]), stroke="#9c6b12", stroke_width=2)
        s.circle(24, 31, 3.6, fill="#6b4a0c")
        s.end()
    else:
        _coin(s, 38, 160, 12)
    s.path(rrect_path(14, 8, 132, 30, 14), fill=WHITE, fill_opacity=0.2)
    return str(s)


def tool_box():
    """The upgrade button's toolbox: red metal box with a wrench."""
    s = Svg(120, 110)
    s.path(rrect_path(8, 38, 104, 66, 10), fill="#000000", fill_opacity=0.22, transform="translate(0 4)")
    s.path("M38 40 V26 C38 18 82 18 82 26 V40", fill="none", stroke="#495057", stroke_width=8, stroke_linecap="round")
    s.path(rrect_path(8, 36, 104, 66, 10), fill=s.linear([(0, "#ff6b6b"), (1, "#c92a2a")]), stroke="#7a1010", stroke_width=3)
    s.rect(8, 56, 104, 10, fill="#7a1010", fill_opacity=0.5)
    s.rect(50, 52, 20, 18, rx=3, fill="#ffd43b", stroke="#a86f0c", stroke_width=2)
    s.path(rrect_path(16, 40, 88, 12, 6), fill=WHITE, fill_opacity=0.3)
    # a wrench leaning on it
    s.group(transform="rotate(-35 92 34)")
    s.rect(86, 20, 12, 56, rx=6, fill="#ced4da", stroke="#495057", stroke_width=2)
    s.path("M80 12 C80 2 104 2 104 12 L98 20 H86 Z", fill="#ced4da", stroke="#495057", stroke_width=2, stroke_linejoin="round")
    s.rect(88, 4, 8, 10, fill="#495057")
    s.end()
    return str(s)


def upgrade_icon(kind):
    s = Svg(96, 96)
    s.circle(48, 48, 44, fill=s.linear([(0, "#4dabf7"), (1, "#1864ab")]), stroke=WHITE, stroke_width=3)
    if kind == "rare":
        pearl(s, 48, 50, 20)
    elif kind == "time":
        s.circle(48, 50, 24, fill=WHITE, stroke="#0b3d91", stroke_width=3)
        s.path("M48 34 V50 L60 58", fill="none", stroke="#0b3d91", stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
        s.path("M24 28 L34 18 M72 28 L62 18", stroke=WHITE, stroke_width=5, stroke_linecap="round")
    else:  # a small tank with a fish and an up arrow
        s.path(rrect_path(20, 30, 56, 44, 8), fill="#d0ebff", stroke=WHITE, stroke_width=3)
        s.path("M20 44 H76", stroke="#74c0fc", stroke_width=3)
        s.path("M30 58 C36 50 48 50 54 58 L62 52 L60 58 L62 64 L54 58 C48 66 36 66 30 58 Z", fill="#ff922b")
        s.path("M72 22 L80 12 L88 22 M80 12 V34", fill="none", stroke="#8ce99a", stroke_width=5, stroke_linecap="round",
               stroke_linejoin="round")
    return str(s)


def guide_page(n):
    """The four guide pages: pictures only; the game writes the words under them."""
    s = Svg(480, 320)
    s.path(rrect_path(4, 4, 472, 312, 24), fill=s.linear([(0, "#a5d8ff"), (1, "#1c7ed6")]), stroke=WHITE, stroke_width=4)
    s.path("M4 260 Q120 236 240 256 T476 250 V292 C476 306 466 316 452 316 H28 C14 316 4 306 4 292 Z", fill="#f3d9a4")
    for x in (40, 80, 420):
        s.path(f"M{x} 300 C{x - 10} 270 {x + 14} 250 {x} 210", fill="none", stroke="#2f9e44", stroke_width=8, stroke_linecap="round")
    body, tail, fin, tail_at, fin_at = clown()
    fish = compose(body, tail, fin, tail_at, fin_at, FIN_PIVOT)
    d, drawing = _inner(fish)

    def put(x, y, scale, flip=False):
        k = -scale if flip else scale
        s.defs.append(d.replace('id="', f'id="q{len(s.defs)}'))
        s.add(f'<g transform="translate({f(x)} {f(y)}) scale({f(k)} {f(scale)})">'
              + drawing.replace("url(#", f"url(#q{len(s.defs) - 1}") + "</g>")

    if n == 1:  # buy: a shop card, coins, an arrow, the fish in the tank
        s.path(rrect_path(40, 60, 130, 160, 18), fill="#1c7ed6", stroke=WHITE, stroke_width=4)
        s.path(rrect_path(52, 72, 106, 96, 12), fill="#d0f0ff")
        put(70, 92, 0.36)
        _coin(s, 80, 196, 13)
        _coin(s, 110, 196, 13)
        s.path("M200 140 H270 M250 118 L274 140 L250 162", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round",
               stroke_linejoin="round")
        put(300, 96, 0.7)
    elif n == 2:  # produce: the fish, a clock and a coin over it
        put(150, 120, 0.75)
        s.circle(340, 110, 44, fill=WHITE, stroke="#0b3d91", stroke_width=5)
        s.path("M340 80 V110 L362 124", fill="none", stroke="#0b3d91", stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
        _coin(s, 226, 80, 20)
        s.path("M226 52 V36 M212 58 L202 46 M240 58 L250 46", stroke="#ffd43b", stroke_width=5, stroke_linecap="round")
    elif n == 3:  # collect: a tap on the fish, its bubble, coins flying to the total
        put(120, 150, 0.7)
        s.path(rrect_path(220, 40, 200, 100, 22), fill="#fffdf6", stroke="#1d3d7a", stroke_width=4)
        s.path(rrect_path(240, 66, 160, 20, 10), fill="#24324f")
        s.path(rrect_path(243, 69, 154, 14, 7), fill="#2f9e44")
        s.path(rrect_path(270, 96, 100, 32, 16), fill="#2b9a47", stroke="#1e7a36", stroke_width=2)
        _coin(s, 320, 112, 10)
        # a finger tapping
        s.path("M180 250 C176 222 178 200 186 196 C194 192 198 204 198 214 L200 186 C200 176 214 176 214 188 V206 C222 200 232 206 230 218 "
               "C240 214 246 224 242 236 C238 256 228 270 210 274 C196 276 184 268 180 250 Z", fill="#ffe0bd", stroke="#8c5a2b",
               stroke_width=3, stroke_linejoin="round")
        s.circle(186, 188, 16, fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.8)
    else:  # upgrade: the toolbox and the three upgrades
        tb = tool_box()
        inner = tb.split(">", 1)[1].rsplit("</svg>", 1)[0]
        inner = inner.replace('id="', 'id="t').replace("url(#", "url(#t")
        s.add(f'<g transform="translate(40 90) scale(1.3)">{inner}</g>')
        for i, kind in enumerate(("rare", "time", "tank")):
            icon = upgrade_icon(kind).split(">", 1)[1].rsplit("</svg>", 1)[0]
            icon = icon.replace('id="', f'id="u{i}').replace("url(#", f"url(#u{i}")
            s.add(f'<g transform="translate({220 + i * 84} {70 + (i % 2) * 40}) scale(0.8)">{icon}</g>')
    s.path(rrect_path(16, 12, 448, 40, 20), fill=WHITE, fill_opacity=0.18)
    return str(s)


def tank_glass():
    """The tank laid over the aquarium screen: glass edges and a rim, clear in the middle."""
    W, H = 720, 1280
    s = Svg(W, H)
    for x0, sign in ((0, 1), (W, -1)):
        s.rect(min(x0, x0 + sign * 26), 0, 26, H, fill=s.linear([(0, WHITE, 0.28 if sign > 0 else 0.0), (1, WHITE, 0.0 if sign > 0 else 0.28)],
                                                                    x2=1, y2=0))
        s.rect(min(x0 + sign * 34, x0 + sign * 40), 0, 6, H, fill=WHITE, fill_opacity=0.12)
    s.rect(0, 0, W, 18, fill=s.linear([(0, "#1d3d7a", 0.9), (1, "#1d3d7a", 0.0)]))
    s.path(f"M0 30 Q{W / 4} 18 {W / 2} 30 T{W} 30", fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.35)
    # gravel along the front of the floor
    rng = Rng(977)
    for _ in range(90):
        x = rng.uniform(0, W)
        y = rng.uniform(H - 46, H)
        c = lerp_color("#c9a873", "#8c6b3a", rng.uniform(0, 1))
        s.ellipse(x, y, rng.uniform(6, 14), rng.uniform(4, 8), fill=c)
    s.rect(0, H - 8, W, 8, fill="#1d3d7a", fill_opacity=0.8)
    return str(s)


# --- the aquarium screen's own buttons: round navy plates like the table's -------------------

def _plate(s, top="#3f6fc4", bottom="#1d3d7a"):
    s.circle(60, 63, 55, fill="#000000", fill_opacity=0.25)
    s.circle(60, 59, 55, fill=s.linear([(0, top), (1, bottom)]), stroke=WHITE, stroke_width=3, stroke_opacity=0.9)
    s.path("M18 50 C22 26 42 12 60 12 C78 12 98 26 102 50 C88 40 32 40 18 50 Z", fill=WHITE, fill_opacity=0.16)


def _embed(s, svg_text, x, y, scale, prefix):
    inner = svg_text.split(">", 1)[1].rsplit("</svg>", 1)[0]
    inner = inner.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")
    s.add(f'<g transform="translate({f(x)} {f(y)}) scale({f(scale)})">{inner}</g>')


def btn_shop():
    s = Svg(120, 120)
    _plate(s)
    # a shopping bag with a fish on it
    s.path("M36 46 H84 L90 96 H30 Z", fill=WHITE, stroke="#0b3d91", stroke_width=2.5, stroke_linejoin="round")
    s.path("M46 50 V40 C46 26 74 26 74 40 V50", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round")
    s.path("M42 72 C48 62 64 62 70 72 L80 64 L78 72 L80 80 L70 72 C64 82 48 82 42 72 Z", fill="#ff922b", stroke="#b9570a",
           stroke_width=1.5)
    s.circle(50, 70, 2.2, fill="#1d2b4a")
    return str(s)


def btn_toolbox():
    s = Svg(120, 120)
    _plate(s, "#ff8787", "#c92a2a")
    _embed(s, tool_box(), 18, 20, 0.7, "tb")
    return str(s)


def btn_collect_all():
    s = Svg(120, 120)
    _plate(s, "#69db7c", "#2b9a47")
    for x, y, r in ((44, 70, 16), (76, 70, 16), (60, 46, 18)):
        _coin(s, x, y, r)
    s.path("M30 90 Q60 106 90 90", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round")
    return str(s)


def btn_guide():
    s = Svg(120, 120)
    _plate(s)
    s.path("M44 46 C44 30 76 28 76 46 C76 58 60 58 60 72", fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round",
           stroke_linejoin="round")
    s.circle(60, 90, 6.5, fill=WHITE)
    return str(s)


def btn_video_coins():
    s = Svg(120, 120)
    _plate(s, "#ffb454", "#f07a12")
    s.path(rrect_path(24, 34, 58, 44, 9), fill=WHITE)
    s.polygon([(46, 44), (46, 68), (64, 56)], fill="#f07a12")
    s.polygon([(82, 48), (98, 38), (98, 74), (82, 64)], fill=WHITE)
    _coin(s, 84, 84, 16)
    return str(s)


def fish_count():
    """The fish counter's icon: a small orange fish."""
    s = Svg(64, 64)
    s.path("M6 32 C14 16 34 12 46 26 L60 14 L57 32 L60 50 L46 38 C34 52 14 48 6 32 Z", fill=s.linear([(0, "#ffa94d"), (1, "#f76707")]),
           stroke=WHITE, stroke_width=3, stroke_linejoin="round")
    s.circle(18, 29, 4, fill="#1d2b4a")
    return str(s)


def pointer_arrow():
    """The first visit's pointer: a fat arrow pointing down at what to tap."""
    s = Svg(90, 110)
    pts = [(30, 4), (60, 4), (60, 56), (84, 56), (45, 104), (6, 56), (30, 56)]
    s.path(poly_path(pts), fill="#000000", fill_opacity=0.25, transform="translate(0 4)")
    s.path(poly_path(pts), fill=s.linear([(0, "#fff3a0"), (1, "#f5b50b")]), stroke=WHITE, stroke_width=4, stroke_linejoin="round")
    return str(s)


def write(out):
    fish = {}
    for name, (body, tail, fin, tail_at, fin_at), geometry in fish_sprites():
        base = f"Fish/{name}/"
        out.sprite(base + "Body", str(body), (body.w, body.h), note="faces left; tail and fin are separate parts")
        out.sprite(base + "Tail", str(tail), (tail.w, tail.h), note="hinged at its left middle")
        out.sprite(base + "Fin", str(fin), (fin.w, fin.h), note="hinged at the manifest's fin pivot")
        whole = compose(body, tail, fin, tail_at, fin_at, FIN_PIVOT)
        out.sprite(base + "Icon", str(whole), (whole.w, whole.h), note="the whole fish at rest (shop, dialogs)")
        out.sprite(base + "IconLock", str(compose(body, tail, fin, tail_at, fin_at, FIN_PIVOT, tint="#26324a")), (whole.w, whole.h),
                   note="locked look: a dark silhouette")
        fish[name] = geometry
    out.extra["fish"] = {"note": "per species: picture sizes, each part's joint in its picture (fractions, y down) and where it "
                                 "sits on the body (body units, y down)", "species": fish}
    a = "UI/Seavale/"
    out.sprite(a + "Reward", reward_marker(), (72, 84), note="mReward: over a fish whose reward is ready")
    out.sprite(a + "Bubble", info_bubble(), (240, 150), note="mBubble panel, pointing down at its fish")
    out.sprite(a + "BarFrame", bar_frame(), (200, 28))
    out.sprite(a + "BarFill", bar_fill(), (200, 28), note="imgBar: filled horizontally 0..1")
    out.sprite(a + "BubbleCollect", small_pill("#69db7c", "#2b9a47", "#1e7a36", icon_collect), (100, 56),
               note="the bubble's collect button")
    out.sprite(a + "BubbleSale", small_pill("#ffb454", "#f07a12", "#b9570a", icon_sale), (100, 56), note="the bubble's sell button")
    for name, build, note in (("BtnShop", btn_shop, "mBtnFish: opens the shop drawer"),
                              ("BtnCollect", btn_collect_all, "mBtnCollect: collects every ready reward"),
                              ("BtnGuide", btn_guide, "opens the guide"),
                              ("BtnVideoCoins", btn_video_coins, "coins for a video")):
        out.sprite(a + name, build(), (120, 120), note=note)
    out.sprite(a + "FishCount", fish_count(), (64, 64), note="icon of the fish counter")
    out.sprite(a + "Arrow", pointer_arrow(), (90, 110), note="first-visit pointer, pointing down")
    out.sprite(a + "RareBubble", rare_bubble(), (120, 120), note="UIBubbleRewardItem")
    out.sprite(a + "RareIcon", rare_icon(), (64, 64), note="reward kind 1 of UIGetFishRewardItem")
    out.sprite(a + "ItemOpen", shop_item(False), (160, 200), note="UIFishItem mOpen")
    out.sprite(a + "ItemLock", shop_item(True), (160, 200), note="UIFishItem mLock")
    out.sprite(a + "ToolBox", btn_toolbox(), (120, 120), note="mBtnToolBox: the upgrade tool box")
    for kind, name in (("rare", "UpgradeRare"), ("time", "UpgradeTime"), ("tank", "UpgradeTank")):
        out.sprite(a + name, upgrade_icon(kind), (96, 96))
    for n in range(1, 5):
        out.sprite(a + f"Guide{n}", guide_page(n), (480, 320), note="UITipSeavaleGuide page; its text is drawn by the game")
    out.sprite(a + "Tank", tank_glass(), (720, 1280), note="laid over the aquarium screen, stretched")
