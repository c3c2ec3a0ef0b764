"""Bounding boxes of the generator's SVG elements, to leave out of a cut-out what cannot reach it.

Conservative on purpose: a curve's box holds its control points, an arc's box both end points
grown by its radii, a stroke grows the box by half its width, and a transformed box is the box of
its transformed corners. A piece that keeps too much only costs a little; one that drops too much
would show a hole, so every doubt keeps the element.
"""
import math
import re

_TAG = re.compile(r"<(\w+)\s*([^>]*?)/?>")
_ATTR = re.compile(r'([\w-]+)="([^"]*)"')
_NUM = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_PATH_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_TRANSFORM = re.compile(r"(\w+)\s*\(([^)]*)\)")

IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
_ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def _mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e, b * e2 + d * f2 + f)


def parse_transform(text):
    m = IDENTITY
    for name, args in _TRANSFORM.findall(text or ""):
        v = [float(x) for x in _NUM.findall(args)]
        if name == "translate":
            m = _mul(m, (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0))
        elif name == "scale":
            m = _mul(m, (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0))
        elif name == "rotate":
            a = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            m = _mul(m, (1, 0, 0, 1, cx, cy))
            m = _mul(m, (math.cos(a), math.sin(a), -math.sin(a), math.cos(a), 0, 0))
            m = _mul(m, (1, 0, 0, 1, -cx, -cy))
        elif name == "matrix":
            m = _mul(m, tuple(v[:6]))
        else:
            return None  # unknown: the caller keeps the element
    return m


def _apply(m, box):
    x0, y0, x1, y1 = box
    pts = [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
    xs = [m[0] * x + m[2] * y + m[4] for x, y in pts]
    ys = [m[1] * x + m[3] * y + m[5] for x, y in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def _path_box(d):
    pts = []
    tokens = _PATH_TOKEN.findall(d)
    i, cmd = 0, None
    x = y = sx = sy = 0.0
    lastc = lastq = None  # the previous segment's last control point (cubic, quadratic)
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                continue
        if cmd is None:
            return None
        n = _ARGS[cmd.upper()]
        if i + n > len(tokens) or any(t.isalpha() for t in tokens[i:i + n]):
            return None
        v = [float(t) for t in tokens[i:i + n]]
        i += n
        rel = cmd.islower()
        up = cmd.upper()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if up not in ("C", "S", "Q", "T"):
            lastc = lastq = None
        if up == "H":
            x = v[0] + (x if rel else 0)
            pts.append((x, y))
        elif up == "V":
            y = v[0] + (y if rel else 0)
            pts.append((x, y))
        elif up == "A":
            rx, ry = abs(v[0]), abs(v[1])
            r = max(rx, ry)
            nx, ny = v[5] + ox, v[6] + oy
            for px, py in ((x, y), (nx, ny)):
                pts += [(px - 2 * r, py - 2 * r), (px + 2 * r, py + 2 * r)]
            x, y = nx, ny
        elif up in ("S", "T"):
            # the first control point mirrors the previous one about the current point
            last = lastc if up == "S" else lastq
            pts.append((2 * x - last[0], 2 * y - last[1]) if last else (x, y))
            given = [(v[k] + ox, v[k + 1] + oy) for k in range(0, n, 2)]
            pts += given
            if up == "S":
                lastc, lastq = given[0], None
            else:
                lastq = (2 * x - last[0], 2 * y - last[1]) if last else (x, y)
                lastc = None
            x, y = given[-1]
            continue
        else:
            given = [(v[k] + ox, v[k + 1] + oy) for k in range(0, n, 2)]
            pts += given
            lastc = given[-2] if up == "C" else None
            lastq = given[0] if up == "Q" else None
            x, y = given[-1]
            if up == "M":
                sx, sy = x, y
                cmd = "l" if rel else "L"  # further pairs after a move are lines
    if not pts:
        return None
    return (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts))


def element_box(el):
    """Box of one self-closed element in its own coordinates, or None when unknown."""
    m = _TAG.match(el)
    if not m:
        return None
    tag, attrs = m.group(1), dict(_ATTR.findall(m.group(2)))
    num = lambda k, default=0.0: float(attrs.get(k, default))
    try:
        if tag == "path":
            box = _path_box(attrs.get("d", ""))
        elif tag == "rect":
            box = (num("x"), num("y"), num("x") + num("width"), num("y") + num("height"))
        elif tag == "circle":
            r = num("r")
            box = (num("cx") - r, num("cy") - r, num("cx") + r, num("cy") + r)
        elif tag == "ellipse":
            box = (num("cx") - num("rx"), num("cy") - num("ry"), num("cx") + num("rx"), num("cy") + num("ry"))
        elif tag == "polygon":
            v = [float(t) for t in _NUM.findall(attrs.get("points", ""))]
            xs, ys = v[0::2], v[1::2]
            box = (min(xs), min(ys), max(xs), max(ys)) if xs else None
        else:
            return None
    except (ValueError, IndexError):
        return None
    if box is None:
        return None
    if attrs.get("stroke", "none") != "none":
        w = num("stroke-width", 1) / 2 + 1
        box = (box[0] - w, box[1] - w, box[2] + w, box[3] + w)
    if "transform" in attrs:
        t = parse_transform(attrs["transform"])
        if t is None:
            return None
        box = _apply(t, box)
    return box


def used_defs(defs, body):
    """The defs a body refers to (by url(#id)); gradients nobody uses are left out."""
    refs = set(re.findall(r"url\(#([\w-]+)\)", "".join(body)))
    return [d for d in defs if (m := re.search(r'id="([\w-]+)"', d)) and m.group(1) in refs]


def cut(body, x0, y0, x1, y1, margin=2.0):
    """The body elements (groups kept whole where they reach) that may touch the box."""
    out = []
    stack = [(IDENTITY, [])]  # transform, kept elements of the open group
    for el in body:
        if el.startswith("<g"):
            attrs = dict(_ATTR.findall(el))
            t = parse_transform(attrs.get("transform", ""))
            stack.append((None if t is None or stack[-1][0] is None else _mul(stack[-1][0], t), [el]))
            continue
        if el.startswith("</g"):
            _, kept = stack.pop()
            if len(kept) > 1:
                stack[-1][1].extend(kept + [el])
            continue
        m = stack[-1][0]
        box = element_box(el) if m is not None else None
        if box is not None:
            bx0, by0, bx1, by1 = _apply(m, box)
            if bx1 < x0 - margin or bx0 > x1 + margin or by1 < y0 - margin or by0 > y1 + margin:
                continue
        stack[-1][1].append(el)
    out.extend(stack[0][1])
    return out
