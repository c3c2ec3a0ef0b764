"""Flag pictures of the language dialog and the options dialog, one per interface language.

Drawn flat on a 90 x 60 field with a thin dark rim; emblems are simplified to shapes that read
at thumbnail size (no lettering). The resource names follow the language codes of the game.
"""
import math

from svg import Svg, star_points

W, H = 90, 60
RIM = "#1f2a44"


def stripes(s, colours, vertical=False):
    n = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            s.rect(W * i / n, 0, W / n + 0.2, H, fill=c)
        else:
            s.rect(0, H * i / n, W, H / n + 0.2, fill=c)


def band(x0, y0, x1, y1, width):
    """A straight bar of the given width between two points, as a polygon."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def english(s):
    s.rect(0, 0, W, H, fill="#1f3f8f")
    for a, b in (((0, 0), (W, H)), ((W, 0), (0, H))):
        s.polygon(band(*a, *b, 12), fill="#ffffff")
        s.polygon(band(*a, *b, 4), fill="#c8102e")
    s.rect(W / 2 - 9, 0, 18, H, fill="#ffffff")
    s.rect(0, H / 2 - 9, W, 18, fill="#ffffff")
    s.rect(W / 2 - 5, 0, 10, H, fill="#c8102e")
    s.rect(0, H / 2 - 5, W, 10, fill="#c8102e")


def chinese_simplified(s):
    s.rect(0, 0, W, H, fill="#de2910")
    gold = "#ffde00"
    s.polygon(star_points(15, 15, 9, 3.6), fill=gold)
    for cx, cy in ((30, 6), (36, 12), (36, 21), (30, 27)):
        rot = math.degrees(math.atan2(15 - cy, 15 - cx))
        s.polygon(star_points(cx, cy, 3, 1.2, rot=rot), fill=gold)


def chinese_traditional(s):
    s.rect(0, 0, W, H, fill="#fe0000")
    s.rect(0, 0, W / 2, H / 2, fill="#000095")
    cx, cy = W / 4, H / 4
    rays = []
    for i in range(24):
        r = 10.5 if i % 2 == 0 else 6.5
        a = math.radians(i * 15 - 90)
        rays.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.polygon(rays, fill="#ffffff")
    s.circle(cx, cy, 5.4, fill="#000095")
    s.circle(cx, cy, 4.4, fill="#ffffff")


def french(s):
    stripes(s, ["#0055a4", "#ffffff", "#ef4135"], vertical=True)


def german(s):
    stripes(s, ["#000000", "#dd0000", "#ffce00"])


def korean(s):
    s.rect(0, 0, W, H, fill="#ffffff")
    cx, cy, r = W / 2, H / 2, 14
    red, blue = "#cd2e3a", "#0047a0"
    # The circle: red above, blue below, split by an S of two half circles.
    s.path(f"M{cx - r} {cy} A{r} {r} 0 0 1 {cx + r} {cy} Z", fill=red)
    s.path(f"M{cx - r} {cy} A{r} {r} 0 0 0 {cx + r} {cy} Z", fill=blue)
    s.circle(cx - r / 2, cy, r / 2, fill=red)
    s.circle(cx + r / 2, cy, r / 2, fill=blue)
    # The four trigrams as bar groups in the corners, turned towards the centre.
    for (tx, ty), pattern in (((17, 13), "111"), ((73, 47), "000"), ((73, 13), "010"), ((17, 47), "101")):
        angle = math.degrees(math.atan2(cy - ty, cx - tx)) + 90
        s.group(transform=f"translate({tx} {ty}) rotate({angle:.1f})")
        for i, whole in enumerate(pattern):
            y = -5 + i * 4
            if whole == "1":
                s.rect(-7, y, 14, 2.6, fill="#000000")
            else:
                s.rect(-7, y, 6, 2.6, fill="#000000")
                s.rect(1, y, 6, 2.6, fill="#000000")
        s.end()


def portuguese(s):
    s.rect(0, 0, W, H, fill="#ff0000")
    s.rect(0, 0, W * 0.4, H, fill="#006600")
    cx, cy = W * 0.4, H / 2
    s.circle(cx, cy, 11, fill="none", stroke="#ffcc00", stroke_width=3)
    s.path(f"M{cx - 6} {cy - 7} H{cx + 6} V{cy + 2} Q{cx + 6} {cy + 8} {cx} {cy + 9} Q{cx - 6} {cy + 8} {cx - 6} {cy + 2} Z",
           fill="#ffffff", stroke="#ff0000", stroke_width=2)
    s.rect(cx - 2, cy - 3, 4, 6, fill="#003399")


def russian(s):
    stripes(s, ["#ffffff", "#0039a6", "#d52b1e"])


def spanish(s):
    s.rect(0, 0, W, H, fill="#aa151b")
    s.rect(0, H / 4, W, H / 2, fill="#f1bf00")
    # A plain shield for the arms, towards the hoist.
    x, y = 22, 22
    s.path(f"M{x} {y} H{x + 12} V{y + 10} Q{x + 12} {y + 17} {x + 6} {y + 18} Q{x} {y + 17} {x} {y + 10} Z",
           fill="#aa151b", stroke="#8c6a00", stroke_width=1.2)
    s.rect(x - 4, y + 1, 2.4, 15, fill="#8c6a00")
    s.rect(x + 13.6, y + 1, 2.4, 15, fill="#8c6a00")


def japanese(s):
    s.rect(0, 0, W, H, fill="#ffffff")
    s.circle(W / 2, H / 2, 18, fill="#bc002d")


def arabic(s):
    stripes(s, ["#00732f", "#ffffff", "#000000"])
    s.rect(0, 0, W / 4, H, fill="#ff0000")


def indonesian(s):
    stripes(s, ["#ff0000", "#ffffff"])


# Language code -> drawing, in the order of the game's languages.
FLAGS = (
    ("en", english), ("zh-CN", chinese_simplified), ("zh-TW", chinese_traditional), ("fr", french),
    ("de", german), ("ko", korean), ("pt", portuguese), ("ru", russian), ("es", spanish),
    ("ja", japanese), ("ar", arabic), ("id", indonesian),
)


def flag(draw):
    s = Svg(W + 4, H + 4)
    s.group(transform="translate(2 2)")
    draw(s)
    s.end()
    s.rect(1, 1, W + 2, H + 2, fill="none", stroke=RIM, stroke_width=2)
    return str(s)


def write(out):
    for code, draw in FLAGS:
        out.sprite("UI/Flag/" + code, flag(draw), (W + 4, H + 4))
