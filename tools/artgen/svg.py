"""Tiny SVG writer for the art generator.

Only what the game's rasteriser (nanosvg) draws reliably: paths, basic shapes, linear and
radial gradients, groups with transforms, opacity. No text, filters, masks, patterns, clips
or <use>: shared shapes are inlined by the generator instead.
"""


def f(v):
    """Compact number formatting: two decimals at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f(v)
        out.append(f'{k}="{v}"')
    return " ".join(out)


class Svg:
    """Collects defs and body elements; str() gives the document."""

    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, prefix="g"):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox", transform=None):
        """Linear gradient; stops are (offset, colour[, opacity]). Returns url(#id)."""
        gid = self.uid("l")
        st = "".join(_stop(s) for s in stops)
        c = _bbox if units == "objectBoundingBox" else float
        self.defs.append(
            f'<linearGradient id="{gid}" {attrs(x1=c(x1), y1=c(y1), x2=c(x2), y2=c(y2), gradientUnits=units, gradientTransform=transform)}>{st}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox", transform=None):
        gid = self.uid("r")
        st = "".join(_stop(s) for s in stops)
        c = _bbox if units == "objectBoundingBox" else float
        self.defs.append(
            f'<radialGradient id="{gid}" {attrs(cx=c(cx), cy=c(cy), r=c(r), fx=c(cx), fy=c(cy), gradientUnits=units, gradientTransform=transform)}>{st}</radialGradient>'
        )
        return f"url(#{gid})"

    def add(self, el):
        self.body.append(el)
        return self

    def path(self, d, **kw):
        return self.add(f'<path d="{d}" {attrs(**kw)}/>')

    def rect(self, x, y, w, h, rx=None, **kw):
        return self.add(f"<rect {attrs(x=float(x), y=float(y), width=float(w), height=float(h), rx=None if rx is None else float(rx))} {attrs(**kw)}/>")

    def circle(self, cx, cy, r, **kw):
        return self.add(f"<circle {attrs(cx=float(cx), cy=float(cy), r=float(r))} {attrs(**kw)}/>")

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.add(f"<ellipse {attrs(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry))} {attrs(**kw)}/>")

    def polygon(self, pts, **kw):
        p = " ".join(f"{f(x)},{f(y)}" for x, y in pts)
        return self.add(f'<polygon points="{p}" {attrs(**kw)}/>')

    def group(self, transform=None, **kw):
        self.add(f"<g {attrs(transform=transform, **kw)}>")
        return self

    def end(self):
        return self.add("</g>")

    def __str__(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}" '
            f'viewBox="0 0 {f(self.vw)} {f(self.vh)}">{defs}{"".join(self.body)}</svg>\n'
        )


def _bbox(v):
    # nanosvg reads a bare number in bounding-box units as user units; percentages are exact.
    return f"{f(v * 100)}%"


def _stop(s):
    off, col = s[0], s[1]
    op = s[2] if len(s) > 2 else None
    return f'<stop {attrs(offset=float(off), stop_color=col, stop_opacity=None if op is None else float(op))}/>'


def rrect_path(x, y, w, h, r):
    """Rounded rectangle as a path (for shapes that need to be combined)."""
    return (
        f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
        f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}H{f(x + r)}"
        f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z"
    )


def circle_path(cx, cy, r, ccw=False):
    sweep = 0 if ccw else 1
    return (
        f"M{f(cx - r)} {f(cy)}A{f(r)} {f(r)} 0 1 {sweep} {f(cx + r)} {f(cy)}"
        f"A{f(r)} {f(r)} 0 1 {sweep} {f(cx - r)} {f(cy)}Z"
    )


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math

    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def poly_path(pts, close=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + ("Z" if close else "")


def lerp_color(a, b, t):
    a = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


class Rng:
    """Deterministic LCG so regenerated art is byte-identical."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()
