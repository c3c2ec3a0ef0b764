"""Rank pictures for the "poker" sprite folder: white, tinted red or black by the card."""
from glyphs import rank_elements
from svg import Svg

RANK_W, RANK_H = 30, 36


def rank_svg(rank, style):
    s = Svg(RANK_W, RANK_H)
    # Style b is the narrower serif face; both stay centred in the same box so the card
    # template can place either at the same corner rectangle.
    t = "translate(3 1.75)" if style == "a" else "translate(4 1.75) scale(0.92 1)"
    s.group(transform=t)
    for el in rank_elements(rank, style):
        s.add(el)
    s.end()
    return str(s)


def write_ranks(out):
    for style in ("a", "b"):
        for r in range(1, 14):
            out.sprite(f"poker/g_card_letter_{style}_small_{r}", rank_svg(r, style), (RANK_W, RANK_H),
                       note="white glyph, tint per suit colour")
