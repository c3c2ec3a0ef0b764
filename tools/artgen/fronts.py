"""Card front skins CardFront_01 .. CardFront_06, each also in four suit colours (CardFront_NN_4C).

Each skin has one face per suit ("<Suit>_N", shared by every rank: the card template lays the
rank picture over the top-left corner) and, for the three classic skins, a face per court card
("<Suit>_11" .. "<Suit>_13") with a drawn figure. Top-left 30 x 36 is kept free for the rank
picture; the top 48 units (the tableau overlap) always show rank and suit.
"""
from glyphs import RED, SUIT_NAMES, place, rank_elements, suit_path
from svg import Svg, f, lerp_color, rrect_path

CARD_W, CARD_H = 96, 136
RANK_RECT = [3, 4, 30, 36]  # x, y, w, h inside the card, design units

TRUE_RED = "#d0142c"
TRUE_BLACK = "#16181c"

# Per skin: look of the face. style is the rank picture family (b for 1-3, a for 4-6).
SKINS = {
    1: dict(name="Classic ivory", style="b", picture=True, paper=("#fffdf6", "#f3ecd9"), edge="#b9a980",
            frame="#c9a34a", red="#c8102e", black="#17191d", robe_red="#b3202a", robe_black="#24428f"),
    2: dict(name="Royal navy", style="b", picture=True, paper=("#ffffff", "#eef1f7"), edge="#9aa6bd",
            frame="#1f3a6e", red="#cf1430", black="#121826", robe_red="#a3162b", robe_black="#1c3f78"),
    3: dict(name="Parchment", style="b", picture=True, paper=("#fbf1dc", "#ead7b0"), edge="#9d7c4a",
            frame="#8a5a2b", red="#b8141f", black="#201813", robe_red="#9c2a1c", robe_black="#2f4a3a"),
    4: dict(name="Modern", style="a", picture=False, paper=("#ffffff", "#f2f4f7"), edge="#b8bec9",
            frame=None, red=TRUE_RED, black=TRUE_BLACK),
    5: dict(name="Large print", style="a", picture=False, paper=("#ffffff", "#eef0f3"), edge="#aeb4bf",
            frame=None, red="#d6102a", black="#111317"),
    6: dict(name="Pastel", style="a", picture=False, paper=None, edge="#a9b0bb",
            frame=None, red="#d3122b", black="#15171b"),
}

PASTEL = {"Spades": ("#f1f5fc", "#dfe7f5"), "Heart": ("#fff4f5", "#fbdfe3"),
          "Clubs": ("#f1faf3", "#dcefe1"), "Diamonds": ("#fff8ef", "#fbe7cf")}


# The four-colour fronts keep spades black and hearts red and give diamonds and clubs their own
# colours, so that every suit can be told from every other at a glance.
FOUR_COLOUR = {"Diamonds": "#1b5cc8", "Clubs": "#16803c"}


def ink(skin, suit):
    if skin.get("four") and suit in FOUR_COLOUR:
        return FOUR_COLOUR[suit]
    return skin["red"] if suit in RED else skin["black"]


def four_colour(skin):
    """The same design with a colour per suit."""
    return dict(skin, four=True, name=skin["name"] + ", four colours")


def _suit(s, suit, x, y, size, fill, **kw):
    s.group(transform=place(None, x, y, size))
    s.path(suit_path(suit), fill=fill, **kw)
    s.end()


def _base(s, skin, suit):
    top, bottom = skin["paper"] if skin["paper"] else PASTEL[suit]
    # soft drop shadow one unit down, then the card body
    s.path(rrect_path(0.5, 1.2, CARD_W - 1, CARD_H - 1.4, 8), fill="#000000", fill_opacity=0.18)
    s.path(rrect_path(0.5, 0.5, CARD_W - 1, CARD_H - 1.5, 7.5), fill=s.linear([(0, top), (1, bottom)]),
           stroke=skin["edge"], stroke_width=1)


def _corner_suit(s, skin, suit):
    _suit(s, suit, 64, 8, 26, ink(skin, suit))


def _face_n(skin_no, skin, suit, s=None):
    own = s is None
    s = s or Svg(CARD_W, CARD_H)
    _base(s, skin, suit)
    col = ink(skin, suit)
    if skin_no == 1:
        s.path(rrect_path(5, 50, 86, 81, 5), fill="none", stroke=skin["frame"], stroke_width=1, stroke_opacity=0.8)
        s.circle(48, 90, 30, fill=s.radial([(0, "#ffffff", 0.9), (1, skin["paper"][1], 0)]))
        _suit(s, suit, 22, 64, 52, col)
        _corner_suit(s, skin, suit)
    elif skin_no == 2:
        s.path(rrect_path(4, 4, 88, 127, 5), fill="none", stroke=skin["frame"], stroke_width=1.4)
        s.path(rrect_path(6.5, 6.5, 83, 122, 3.5), fill="none", stroke=skin["frame"], stroke_width=0.6)
        _suit(s, suit, 23, 60, 50, col)
        _corner_suit(s, skin, suit)
    elif skin_no == 3:
        _parchment_frame(s, skin)
        _suit(s, suit, 24, 66, 48, s.linear([(0, lerp_color(col, "#ffffff", 0.15)), (1, lerp_color(col, "#000000", 0.3))]))
        _corner_suit(s, skin, suit)
    elif skin_no == 4:
        # coloured stripe along the bottom, suit large in the lower right
        # a frame in the suit's colour, open at the top-left where the rank sits
        s.path("M40 4.5 H85 A6.5 6.5 0 0 1 91.5 11 V125 A6.5 6.5 0 0 1 85 131.5 H11 A6.5 6.5 0 0 1 4.5 125 V48",
               fill="none", stroke=col, stroke_width=1.6, stroke_opacity=0.45, stroke_linecap="round")
        _suit(s, suit, 30, 58, 56, col)
        _corner_suit(s, skin, suit)
    elif skin_no == 5:
        _suit(s, suit, 18, 58, 62, col)
        _corner_suit(s, skin, suit)
    else:
        _suit(s, suit, 6, 50, 84, lerp_color(PASTEL[suit][1], col, 0.12))
        _suit(s, suit, 27, 70, 42, col)
        _corner_suit(s, skin, suit)
    return str(s) if own else None


def _parchment_frame(s, skin):
    c = skin["frame"]
    s.path(rrect_path(5, 50, 86, 81, 4), fill="none", stroke=c, stroke_width=1.2)
    # small curls in the frame's lower corners
    for x, sx in ((5, 1), (91, -1)):
        s.path(f"M{f(x)} 121 C{f(x + 8 * sx)} 121 {f(x + 10 * sx)} 127 {f(x + 5 * sx)} 128 C{f(x + 2 * sx)} 129 {f(x + 2 * sx)} 125 {f(x + 5 * sx)} 125",
               fill="none", stroke=c, stroke_width=1, stroke_linecap="round")


# --- court figures -------------------------------------------------------------------------

SKIN_TONE = "#f3cba5"
GOLD = ("#ffe27a", "#d49a22")


def _court(skin_no, skin, suit, rank, s=None):
    own = s is None
    s = s or Svg(CARD_W, CARD_H)
    _base(s, skin, suit)
    red = suit in RED
    robe = skin["robe_red"] if red else skin["robe_black"]
    robe2 = skin["robe_black"] if red else skin["robe_red"]
    # the panel starts below the 48-unit tableau overlap so a covered court card shows only its index
    fx, fy, fw, fh = 8, 48, 80, 89
    panel_top = {1: "#fbf3dc", 2: "#e9eef8", 3: "#f1dfba"}[skin_no]
    panel_bottom = {1: "#ead9ad", 2: "#c9d4ea", 3: "#d9bd88"}[skin_no]
    squash = 83 / fh
    s.path(rrect_path(fx, fy, fw, fh * squash, 6), fill=s.linear([(0, panel_top), (1, panel_bottom)]),
           stroke=skin["frame"], stroke_width=1.2)
    gold = s.linear([(0, GOLD[0]), (1, GOLD[1])])
    s.group(transform=f"translate({fx} {fy}) scale(1 {f(squash)})")
    cx = fw / 2
    # robe and shoulders
    s.path(f"M6 {fh - 1} C7 70 20 61 {cx} 61 C60 61 73 70 74 {fh - 1} Z", fill=robe)
    s.path(f"M{cx - 14} 63 C{cx - 9} 75 {cx - 4} 80 {cx} 84 C{cx + 4} 80 {cx + 9} 75 {cx + 14} 63", fill=robe2, fill_opacity=0.85)
    s.path(f"M{cx - 14} 63 L{cx} 84 L{cx + 14} 63", fill="none", stroke=gold, stroke_width=2.4, stroke_linejoin="round")
    _suit(s, suit, cx - 6, 70, 12, "#ffffff")
    # neck and head
    s.rect(cx - 4.5, 50, 9, 12, fill=SKIN_TONE)
    hair = {
        11: {"Spades": "#3b2a1e", "Heart": "#6b3f1f", "Clubs": "#a0522d", "Diamonds": "#d9a441"},
        12: {"Spades": "#2f2420", "Heart": "#c98a2e", "Clubs": "#8b4a22", "Diamonds": "#e0b34a"},
        13: {"Spades": "#8d8d8d", "Heart": "#b9b9b9", "Clubs": "#6b4a2f", "Diamonds": "#a8703a"},
    }[rank][suit]
    if rank == 12:  # long hair behind the face
        s.path(f"M{cx - 15} 42 C{cx - 17} 22 {cx + 17} 22 {cx + 15} 42 C{cx + 15} 52 {cx + 19} 58 {cx + 20} 64 "
               f"L{cx + 9} 60 L{cx - 9} 60 L{cx - 20} 64 C{cx - 19} 58 {cx - 15} 52 {cx - 15} 42 Z", fill=hair)
    s.ellipse(cx, 41, 11.5, 13.5, fill=SKIN_TONE, stroke="#a26c47", stroke_width=0.7)
    # eyes, brows, cheeks and mouth
    for ex in (cx - 4.5, cx + 4.5):
        s.ellipse(ex, 40, 1.4, 1.7, fill="#2b2118")
        s.path(f"M{f(ex - 2.6)} 36.6 Q{f(ex)} 35.2 {f(ex + 2.6)} 36.6", fill="none", stroke="#4a3020", stroke_width=0.9, stroke_linecap="round")
    if rank == 12:
        for ex in (cx - 6.5, cx + 6.5):
            s.circle(ex, 45.5, 2.2, fill="#ff8a8a", fill_opacity=0.45)
    if rank == 13:
        s.path(f"M{cx - 11} 43 C{cx - 11} 58 {cx - 5} 64 {cx} 64 C{cx + 5} 64 {cx + 11} 58 {cx + 11} 43 "
               f"C{cx + 8} 50 {cx + 4} 47 {cx} 49 C{cx - 4} 47 {cx - 8} 50 {cx - 11} 43 Z", fill=hair)
        s.path(f"M{cx - 6} 47.8 C{cx - 3} 45.8 {cx + 3} 45.8 {cx + 6} 47.8", fill="none", stroke="#6e6e6e", stroke_width=1.6, stroke_linecap="round")
    else:
        s.path(f"M{cx - 3} 48 Q{cx} 50.3 {cx + 3} 48", fill="none", stroke="#b0413e", stroke_width=1.1, stroke_linecap="round")
    # headwear
    if rank == 13:
        s.path(f"M{cx - 14} 31 L{cx - 16} 12 L{cx - 8} 21 L{cx} 7 L{cx + 8} 21 L{cx + 16} 12 L{cx + 14} 31 Z",
               fill=gold, stroke="#9c6b12", stroke_width=0.8, stroke_linejoin="round")
        s.rect(cx - 14.5, 27, 29, 5, rx=1.5, fill=gold, stroke="#9c6b12", stroke_width=0.8)
        for jx, jc in ((cx - 8, "#2d6bd8"), (cx, "#d8263a"), (cx + 8, "#2d6bd8")):
            s.circle(jx, 29.5, 1.7, fill=jc)
        for px, py in ((cx - 16, 12), (cx, 7), (cx + 16, 12)):
            s.circle(px, py, 1.8, fill="#fff6d0", stroke="#9c6b12", stroke_width=0.6)
    elif rank == 12:
        s.path(f"M{cx - 10} 29 L{cx - 9} 19 L{cx - 4.5} 24 L{cx} 16 L{cx + 4.5} 24 L{cx + 9} 19 L{cx + 10} 29 Z",
               fill=gold, stroke="#9c6b12", stroke_width=0.7, stroke_linejoin="round")
        s.circle(cx, 25.5, 1.8, fill="#d8263a")
        s.path(f"M{cx - 11.5} 36 C{cx - 10} 29 {cx + 10} 29 {cx + 11.5} 36 C{cx + 6} 32 {cx - 6} 32 {cx - 11.5} 36 Z", fill=hair)
    else:
        s.path(f"M{cx - 11.5} 37 C{cx - 12} 30 {cx + 12} 30 {cx + 11.5} 37 C{cx + 6} 34 {cx - 6} 34 {cx - 11.5} 37 Z", fill=hair)
        s.path(f"M{cx - 15} 33 C{cx - 14} 20 {cx + 14} 18 {cx + 17} 30 C{cx + 8} 28 {cx - 6} 29 {cx - 15} 33 Z", fill=robe,
               stroke="#00000033", stroke_width=0.6)
        s.path(f"M{cx + 9} 24 C{cx + 16} 14 {cx + 22} 12 {cx + 28} 9", fill="none", stroke=gold, stroke_width=2.6, stroke_linecap="round")
        s.path(f"M{cx + 12} 21 C{cx + 18} 15 {cx + 22} 14 {cx + 26} 13", fill="none", stroke="#ffffff", stroke_width=0.8,
               stroke_linecap="round", stroke_opacity=0.8)
    # the figure's attribute on its left side: sceptre, flower or halberd
    if rank == 13:
        s.path("M66 86 L69 46", stroke=gold, stroke_width=2.6, stroke_linecap="round", fill="none")
        s.circle(69.2, 44, 3.6, fill=gold, stroke="#9c6b12", stroke_width=0.6)
    elif rank == 12:
        s.path("M66 86 C66 70 67 60 68 52", stroke="#3f7d3a", stroke_width=1.6, fill="none")
        for ang in range(0, 360, 60):
            import math
            px = 68 + 3.6 * math.cos(math.radians(ang)); py = 48 + 3.6 * math.sin(math.radians(ang))
            s.circle(px, py, 2.6, fill="#ff6f91" if red else "#ffffff", stroke="#b2385a" if red else "#8fa0c0", stroke_width=0.5)
        s.circle(68, 48, 2, fill=GOLD[0])
    else:
        s.path("M67 86 L67 40", stroke="#8a5a2b", stroke_width=1.8, fill="none")
        s.path("M67 36 L63.5 46 L67 44 L70.5 46 Z", fill="#c9ced6", stroke="#6b7280", stroke_width=0.6)
    s.end()
    _corner_suit(s, skin, suit)
    return str(s) if own else None


def preview(skin_no):
    """Choice picture for the theme screen: an ace and a king of the skin, fanned."""
    skin = SKINS[skin_no]
    s = Svg(160, 180, 200, 225)
    for suit, rank, t in (("Spades", 1, "translate(32 46) rotate(-10 48 136)"), ("Heart", 13, "translate(76 34) rotate(10 48 136)")):
        s.group(transform=t)
        if skin["picture"] and rank >= 11:
            _court(skin_no, skin, suit, rank, s)
        else:
            _face_n(skin_no, skin, suit, s)
        gt = "translate(6 5.75)" if skin["style"] == "a" else "translate(7 5.75) scale(0.92 1)"
        s.group(transform=gt)
        for el in rank_elements(rank, skin["style"], ink(skin, suit)):
            s.add(el)
        s.end()
        s.end()
    return str(s)


def write(out):
    layout = {}
    for n, plain in SKINS.items():
        for skin, name in ((plain, f"CardFront_{n:02d}"), (four_colour(plain), f"CardFront_{n:02d}_4C")):
            for suit in SUIT_NAMES:
                out.sprite(f"Theme/{name}/{suit}_N", _face_n(n, skin, suit), (CARD_W, CARD_H))
                if skin["picture"]:
                    for r in (11, 12, 13):
                        out.sprite(f"Theme/{name}/{suit}_{r}", _court(n, skin, suit, r), (CARD_W, CARD_H))
            tint = {"red": skin["red"], "black": skin["black"]}
            if skin.get("four"):
                tint.update(blue=FOUR_COLOUR["Diamonds"], green=FOUR_COLOUR["Clubs"])
            layout[name] = {"title": skin["name"], "rankStyle": 1 if skin["style"] == "a" else 2,
                            "pictureCourts": skin["picture"], "rankTint": tint}
        out.sprite(f"Img/CardFront_{n:02d}", preview(n), (160, 180), note="theme screen choice picture")
    out.extra["cardFront"] = {
        "cardSize": [CARD_W, CARD_H],
        "suitNumberRect": RANK_RECT,
        "note": "Suit_Number shows poker/g_card_letter_<a|b>_small_<rank> (white) tinted with rankTint by suit colour",
        "skins": layout,
    }
