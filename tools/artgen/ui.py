"""Interface pictures: table buttons, badges, slots, the hint frame and dialog parts.

One style throughout: white line icons on round navy plates for the table, glossy pills for
dialog buttons, cream panels with a navy rim for dialogs. Texts are drawn by the game.
"""
import math

from glyphs import SUIT_NAMES, place, suit_path
from glyphs import rank_elements
from svg import Svg, circle_path, f, lerp_color, poly_path, rrect_path, star_points

WHITE = "#ffffff"


# --- icons: drawn in a 64 x 64 box, white unless a colour is given ------------------------

def icon_menu(s, c=WHITE):
    # two fanned cards with a play mark: "new game"
    s.group(transform="rotate(-14 32 40)")
    s.path(rrect_path(12, 12, 26, 36, 4), fill="none", stroke=c, stroke_width=4, stroke_opacity=0.7)
    s.end()
    s.group(transform="rotate(10 32 40)")
    s.path(rrect_path(26, 14, 26, 36, 4), fill=c)
    s.end()
    s.polygon([(35, 24), (35, 40), (48, 32)], fill="#1d3d7a", transform="rotate(10 32 40)")


def icon_undo(s, c=WHITE):
    s.path("M22 22 H38 C47 22 53 28 53 37 C53 46 47 52 38 52 H20", fill="none", stroke=c, stroke_width=6,
           stroke_linecap="round", stroke_linejoin="round")
    s.polygon([(9, 22), (25, 10), (25, 34)], fill=c, stroke=c, stroke_width=2, stroke_linejoin="round")


def icon_hint(s, c=WHITE):
    s.path("M32 8 C44 8 51 17 51 27 C51 35 46 39 43 43 C41 46 41 48 41 50 H23 C23 48 23 46 21 43 C18 39 13 35 13 27 C13 17 20 8 32 8 Z", fill=c)
    s.rect(23, 53, 18, 4, rx=2, fill=c)
    s.rect(26, 59, 12, 3.5, rx=1.75, fill=c)
    s.path("M26 18 C22 21 20 25 21 30", fill="none", stroke="#1d3d7a", stroke_width=3, stroke_linecap="round", stroke_opacity=0.35)


def icon_wand(s, c=WHITE, star="#ffd43b"):
    s.path("M12 54 L38 28", stroke=c, stroke_width=7, stroke_linecap="round", fill="none")
    s.path("M12 54 L20 46", stroke="#1d3d7a", stroke_width=7, stroke_linecap="round", fill="none", stroke_opacity=0.45)
    s.polygon(star_points(44, 20, 15, 6.5), fill=star, stroke=star, stroke_width=1.5, stroke_linejoin="round")
    for x, y, r in ((56, 38, 3), (26, 12, 2.5), (58, 8, 2)):
        s.polygon(star_points(x, y, r * 2, r * 0.6, 4), fill=c)


def icon_auto(s, c=WHITE):
    s.polygon([(36, 4), (14, 36), (30, 36), (26, 60), (50, 26), (34, 26)], fill=c, stroke=c, stroke_width=2, stroke_linejoin="round")


def icon_fish(s, c=WHITE):
    s.path("M8 32 C16 18 34 14 46 26 L58 16 L56 32 L58 48 L46 38 C34 50 16 46 8 32 Z", fill=c)
    s.circle(20, 29, 3.5, fill="#1d3d7a")
    s.path("M30 24 C33 29 33 35 30 40", fill="none", stroke="#1d3d7a", stroke_width=2.2, stroke_linecap="round", stroke_opacity=0.5)


def icon_theme(s, c=WHITE):
    s.path("M32 6 C48 6 60 17 60 30 C60 40 52 44 45 42 C39 40 36 44 38 49 C41 56 37 60 31 60 C17 60 4 49 4 33 C4 18 16 6 32 6 Z", fill=c)
    for x, y, col in ((18, 24, "#ff6b6b"), (30, 15, "#ffd43b"), (44, 19, "#51cf66"), (50, 31, "#339af0"), (16, 39, "#cc5de8")):
        s.circle(x, y, 5, fill=col)


def icon_gear(s, c=WHITE):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / (teeth * 8))
        r = 28 if (i % 4) in (0, 1) else 21
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    s.path(poly_path(pts) + circle_path(32, 32, 9.5, ccw=True), fill=c, fill_rule="evenodd")


def icon_chevron(s, up, c=WHITE):
    d = "M14 24 L32 40 L50 24" if not up else "M14 40 L32 24 L50 40"
    s.path(d, fill="none", stroke=c, stroke_width=7, stroke_linecap="round", stroke_linejoin="round")


def icon_coin(s):
    s.circle(32, 32, 28, fill=s.linear([(0, "#ffe57f"), (1, "#e0a21a")]), stroke="#a86f0c", stroke_width=3)
    s.circle(32, 32, 20, fill="none", stroke="#fff3b0", stroke_width=2.5, stroke_opacity=0.8)
    s.path("M32 18 L36 28 L46 28 L38 34 L41 45 L32 38 L23 45 L26 34 L18 28 L28 28 Z", fill="#c98a12")
    s.path("M14 22 C18 14 26 9 34 9", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.6)


def icon_wand_colour(s):
    s.path("M10 56 L38 28", stroke="#5b3a9e", stroke_width=8, stroke_linecap="round", fill="none")
    s.path("M10 56 L38 28", stroke="#8f6bd8", stroke_width=3, stroke_linecap="round", fill="none")
    s.path("M10 56 L17 49", stroke=WHITE, stroke_width=8, stroke_linecap="round", fill="none")
    s.polygon(star_points(44, 20, 16, 7), fill=s.linear([(0, "#fff3a0"), (1, "#f5b50b")]), stroke="#c98a12", stroke_width=1.5, stroke_linejoin="round")
    for x, y, r in ((57, 39, 3), (25, 11, 2.5), (58, 7, 2)):
        s.polygon(star_points(x, y, r * 2, r * 0.6, 4), fill="#ffd43b")


def icon_video_offer(s):
    """A film screen with a play mark: the rewarded-video offers."""
    s.rect(6, 12, 52, 40, rx=8, fill=s.linear([(0, "#5aa9ff"), (1, "#1f63c9")]), stroke="#174a96", stroke_width=3)
    s.rect(11, 17, 42, 30, rx=4, fill="#0f2f66", fill_opacity=0.35)
    s.polygon([(27, 22), (27, 42), (43, 32)], fill=WHITE, stroke=WHITE, stroke_width=2, stroke_linejoin="round")
    s.path("M12 16 C20 13 30 13 38 14", fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round",
           stroke_opacity=0.5)


def icon_gift(s):
    """A wrapped present with a bow: the gift dialog and the promotion icon's frame."""
    s.rect(9, 28, 46, 30, rx=4, fill=s.linear([(0, "#ff8787"), (1, "#e03131")]), stroke="#a61e1e", stroke_width=2.5)
    s.rect(6, 20, 52, 12, rx=3, fill=s.linear([(0, "#ffa8a8"), (1, "#f03e3e")]), stroke="#a61e1e", stroke_width=2.5)
    s.rect(28, 20, 8, 38, fill="#ffd43b", stroke="#c98a12", stroke_width=1.5)
    s.path("M32 20 C24 6 12 10 18 18 C21 21 28 21 32 20 Z", fill="#ffd43b", stroke="#c98a12", stroke_width=1.5)
    s.path("M32 20 C40 6 52 10 46 18 C43 21 36 21 32 20 Z", fill="#ffd43b", stroke="#c98a12", stroke_width=1.5)


def icon_door(s):
    """An open door with an arrow: the quit prompt."""
    s.rect(14, 8, 30, 50, rx=3, fill=s.linear([(0, "#c8a27a"), (1, "#8a5a2b")]), stroke="#5a3b1e", stroke_width=2.5)
    s.circle(37, 34, 2.5, fill="#ffd43b")
    s.path("M40 33 L58 33 M50 25 L58 33 L50 41", fill="none", stroke="#2b9a47", stroke_width=5,
           stroke_linecap="round", stroke_linejoin="round")


# --- builders --------------------------------------------------------------------------

def round_button(icon, grey=False, size=96):
    """Round table button: navy glass plate with a white icon."""
    s = Svg(size, size, 96, 96)
    top, bottom = ("#9aa3ae", "#5f6873") if grey else ("#3f6fc4", "#1d3d7a")
    s.circle(48, 50, 44, fill="#000000", fill_opacity=0.25)
    s.circle(48, 47, 44, fill=s.linear([(0, top), (1, bottom)]), stroke=WHITE, stroke_width=2.5, stroke_opacity=0.85)
    s.path("M14 40 C18 20 34 9 48 9 C62 9 78 20 82 40 C70 32 26 32 14 40 Z", fill=WHITE, fill_opacity=0.16)
    s.group(transform="translate(18 17) scale(0.94)")
    icon(s, "#e3e6ea" if grey else WHITE)
    s.end()
    return str(s)


def badge(kind):
    s = Svg(40, 40)
    if kind == "count":
        s.circle(20, 20, 18, fill=s.linear([(0, "#ff6b6b"), (1, "#d6303a")]), stroke=WHITE, stroke_width=3)
    else:
        s.circle(20, 20, 18, fill=s.linear([(0, "#69db7c"), (1, "#2b9a47")]), stroke=WHITE, stroke_width=3)
        s.path("M20 11 V29 M11 20 H29", stroke=WHITE, stroke_width=5, stroke_linecap="round", fill="none")
    return str(s)


def pill(top, bottom, edge, w=260, h=96):
    s = Svg(w, h)
    r = h / 2 - 4
    s.path(rrect_path(2, 8, w - 4, h - 10, r), fill=lerp_color(edge, "#000000", 0.25))
    s.path(rrect_path(2, 2, w - 4, h - 10, r), fill=s.linear([(0, top), (1, bottom)]), stroke=edge, stroke_width=2.5)
    s.path(rrect_path(14, 7, w - 28, (h - 10) * 0.42, (h - 10) * 0.21), fill=WHITE, fill_opacity=0.28)
    return str(s)


def auto_button():
    s = Svg(200, 84)
    s.path(rrect_path(2, 8, 196, 74, 35), fill="#1b6b32")
    s.path(rrect_path(2, 2, 196, 74, 35), fill=s.linear([(0, "#5fd37a"), (1, "#23994a")]), stroke=WHITE, stroke_width=3)
    s.path(rrect_path(16, 7, 168, 28, 14), fill=WHITE, fill_opacity=0.25)
    s.group(transform="translate(74 9) scale(0.9)")
    icon_auto(s)
    s.end()
    return str(s)


def bottom_toggle(up):
    s = Svg(120, 56)
    s.path("M0 56 V20 C0 8 8 2 20 2 H100 C112 2 120 8 120 20 V56 Z", fill="#0f1f3d", fill_opacity=0.72)
    s.group(transform="translate(38 6) scale(0.68)")
    icon_chevron(s, up)
    s.end()
    return str(s)


def bar(w, h, top):
    s = Svg(w, h)
    if top:
        s.rect(0, 0, w, h, fill=s.linear([(0, "#0a1630", 0.78), (1, "#0a1630", 0.45)]))
        s.rect(0, h - 2, w, 2, fill=WHITE, fill_opacity=0.18)
    else:
        s.rect(0, 0, w, h, fill=s.linear([(0, "#0a1630", 0.5), (1, "#0a1630", 0.85)]))
        s.rect(0, 0, w, 2, fill=WHITE, fill_opacity=0.2)
    return str(s)


def slot(kind, suit=None):
    """Empty pile placeholder, card sized: translucent with a faint mark."""
    s = Svg(96, 136)
    s.path(rrect_path(1.5, 1.5, 93, 133, 8), fill="#000000", fill_opacity=0.18, stroke=WHITE, stroke_width=2.5,
           stroke_opacity=0.45)
    if kind == "foundation" and suit:
        s.group(transform=place(None, 22, 42, 52))
        s.path(suit_path(suit), fill=WHITE, fill_opacity=0.3)
        s.end()
    elif kind in ("foundation", "tableau"):
        rank = 1 if kind == "foundation" else 13
        s.group(transform="translate(24 30) scale(2 2)")
        for el in rank_elements(rank, "a", WHITE):
            s.add(el.replace("/>", ' stroke-opacity="0.32"/>'))
        s.end()
    else:  # stock: recycle arrow
        cx, cy, r = 48, 68, 22
        a0, a1 = math.radians(-60), math.radians(230)
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        s.path(f"M{f(p0[0])} {f(p0[1])}A{r} {r} 0 1 1 {f(p1[0])} {f(p1[1])}", fill="none", stroke=WHITE,
               stroke_width=7, stroke_linecap="round", stroke_opacity=0.5)
        # arrow head at the end of the arc, pointing along the turn
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = -ty, tx
        tip = (p1[0] + tx * 11, p1[1] + ty * 11)
        s.polygon([tip, (p1[0] + nx * 9, p1[1] + ny * 9), (p1[0] - nx * 9, p1[1] - ny * 9)], fill=WHITE, fill_opacity=0.5)
    return str(s)


def hint_box():
    """Glowing outline around a card: layered strokes fading outwards (no blur filters)."""
    w, h = 120, 168
    s = Svg(w, h)
    for sw, op in ((18, 0.12), (13, 0.2), (8, 0.35)):
        s.path(rrect_path(10, 10, w - 20, h - 20, 10), fill="none", stroke="#ffd43b", stroke_width=sw, stroke_opacity=op)
    s.path(rrect_path(10, 10, w - 20, h - 20, 10), fill="none", stroke="#fff3a6", stroke_width=4)
    return str(s)


def panel():
    w, h = 600, 700
    s = Svg(w, h)
    s.path(rrect_path(4, 12, w - 8, h - 14, 40), fill="#000000", fill_opacity=0.3)
    s.path(rrect_path(4, 4, w - 8, h - 14, 40), fill=s.linear([(0, "#3f6fc4"), (1, "#1d3d7a")]))
    s.path(rrect_path(18, 18, w - 36, h - 42, 28), fill=s.linear([(0, "#fffaf0"), (1, "#f1e6cf")]), stroke="#c9b38a", stroke_width=2)
    s.path(rrect_path(10, 8, w - 20, 18, 9), fill=WHITE, fill_opacity=0.18)
    return str(s)


def title_ribbon():
    w, h = 520, 110
    s = Svg(w, h)
    dark = "#a8161f"
    for sx in (1, -1):
        x0 = 0 if sx == 1 else w
        s.polygon([(x0, 34), (x0 + sx * 70, 34), (x0 + sx * 70, 98), (x0, 98), (x0 + sx * 22, 66)], fill=dark)
        s.polygon([(x0 + sx * 50, 82), (x0 + sx * 70, 98), (x0 + sx * 70, 82)], fill="#6e0d13")
    s.path(f"M50 16 H{w - 50} V82 H50 Z", fill=s.linear([(0, "#ff5a5f"), (1, "#d11f2a")]))
    s.path(f"M50 16 H{w - 50} V30 H50 Z", fill=WHITE, fill_opacity=0.2)
    s.path(f"M50 76 H{w - 50} V82 H50 Z", fill="#000000", fill_opacity=0.15)
    return str(s)


def close_button():
    s = Svg(80, 80)
    s.circle(40, 43, 36, fill="#7a1118")
    s.circle(40, 39, 36, fill=s.linear([(0, "#ff6b6b"), (1, "#d11f2a")]), stroke=WHITE, stroke_width=4)
    s.path("M27 26 L53 52 M53 26 L27 52", stroke=WHITE, stroke_width=8, stroke_linecap="round", fill="none")
    return str(s)


def toggle(on):
    s = Svg(120, 64)
    track = s.linear([(0, "#69db7c"), (1, "#2b9a47")]) if on else s.linear([(0, "#c4c9d0"), (1, "#8e959e")])
    s.path(rrect_path(2, 4, 116, 56, 28), fill=track, stroke=WHITE, stroke_width=3)
    kx = 88 if on else 32
    s.circle(kx, 34, 24, fill="#000000", fill_opacity=0.2)
    s.circle(kx, 32, 24, fill=s.linear([(0, "#ffffff"), (1, "#e3e6ea")]))
    return str(s)


def star(filled):
    s = Svg(64, 64)
    pts = star_points(32, 34, 30, 13)
    if filled:
        s.polygon(pts, fill=s.linear([(0, "#fff08a"), (1, "#f5a70b")]), stroke="#b8730a", stroke_width=2.5, stroke_linejoin="round")
        s.polygon(star_points(29, 29, 12, 5), fill=WHITE, fill_opacity=0.35)
    else:
        s.polygon(pts, fill="#000000", fill_opacity=0.2, stroke="#8e959e", stroke_width=2.5, stroke_linejoin="round")
    return str(s)


def icon_only(fn, size=64):
    s = Svg(size, size, 64, 64)
    fn(s)
    return str(s)


def write(out):
    g = "UI/Game/"
    for name, icon in (("BtnMenu", icon_menu), ("BtnUndo", icon_undo), ("BtnHint", icon_hint),
                       ("BtnMagicWand", icon_wand), ("BtnSeavale", icon_fish), ("BtnTheme", icon_theme),
                       ("BtnOption", icon_gear)):
        out.sprite(g + name, round_button(icon), (96, 96))
    out.sprite(g + "BtnUndoGray", round_button(icon_undo, grey=True), (96, 96))
    out.sprite(g + "BtnAutoPlay", auto_button(), (200, 84))
    out.sprite(g + "BtnBottomDown", bottom_toggle(False), (120, 56), note="bar is up: tap hides it")
    out.sprite(g + "BtnBottomUp", bottom_toggle(True), (120, 56), note="bar is down: tap shows it")
    out.sprite(g + "MagicWandTipNormal", badge("count"), (40, 40), note="wand count text drawn on top")
    out.sprite(g + "MagicWandTipAdd", badge("add"), (40, 40))
    out.sprite(g + "TopBar", bar(720, 96, True), (720, 96), slice_=[0, 0, 0, 4])
    out.sprite(g + "BottomBar", bar(720, 150, False), (720, 150), slice_=[0, 4, 0, 0])
    out.sprite(g + "HintBox", hint_box(), (120, 168), slice_=[24, 24, 24, 24],
               note="UIHintBox mLight; stretch vertically through the 9-slice")
    out.sprite("UI/Slot/Foundation", slot("foundation"), (96, 136))
    for suit in SUIT_NAMES:
        out.sprite(f"UI/Slot/Foundation_{suit}", slot("foundation", suit), (96, 136))
    out.sprite("UI/Slot/Tableau", slot("tableau"), (96, 136))
    out.sprite("UI/Slot/Stock", slot("stock"), (96, 136), note="BtnResetDeckCard picture")
    d = "UI/Dialog/"
    out.sprite(d + "Panel", panel(), (600, 700), slice_=[56, 56, 56, 56])
    out.sprite(d + "TitleRibbon", title_ribbon(), (520, 110), slice_=[90, 0, 90, 0])
    out.sprite(d + "BtnGreen", pill("#69db7c", "#2b9a47", "#1e7a36"), (260, 96), slice_=[48, 0, 48, 0])
    out.sprite(d + "BtnBlue", pill("#5aa9ff", "#1f63c9", "#174a96"), (260, 96), slice_=[48, 0, 48, 0])
    out.sprite(d + "BtnOrange", pill("#ffb454", "#f07a12", "#b9570a"), (260, 96), slice_=[48, 0, 48, 0])
    out.sprite(d + "BtnGray", pill("#c4c9d0", "#8e959e", "#6b727b"), (260, 96), slice_=[48, 0, 48, 0])
    out.sprite(d + "BtnWhite", pill("#ffffff", "#e4e4e4", "#a8a8a8"), (260, 96), slice_=[48, 0, 48, 0],
               note="tinted by its button's data (message dialog)")
    out.sprite(d + "BtnClose", close_button(), (80, 80))
    out.sprite(d + "ToggleOn", toggle(True), (120, 64))
    out.sprite(d + "ToggleOff", toggle(False), (120, 64))
    out.sprite(d + "Star", star(True), (64, 64))
    out.sprite(d + "StarEmpty", star(False), (64, 64))
    out.sprite("UI/Icon/Coin", icon_only(icon_coin), (64, 64))
    out.sprite("UI/Icon/Wand", icon_only(icon_wand_colour), (64, 64))
    out.sprite("UI/Icon/VideoOffer", icon_only(icon_video_offer), (64, 64))
    out.sprite("UI/Icon/Gift", icon_only(icon_gift), (64, 64))
    out.sprite("UI/Icon/Quit", icon_only(icon_door), (64, 64))
    write_marks(out)
    write_menu(out)
    write_loading(out)


# --- small marks used by the theme screen, the top bar and reward dialogs ----------------

def mark_use():
    s = Svg(48, 48)
    s.circle(24, 24, 21, fill=s.linear([(0, "#69db7c"), (1, "#2b9a47")]), stroke=WHITE, stroke_width=3)
    s.path("M14 24 L21 31 L34 17", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    return str(s)


def mark_lock():
    s = Svg(48, 48)
    s.path("M16 22 V16 C16 6 32 6 32 16 V22", fill="none", stroke="#dee2e6", stroke_width=5)
    s.path(rrect_path(10, 21, 28, 22, 5), fill=s.linear([(0, "#ffd866"), (1, "#e09b1a")]), stroke="#9c6b12", stroke_width=1.5)
    s.circle(24, 30, 3.2, fill="#6b4a0c")
    s.rect(22.6, 31, 2.8, 7, rx=1.4, fill="#6b4a0c")
    return str(s)


def arrow_button(right):
    s = Svg(64, 64)
    s.circle(32, 34, 28, fill="#000000", fill_opacity=0.25)
    s.circle(32, 32, 28, fill=s.linear([(0, "#3f6fc4"), (1, "#1d3d7a")]), stroke=WHITE, stroke_width=2.5)
    d = "M27 19 L40 32 L27 45" if right else "M37 19 L24 32 L37 45"
    s.path(d, fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", stroke_linejoin="round")
    return str(s)


def item_frame():
    s = Svg(120, 170)
    s.path(rrect_path(3, 3, 114, 164, 14), fill="#ffffff", fill_opacity=0.12, stroke="#ffffff", stroke_width=3, stroke_opacity=0.7)
    return str(s)


def icon_clock(s, c=WHITE):
    s.circle(32, 32, 24, fill="none", stroke=c, stroke_width=5)
    s.path("M32 18 V32 L41 38", fill="none", stroke=c, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")


def icon_moves(s, c=WHITE):
    s.path("M10 24 H44 M36 14 L46 24 L36 34 M54 42 H20 M28 32 L18 42 L28 52", fill="none", stroke=c, stroke_width=5,
           stroke_linecap="round", stroke_linejoin="round")


def icon_score(s, c=WHITE):
    s.path("M18 10 H46 V26 C46 36 40 42 32 42 C24 42 18 36 18 26 Z", fill=c)
    s.path("M18 16 H10 C10 26 14 30 19 31 M46 16 H54 C54 26 50 30 45 31", fill="none", stroke=c, stroke_width=4, stroke_linecap="round")
    s.rect(29, 41, 6, 9, fill=c)
    s.path(rrect_path(20, 50, 24, 6, 2), fill=c)


def chest_art(s, open_, wood_top="#c07a34", wood_bottom="#7a4318", band_top="#ffe27a", band_bottom="#c98a17"):
    """A chest in a 160 x 140 box, drawn into s: closed, or open with its glowing gold."""
    wood = s.linear([(0, wood_top), (1, wood_bottom)])
    gold = s.linear([(0, band_top), (1, band_bottom)])
    dark = lerp_color(wood_bottom, "#000000", 0.4)
    s.ellipse(80, 130, 70, 8, fill="#000000", fill_opacity=0.25)
    s.rect(14, 62, 132, 66, rx=8, fill=wood, stroke=dark, stroke_width=3)
    if open_:
        # lid thrown back: we see its inside above the box
        s.path("M16 64 L28 14 C60 6 100 6 132 14 L144 64 Z", fill=wood, stroke=dark, stroke_width=3, stroke_linejoin="round")
        s.path("M26 60 L35 22 C62 15 98 15 125 22 L134 60 Z", fill=dark)
        s.circle(80, 58, 46, fill=s.radial([(0, "#fff6b0", 0.95), (0.5, "#ffd43b", 0.45), (1, "#ffd43b", 0)]))
        coin = s.linear([(0, "#ffe27a"), (1, "#c98a17")])
        for x, y in ((56, 60), (70, 54), (86, 55), (100, 60), (78, 62), (64, 63), (94, 64)):
            s.circle(x, y, 8, fill=coin, stroke="#9c6b12", stroke_width=1)
    else:
        s.path("M14 64 C14 22 146 22 146 64 Z", fill=wood, stroke=dark, stroke_width=3)
    for x in (36, 124):
        s.rect(x - 6, 62, 12, 66, fill=gold)
    s.rect(12, 60, 136, 9, fill=gold)
    s.rect(68, 66, 24, 28, rx=4, fill=gold, stroke=lerp_color(band_bottom, "#000000", 0.3), stroke_width=2)
    s.circle(80, 78, 3.5, fill=dark)


def chest(open_):
    s = Svg(160, 140)
    chest_art(s, open_)
    return str(s)


def write_marks(out):
    out.sprite("UI/Theme/Use", mark_use(), (48, 48), note="mUse of a theme item")
    out.sprite("UI/Theme/Lock", mark_lock(), (48, 48), note="mLock of a theme item")
    out.sprite("UI/Theme/ItemFrame", item_frame(), (120, 170), slice_=[18, 18, 18, 18])
    out.sprite("UI/Theme/BtnPrev", arrow_button(False), (64, 64))
    out.sprite("UI/Theme/BtnNext", arrow_button(True), (64, 64))
    out.sprite("UI/Icon/Clock", icon_only(icon_clock), (40, 40))
    out.sprite("UI/Icon/Moves", icon_only(icon_moves), (40, 40))
    out.sprite("UI/Icon/Score", icon_only(icon_score), (40, 40))
    out.sprite("UI/Icon/ChestClosed", chest(False), (160, 140))
    out.sprite("UI/Icon/ChestOpen", chest(True), (160, 140))


# --- game menu and notices ---------------------------------------------------------------

def icon_play(s, c=WHITE):
    s.polygon([(20, 12), (52, 32), (20, 52)], fill=c, stroke=c, stroke_width=4, stroke_linejoin="round")


def icon_replay(s, c=WHITE):
    s.path("M50 34 A18 18 0 1 1 40 17", fill="none", stroke=c, stroke_width=6, stroke_linecap="round")
    s.polygon([(34, 6), (50, 16), (34, 28)], fill=c, stroke=c, stroke_width=2, stroke_linejoin="round")


def icon_calendar(s, c=WHITE):
    s.path(rrect_path(8, 12, 48, 44, 6), fill="none", stroke=c, stroke_width=5)
    s.rect(8, 12, 48, 12, rx=5, fill=c)
    s.path("M20 6 V16 M44 6 V16", stroke=c, stroke_width=5, stroke_linecap="round", fill="none")
    for row in range(2):
        for col in range(3):
            s.rect(16 + col * 12, 30 + row * 11, 7, 6, rx=1.5, fill=c)


def icon_stats(s, c=WHITE):
    for i, hgt in enumerate((18, 34, 26, 44)):
        s.rect(9 + i * 12, 54 - hgt, 9, hgt, rx=2, fill=c)
    s.path("M6 57 H58", stroke=c, stroke_width=4, stroke_linecap="round", fill="none")


def notice_bg():
    s = Svg(420, 88)
    s.path(rrect_path(2, 2, 416, 84, 40), fill="#0a1630", fill_opacity=0.85, stroke="#ffffff", stroke_width=3, stroke_opacity=0.6)
    return str(s)


def dot_badge():
    s = Svg(28, 28)
    s.circle(14, 14, 11.5, fill=s.linear([(0, "#ff6b6b"), (1, "#d6303a")]), stroke=WHITE, stroke_width=3)
    return str(s)


def write_menu(out):
    for name, fn in (("Play", icon_play), ("Replay", icon_replay), ("Daily", icon_calendar), ("Statistics", icon_stats)):
        out.sprite(f"UI/Icon/{name}", icon_only(fn), (56, 56), note="white, for dialog buttons")
    out.sprite("UI/Game/NoticeBg", notice_bg(), (420, 88), slice_=[42, 0, 42, 0], note="wand failure notice")
    out.sprite("UI/Icon/Badge", dot_badge(), (28, 28), note="attention dot, e.g. the game menu's daily button")


# --- progress bars and the loading emblem -------------------------------------------------

def progress_frame():
    s = Svg(400, 40)
    s.path(rrect_path(1.5, 1.5, 397, 37, 18.5), fill="#0a1630", fill_opacity=0.55, stroke="#ffffff", stroke_width=3, stroke_opacity=0.8)
    return str(s)


def progress_fill():
    s = Svg(400, 28)
    s.path(rrect_path(0, 0, 400, 28, 14), fill=s.linear([(0, "#8ff0a4"), (1, "#2b9a47")]))
    s.path(rrect_path(8, 3, 384, 9, 4.5), fill="#ffffff", fill_opacity=0.35)
    return str(s)


def logo():
    """Loading-screen emblem: a fan of three cards over a wave, with a fish. No lettering."""
    from fronts import SKINS, _face_n, ink
    s = Svg(360, 300)
    skin = SKINS[5]
    for suit, ang in (("Clubs", -28), ("Heart", 0), ("Spades", 28)):
        s.group(transform=f"translate(118 16) scale(1.3) rotate({ang} 48 190)")
        _face_n(5, skin, suit, s)
        s.group(transform="translate(6 5.75)")
        for el in rank_elements(1, "a", ink(skin, suit)):
            s.add(el)
        s.end()
        s.end()
    s.path("M40 236 C90 206 130 262 180 236 C230 210 270 262 320 236 C334 229 344 240 336 252 "
           "C300 292 60 292 24 252 C16 240 26 229 40 236 Z", fill=s.linear([(0, "#5fd6f0"), (1, "#1a6fc4")]))
    s.group(transform="translate(206 214) scale(1.5)")
    icon_fish(s, "#ffb347")
    s.end()
    return str(s)


def write_loading(out):
    out.sprite("UI/Dialog/ProgressFrame", progress_frame(), (400, 40), slice_=[20, 0, 20, 0])
    out.sprite("UI/Dialog/ProgressFill", progress_fill(), (400, 28), slice_=[14, 0, 14, 0], note="filled image, fill amount 0..1")
    out.sprite("UI/Loading/Logo", logo(), (360, 300))
