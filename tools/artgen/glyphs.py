"""Suit shapes and rank glyphs drawn as paths (the rasteriser cannot draw text).

Suits are filled paths in a 100 x 100 box. Ranks are centre-line strokes in a 24 x 32.5 box,
so the two styles differ by pen (weight, caps, serifs) rather than by hand-drawn outlines:
  style "a": heavy rounded sans, used by the modern fronts;
  style "b": lighter serif face, used by the classic fronts.
"""
from svg import circle_path, f

SUIT_NAMES = ["Spades", "Heart", "Clubs", "Diamonds"]  # suit 1..4
RED = {"Heart", "Diamonds"}

_CLUB = (
    circle_path(50, 27, 22)
    + circle_path(26, 59, 22)
    + circle_path(74, 59, 22)
    + circle_path(50, 54, 13)
    # stem wound the same way as the circles so the nonzero fill unites them
    + "M54 60 C55 76 60 88 70 97 H30 C40 88 45 76 46 60 Z"
)

SUITS = {
    "Spades": "M50 3 C56 16 68 27 82 39 C93 48 98 56 98 65 C98 78 88 87 76 87 C66 87 58 82 54 75 "
    "C55 85 59 92 67 97 H33 C41 92 45 85 46 75 C42 82 34 87 24 87 C12 87 2 78 2 65 "
    "C2 56 7 48 18 39 C32 27 44 16 50 3 Z",
    "Heart": "M50 93 C47 87 36 77 22 64 C9 52 2 42 2 29 C2 14 13 4 27 4 C37 4 45 10 50 19 "
    "C55 10 63 4 73 4 C87 4 98 14 98 29 C98 42 91 52 78 64 C64 77 53 87 50 93 Z",
    "Clubs": _CLUB,
    "Diamonds": "M50 2 C58 17 70 34 88 50 C70 66 58 83 50 98 C42 83 30 66 12 50 C30 34 42 17 50 2 Z",
}


def suit_path(name):
    return SUITS[name]


def place(d, x, y, size):
    """A group transform that maps the 100-box suit to (x, y) with edge `size`."""
    return f"translate({f(x)} {f(y)}) scale({f(size / 100)})"


def _flip(d_points):
    return d_points


# Rank skeletons: list of subpaths. "serif" entries are drawn only in style b.
_SIX = "M18.5 3.5 C16.5 2 14.5 1.5 12.5 1.5 C6.5 1.5 3.5 8 3.5 17 C3.5 26 6.5 31 12.5 31 C17.5 31 20.5 27.5 20.5 22.5 C20.5 17.5 17.5 14 12.5 14 C8.5 14 5 16.5 3.8 20"


def _rot180(d):
    """Rotate a path of absolute M/L/H/V/C commands by 180 degrees inside the glyph box."""
    out, toks = [], d.replace(",", " ").split()
    i, cmd = 0, None
    while i < len(toks):
        t = toks[i]
        if t[0].isalpha():
            cmd = t[0]
            rest = t[1:]
            out.append(cmd)
            if rest:
                toks[i] = rest
            else:
                i += 1
            continue
        x = float(toks[i]); y = float(toks[i + 1])
        out.append(f"{f(24 - x)} {f(32.5 - y)}")
        i += 2
    return " ".join(out)


RANKS = {
    1: {"main": ["M2.5 31 L12 1.5 L21.5 31", "M6.3 21 H17.7"], "serif": ["M0 31 H6", "M18 31 H24"]},
    2: {"main": ["M3.8 8.5 C4.3 3.5 8 1.5 12.3 1.5 C17 1.5 20.3 4.5 20.3 9 C20.3 14.5 15 18.5 4 31 H21"], "serif": []},
    3: {"main": ["M4 5 C5.8 2.6 8.8 1.5 12 1.5 C17 1.5 20 4.2 20 8.5 C20 13 16.3 15.5 10.5 15.5 C17 15.5 21 18.5 21 23.5 C21 28.5 17 31 12 31 C8.5 31 5.5 30 3.5 27.5"], "serif": []},
    4: {"main": ["M16.5 31 V1.5 L2.8 22 H22.5"], "serif": ["M12.5 31 H20.5"]},
    5: {"main": ["M20 1.5 H6.5 L5 14.5 C7 13 9.5 12.5 12 12.5 C17.5 12.5 21 16 21 21.5 C21 27.5 17 31 11.5 31 C8.5 31 5.5 30 3.5 27.5"], "serif": []},
    6: {"main": [_SIX], "serif": []},
    7: {"main": ["M3 1.5 H21 C15.5 9 11.5 18 10 31"], "serif": ["M3 0 V6"]},
    8: {"main": [
        "M12 15 C7.5 15 4.6 12.4 4.6 8.3 C4.6 4.1 7.6 1.5 12 1.5 C16.4 1.5 19.4 4.1 19.4 8.3 C19.4 12.4 16.5 15 12 15 Z",
        "M12 15 C6.7 15 3.5 18.5 3.5 23 C3.5 28 7 31 12 31 C17 31 20.5 28 20.5 23 C20.5 18.5 17.3 15 12 15 Z"], "serif": []},
    9: {"main": [_rot180(_SIX)], "serif": []},
    10: {"main": ["M0.8 6.5 L5.3 1.8 V31",
                  "M17 1.5 C20.8 1.5 23.2 7 23.2 16.25 C23.2 25.5 20.8 31 17 31 C13.2 31 10.8 25.5 10.8 16.25 C10.8 7 13.2 1.5 17 1.5 Z"],
         "serif": ["M1.5 31 H9"], "narrow": True},
    11: {"main": ["M17 1.5 V22 C17 28 14.2 31 10.2 31 C6.7 31 4.2 29 3.2 25.5"], "serif": ["M11.5 1.5 H22"]},
    12: {"main": ["M12 1.5 C17.6 1.5 21 7.6 21 16 C21 24.4 17.6 30.5 12 30.5 C6.4 30.5 3 24.4 3 16 C3 7.6 6.4 1.5 12 1.5 Z",
                  "M13.5 22.5 L21.8 32"], "serif": []},
    13: {"main": ["M4.5 1.5 V31", "M20.5 1.5 L5 19", "M10.3 13.2 L21.2 31"],
         "serif": ["M1 1.5 H8", "M1 31 H8", "M16.5 1.5 H23.5", "M17.5 31 H24"]},
}

GLYPH_W, GLYPH_H = 24.0, 32.5


def rank_elements(rank, style, colour="#ffffff"):
    """SVG elements of the rank glyph in its 24 x 32.5 box."""
    g = RANKS[rank]
    narrow = g.get("narrow", False)
    if style == "a":
        w = 3.9 if narrow else 4.6
        main = " ".join(g["main"])
        return [f'<path d="{main}" fill="none" stroke="{colour}" stroke-width="{f(w)}" stroke-linecap="round" stroke-linejoin="round"/>']
    w = 3.2 if narrow else 3.7
    main = " ".join(g["main"])
    els = [f'<path d="{main}" fill="none" stroke="{colour}" stroke-width="{f(w)}" stroke-linecap="butt" stroke-linejoin="miter"/>']
    if g["serif"]:
        els.append(f'<path d="{" ".join(g["serif"])}" fill="none" stroke="{colour}" stroke-width="2.2" stroke-linecap="butt"/>')
    return els
