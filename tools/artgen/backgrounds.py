"""Table backgrounds Bg01 .. Bg12 and their theme thumbnails Img/Bg01 .. Img/Bg12.

Backgrounds are stretched to every screen from 9:19.5 to 3:4, so they are built from vertical
gradients, shapes hugging the edges and the bottom, and nothing round in the middle: the card
table covers the centre and anything there would visibly squash.
  1-3   aquarium (fish swim over them; each has a SeavaleObject decoration)
  4-6   realistic: felt, wood, stone
  7-9   classic: plain green, blue, teal
  10-12 realistic aquarium
"""
import math

from svg import Rng, Svg, f, lerp_color, poly_path

W, H = 720, 1280


def _vignette(s, strength=0.45):
    s.rect(0, 0, W, H, fill=s.radial([(0, "#000000", 0), (0.7, "#000000", strength * 0.35), (1, "#000000", strength)], r=0.75))


def _rays(s, rng, colour="#ffffff", n=6, opacity=0.10):
    g = s.linear([(0, colour, opacity), (1, colour, 0)])
    for i in range(n):
        x = rng.uniform(-60, W + 60)
        w0 = rng.uniform(30, 70)
        lean = rng.uniform(-260, 260)
        length = rng.uniform(800, 1150)
        s.polygon([(x, -10), (x + w0, -10), (x + w0 * 3 + lean, length), (x + lean - w0, length)], fill=g)


def _sand(s, rng, top, c1, c2, amp=18):
    pts = [(0, H)]
    x = 0
    while x <= W:
        pts.append((x, top + amp * math.sin(x / W * 2.3 * math.pi + 0.7) + rng.uniform(-3, 3)))
        x += 40
    pts.append((W, H))
    s.path(poly_path(pts), fill=s.linear([(0, c1), (1, c2)]))
    # ripples in the sand: long flat strokes, nothing that stretching could distort
    d = []
    for i in range(10):
        y = top + 40 + i * ((H - top - 40) / 10) + rng.uniform(-6, 6)
        x0 = rng.uniform(-40, W * 0.6)
        d.append(f"M{f(x0)} {f(y)}q{f(60)} {f(-6)} {f(rng.uniform(140, 260))} 0")
    s.path("".join(d), fill="none", stroke="#ffffff", stroke_opacity=0.14, stroke_width=3, stroke_linecap="round")


def _weed(s, x, base, height, colour, rng, width=14, sway=40):
    """A strand of seaweed as a tapered filled path."""
    n = 8
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        y = base - height * t
        cx = x + sway * math.sin(t * math.pi * 1.6 + rng.uniform(0, 0.4)) * t
        w = width * (1 - t * 0.85)
        left.append((cx - w / 2, y))
        right.append((cx + w / 2, y))
    pts = left + right[::-1]
    s.path(poly_path(pts), fill=colour)


def _rocks(s, rng, y, colours, count=5):
    for i in range(count):
        cx = rng.uniform(-40, W + 40)
        w = rng.uniform(160, 300)
        h = rng.uniform(70, 150)
        c = colours[i % len(colours)]
        s.path(f"M{f(cx - w / 2)} {f(y + 40)} C{f(cx - w / 2)} {f(y - h * 0.6)} {f(cx - w * 0.15)} {f(y - h)} {f(cx + w * 0.1)} {f(y - h)} "
               f"C{f(cx + w * 0.4)} {f(y - h)} {f(cx + w / 2)} {f(y - h * 0.4)} {f(cx + w / 2)} {f(y + 40)} Z",
               fill=s.linear([(0, lerp_color(c, "#ffffff", 0.18)), (1, lerp_color(c, "#000000", 0.35))]))


def _coral(s, x, base, scale, colour, rng):
    """Branching coral: recursive stroked branches with round caps."""
    d = []

    def branch(x0, y0, ang, length, depth):
        x1 = x0 + length * math.cos(ang); y1 = y0 - length * math.sin(ang)
        d.append(f"M{f(x0)} {f(y0)}Q{f((x0 + x1) / 2 + rng.uniform(-6, 6))} {f((y0 + y1) / 2)} {f(x1)} {f(y1)}")
        if depth:
            branch(x1, y1, ang + rng.uniform(0.25, 0.55), length * 0.72, depth - 1)
            branch(x1, y1, ang - rng.uniform(0.25, 0.55), length * 0.72, depth - 1)

    branch(x, base, math.pi / 2 + rng.uniform(-0.15, 0.15), 60 * scale, 3)
    s.path("".join(d), fill="none", stroke=colour, stroke_width=10 * scale, stroke_linecap="round", stroke_linejoin="round")


def _bubbles(s, rng, n, xs):
    for _ in range(n):
        x = rng.uniform(*xs)
        y = rng.uniform(200, 1100)
        r = rng.uniform(3, 8)
        s.circle(x, y, r, fill="#ffffff", fill_opacity=0.10, stroke="#ffffff", stroke_opacity=0.45, stroke_width=1.5)


def _fish_silhouette(s, x, y, size, colour, opacity, flip=False):
    k = -1 if flip else 1
    s.group(transform=f"translate({f(x)} {f(y)}) scale({f(size * k)} {f(size)})")
    s.path("M-10 0 C-6 -6 5 -6 9 0 C5 6 -6 6 -10 0 Z M8 0 L15 -6 L13 0 L15 6 Z", fill=colour, fill_opacity=opacity)
    s.end()


AQUA = {
    1: dict(top="#5fd6f0", mid="#1a9bd1", bottom="#0b4f8f", sand=("#e9d39a", "#c3a164"), weed="#2f9d63"),
    2: dict(top="#3f8fe0", mid="#1b4fb0", bottom="#0c1f5e", sand=("#c9b889", "#8c7a52"), weed="#1f7a6a"),
    3: dict(top="#7fe3c8", mid="#1fae9b", bottom="#0b5a62", sand=("#f0dcaa", "#c9a873"), weed="#3fa34d"),
}


def aquarium(n):
    p = AQUA[n]
    rng = Rng(100 + n)
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear([(0, p["top"]), (0.45, p["mid"]), (1, p["bottom"])]))
    _rays(s, rng)
    # a far, hazy reef line gives depth without drawing the eye
    _rocks(s, rng, 1150, [lerp_color(p["mid"], p["bottom"], 0.5), lerp_color(p["mid"], "#000000", 0.2)], 5)
    for x in (24, 64, 104, 616, 656, 696):
        _weed(s, x + rng.uniform(-10, 10), H + 10, rng.uniform(260, 460), lerp_color(p["weed"], "#000000", rng.uniform(0, 0.3)), rng,
              width=24, sway=36)
    _sand(s, rng, 1150, *p["sand"])
    for x in (60, 150, 560, 660):  # pebbles on the sand, near the edges
        s.ellipse(x + rng.uniform(-20, 20), 1190 + rng.uniform(0, 50), rng.uniform(12, 22), rng.uniform(6, 10),
                  fill=lerp_color(p["sand"][1], "#000000", 0.25))
    _bubbles(s, rng, 10, (10, 120))
    _bubbles(s, rng, 10, (600, 710))
    return str(s)


def seavale_object(n):
    """Decoration laid over the aquarium backgrounds while the aquarium is open (320 x 220)."""
    rng = Rng(200 + n)
    s = Svg(320, 220)
    if n == 1:  # coral garden
        s.ellipse(160, 205, 150, 16, fill="#000000", fill_opacity=0.18)
        _coral(s, 90, 205, 1.0, "#ff7a8a", rng)
        _coral(s, 170, 205, 1.2, "#ffb347", rng)
        _coral(s, 245, 205, 0.9, "#c77dff", rng)
        for x, c in ((60, "#ffd166"), (210, "#ff9f1c")):
            s.path(f"M{x - 16} 205 C{x - 16} 180 {x + 16} 180 {x + 16} 205 Z", fill=c)
            s.path(f"M{x} 205 L{x} 186 M{x - 9} 205 L{x - 5} 188 M{x + 9} 205 L{x + 5} 188", stroke="#00000030", stroke_width=2, fill="none")
    elif n == 2:  # treasure chest
        s.ellipse(160, 205, 140, 14, fill="#000000", fill_opacity=0.22)
        wood = s.linear([(0, "#b86b2b"), (1, "#6e3a14")])
        gold = s.linear([(0, "#ffe27a"), (1, "#c98a17")])
        s.rect(80, 110, 160, 92, rx=8, fill=wood, stroke="#4a260c", stroke_width=3)
        s.path("M80 112 C80 60 240 60 240 112 Z", fill=wood, stroke="#4a260c", stroke_width=3)
        for x in (100, 220):
            s.rect(x - 7, 72, 14, 130, fill=gold)
        s.rect(78, 106, 164, 12, fill=gold)
        s.rect(146, 116, 28, 34, rx=4, fill=gold, stroke="#8a5a12", stroke_width=2)
        s.circle(160, 130, 4, fill="#4a260c")
        for i in range(9):
            x = 110 + i * 12 + rng.uniform(-3, 3)
            s.circle(x, 104 - abs(i - 4) * 3, 7, fill=gold, stroke="#9c6b12", stroke_width=1)
    else:  # sunken castle
        s.ellipse(160, 205, 150, 14, fill="#000000", fill_opacity=0.2)
        stone = s.linear([(0, "#c7c2b4"), (1, "#7d776a")])
        s.path("M70 205 V110 H90 V95 H105 V110 H120 V95 H135 V110 H150 V60 H170 V45 H185 V60 H200 V45 H215 V60 H230 V110 H250 V205 Z",
               fill=stone, stroke="#5d584d", stroke_width=3, stroke_linejoin="round")
        s.path("M145 205 V165 C145 145 175 145 175 165 V205 Z", fill="#2b3a4a")
        s.path("M182 95 C182 85 198 85 198 95 V112 H182 Z", fill="#2b3a4a")
        for x in (55, 270):
            _weed(s, x, 206, 120, "#3fa34d", rng, width=12, sway=18)
    return str(s)


def realistic(n):
    rng = Rng(300 + n)
    s = Svg(W, H)
    if n == 4:  # green baize
        s.rect(0, 0, W, H, fill=s.radial([(0, "#3cae62"), (0.6, "#238a47"), (1, "#135c2d")], r=0.72))
        # fine diagonal nap: very faint long strokes, denser than the eye resolves at phone size
        d = []
        for i in range(-40, 80):
            x = i * 18
            d.append(f"M{x} 0 L{x + 520} {H}")
        s.path("".join(d), fill="none", stroke="#ffffff", stroke_opacity=0.025, stroke_width=2)
        _vignette(s, 0.35)
    elif n == 5:  # wooden planks
        planks = 6
        pw = W / planks
        for i in range(planks):
            base = ["#9a6234", "#a86c3a", "#8e5830", "#a36a39", "#955f33", "#ab7040"][i]
            s.rect(i * pw, 0, pw + 0.5, H, fill=s.linear([(0, lerp_color(base, "#000000", 0.15)), (0.5, lerp_color(base, "#ffffff", 0.08)), (1, lerp_color(base, "#000000", 0.2))], x2=1, y2=0))
            d = []
            for k in range(7):
                x = i * pw + 8 + k * (pw - 16) / 6 + rng.uniform(-3, 3)
                pts = []
                for j in range(0, 17):
                    y = j * H / 16
                    pts.append((x + 4 * math.sin(j * 0.9 + k + i), y))
                d.append(poly_path(pts, close=False))
            s.path("".join(d), fill="none", stroke="#3d2410", stroke_opacity=0.16, stroke_width=1.6)
            s.rect(i * pw - 1.5, 0, 3, H, fill="#2e1a0a", fill_opacity=0.55)
            # plank ends at staggered heights
            y = rng.uniform(200, 1100)
            s.rect(i * pw, y, pw, 3, fill="#2e1a0a", fill_opacity=0.5)
        _vignette(s, 0.5)
    else:  # slate tiles
        s.rect(0, 0, W, H, fill="#2a2f36")
        rows, cols = 8, 4
        tw, th = W / cols, H / rows
        for r in range(rows):
            for c in range(cols):
                off = (tw / 2) if r % 2 else 0
                x = c * tw - off
                for xx in ((x, x + tw) if not off else (x, x + tw)):
                    pass
                shade = rng.uniform(0, 1)
                base = lerp_color("#4b535d", "#626b76", shade)
                x0 = x + 3; y0 = r * th + 3
                for dx in ((0, tw) if (off and c == cols - 1) else (0,)):
                    s.rect(x0 + dx, y0, tw - 6, th - 6, rx=4,
                           fill=s.linear([(0, lerp_color(base, "#ffffff", 0.1)), (1, lerp_color(base, "#000000", 0.18))], x2=1, y2=1))
        _vignette(s, 0.5)
    return str(s)


CLASSIC = {7: ("#2fa35a", "#0f6b36"), 8: ("#2f7fd6", "#123d80"), 9: ("#1f8f95", "#0b3f52")}


def classic(n):
    c1, c2 = CLASSIC[n]
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear([(0, c1), (1, c2)]))
    s.rect(0, 0, W, H, fill=s.radial([(0, "#ffffff", 0.12), (1, "#ffffff", 0)], cy=0.35, r=0.6))
    _vignette(s, 0.35)
    return str(s)


REEF = {
    10: dict(top="#48c6ef", mid="#1677c9", bottom="#0a2f6b", rock=["#3c5a7a", "#2f4a68", "#4a6a8a"],
             corals=["#ff6b6b", "#ffa94d", "#f783ac", "#ffd43b"], sand=("#d9c48e", "#9d8555")),
    11: dict(top="#6fd3a8", mid="#1f8f7a", bottom="#0b3b3f", rock=["#2f5a4f", "#24493f", "#3a6a5c"],
             corals=["#8ce99a", "#ffe066", "#63e6be", "#b2f2bb"], sand=("#c9c08a", "#7f7650")),
    12: dict(top="#2a3f8f", mid="#172a66", bottom="#060c2b", rock=["#23305a", "#1b2548", "#2c3a6a"],
             corals=["#9775fa", "#4dabf7", "#e599f7", "#66d9e8"], sand=("#5a5f86", "#2b2f52")),
}


def reef(n):
    p = REEF[n]
    rng = Rng(400 + n)
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear([(0, p["top"]), (0.5, p["mid"]), (1, p["bottom"])]))
    _rays(s, rng, n=7, opacity=0.14 if n != 12 else 0.06)
    # distant schools of fish along the top, small enough that stretching does not show
    for i in range(7):
        _fish_silhouette(s, rng.uniform(40, 680), rng.uniform(60, 140), rng.uniform(1.0, 1.6), "#0a2540", 0.25, flip=i % 2 == 0)
    _rocks(s, rng, 1150, p["rock"], 6)
    for i in range(7):
        x = rng.uniform(0, W)
        if 200 < x < 520:
            x = x / 3 if x < 360 else W - (W - x) / 3
        _coral(s, x, 1200 + rng.uniform(-20, 20), rng.uniform(0.9, 1.4), p["corals"][i % 4], rng)
    for x in (20, 60, 660, 700):
        _weed(s, x, H + 10, rng.uniform(380, 620), lerp_color(p["rock"][0], "#3fa34d", 0.6), rng, width=28, sway=50)
    _sand(s, rng, 1210, *p["sand"], amp=10)
    if n == 12:  # glowing jellyfish near the edges
        for x, y in ((70, 360), (650, 520), (90, 760)):
            s.path(f"M{x - 26} {y} C{x - 26} {y - 34} {x + 26} {y - 34} {x + 26} {y} Z", fill="#e599f7", fill_opacity=0.55)
            s.path("".join(f"M{x - 18 + 9 * k} {y}q6 30 0 60" for k in range(5)), fill="none", stroke="#e599f7", stroke_opacity=0.45, stroke_width=2.5)
    _bubbles(s, rng, 8, (10, 110))
    _bubbles(s, rng, 8, (610, 710))
    _vignette(s, 0.25)
    return str(s)


def background(n):
    if n <= 3:
        return aquarium(n)
    if n <= 6:
        return realistic(n)
    if n <= 9:
        return classic(n)
    return reef(n)


FAMILIES = [(range(1, 4), "aquarium"), (range(4, 7), "realistic"), (range(7, 10), "classic"), (range(10, 13), "realistic aquarium")]


def write(out):
    info = {}
    for n in range(1, 13):
        family = next(name for r, name in FAMILIES if n in r)
        info[f"Bg{n:02d}"] = {"family": family, "sprite": f"Theme/Bg{n:02d}", "thumbnail": f"Img/Bg{n:02d}"}
        if n <= 3:
            info[f"Bg{n:02d}"]["SeavaleObject"] = f"Theme/Bg{n:02d}_SeavaleObject"
    out.extra["backgrounds"] = {
        "note": "nanosvg scales uniformly: rasterise to cover the screen, then stretch the texture to fill it",
        "templates": info,
    }
    for n in range(1, 13):
        text = background(n)
        out.sprite(f"Theme/Bg{n:02d}", text, (W, H), note="stretched to fill the screen")
        # thumbnails are the same picture; they are rasterised small by the theme screen
        out.sprite(f"Img/Bg{n:02d}", text, (180, 320))
        if n <= 3:
            out.sprite(f"Theme/Bg{n:02d}_SeavaleObject", seavale_object(n), (320, 220),
                       note="child SeavaleObject of the background, anchored bottom centre")
