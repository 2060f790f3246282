"""Small deterministic SVG toolkit for the Sugarfall art generator.

Everything is written with the subset nanosvg understands: path, circle, ellipse, rect, polygon,
linear and radial gradients, opacity and stroke. No filters, text, masks or clip-paths, so
clipping and outlines are computed here on polygons.
"""

import math

# One palette for the whole game: (light, base, dark, deep) per colour word.
PALETTE = {
    "blue": ("#bfe6ff", "#3fa4ff", "#1666d6", "#0b3c8c"),
    "green": ("#d6ffb8", "#5fd23a", "#2b9a1c", "#135e10"),
    "orange": ("#ffe3b0", "#ff9f22", "#e0620b", "#8f3404"),
    "purple": ("#f0d4ff", "#b464ee", "#7a2fc4", "#45137a"),
    "red": ("#ffc9cf", "#ff4258", "#cc1432", "#7a0a1e"),
    "yellow": ("#fff7c2", "#ffd62a", "#f0a30a", "#9a5d00"),
}
COLOURS = ["blue", "green", "orange", "purple", "red", "yellow"]

CREAM = ("#fffaf0", "#fbe9cf", "#e9c9a0", "#a8764a")
CHOCO = ("#c98b5e", "#8a4f2c", "#5c2f17", "#3a1a0a")
PINK = ("#ffe6f1", "#ff9cc8", "#e8589a", "#9a2460")
GOLD = ("#fff3b0", "#ffd23c", "#f0a000", "#a35f00")
WHITE = "#ffffff"


def f(v):
    """Formats a number compactly and deterministically."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts_attr(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def path_d(points, closed=True):
    if not points:
        return ""
    d = "M" + f(points[0][0]) + " " + f(points[0][1])
    for x, y in points[1:]:
        d += "L" + f(x) + " " + f(y)
    if closed:
        d += "Z"
    return d


class Svg:
    """Collects defs and body elements and writes one SVG document."""

    def __init__(self, width, height, vb=None):
        self.width = width
        self.height = height
        self.vb = vb if vb is not None else (0, 0, width, height)
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, prefix="g"):
        self.ids += 1
        return "%s%d" % (prefix, self.ids)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("l")
        c = coord_fmt(units)
        s = ['<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>' % (
            gid, c(x1), c(y1), c(x2), c(y2),
            ' gradientUnits="userSpaceOnUse"' if units == "userSpaceOnUse" else "")]
        for st in stops:
            s.append(stop(*st))
        s.append("</linearGradient>")
        self.defs.append("".join(s))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("r")
        c = coord_fmt(units)
        extra = ""
        if fx is not None:
            extra += ' fx="%s" fy="%s"' % (c(fx), c(fy))
        if units == "userSpaceOnUse":
            extra += ' gradientUnits="userSpaceOnUse"'
        s = ['<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>' % (gid, c(cx), c(cy), c(r), extra)]
        for st in stops:
            s.append(stop(*st))
        s.append("</radialGradient>")
        self.defs.append("".join(s))
        return "url(#%s)" % gid

    def add(self, element):
        self.body.append(element)

    def text(self):
        vb = " ".join(f(v) for v in self.vb)
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
            f(self.width), f(self.height), vb)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)


def coord_fmt(units):
    """nanosvg reads bounding-box gradient coordinates only as percentages."""
    if units == "userSpaceOnUse":
        return f
    return lambda v: f(v * 100) + "%"


def stop(offset, colour, opacity=1.0):
    if opacity >= 1.0:
        return '<stop offset="%s" stop-color="%s"/>' % (f(offset), colour)
    return '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(offset), colour, "%.2f" % opacity)


def style(fill="none", stroke=None, sw=None, opacity=None, fill_opacity=None, join="round", cap=None):
    s = ' fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="%s"' % (stroke, f(sw if sw else 1), join)
        if cap:
            s += ' stroke-linecap="%s"' % cap
    if opacity is not None and opacity < 1.0:
        s += ' opacity="%.2f"' % opacity
    if fill_opacity is not None and fill_opacity < 1.0:
        s += ' fill-opacity="%.2f"' % fill_opacity
    return s


def poly(points, **kw):
    return '<path d="%s"%s/>' % (path_d(points), style(**kw))


def polyline(points, **kw):
    return '<path d="%s"%s/>' % (path_d(points, closed=False), style(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), style(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), style(**kw))


def rect(x, y, w, h, rx=0, **kw):
    r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, style(**kw))


def raw_path(d, **kw):
    return '<path d="%s"%s/>' % (d, style(**kw))


# ---------------------------------------------------------------------------------------------
# Geometry on polygons (lists of (x, y)).


def ring_points(cx, cy, r, n=72, start=-math.pi / 2):
    return [(cx + r * math.cos(start + 2 * math.pi * k / n), cy + r * math.sin(start + 2 * math.pi * k / n))
            for k in range(n)]


def ellipse_points(cx, cy, rx, ry, n=72):
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def rounded_rect_points(x, y, w, h, r, per_corner=8):
    r = min(r, w / 2, h / 2)
    pts = []
    corners = [(x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0),
               (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi)]
    for cx, cy, a0 in corners:
        for k in range(per_corner + 1):
            a = a0 + (math.pi / 2) * k / per_corner
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_polygon(vertices, r, per_corner=6):
    """Rounds every corner of a polygon by a circular arc of radius r (clamped to the edges)."""
    n = len(vertices)
    out = []
    for k in range(n):
        p0 = vertices[k - 1]
        p1 = vertices[k]
        p2 = vertices[(k + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        u1 = (v1[0] / l1, v1[1] / l1)
        u2 = (v2[0] / l2, v2[1] / l2)
        cosang = max(-1.0, min(1.0, u1[0] * u2[0] + u1[1] * u2[1]))
        ang = math.acos(cosang)
        if ang < 1e-3 or abs(ang - math.pi) < 1e-3:
            out.append(p1)
            continue
        t = r / math.tan(ang / 2)
        t = min(t, l1 * 0.45, l2 * 0.45)
        rr = t * math.tan(ang / 2)
        a = (p1[0] + u1[0] * t, p1[1] + u1[1] * t)
        b = (p1[0] + u2[0] * t, p1[1] + u2[1] * t)
        bis = (u1[0] + u2[0], u1[1] + u2[1])
        bl = math.hypot(*bis)
        bis = (bis[0] / bl, bis[1] / bl)
        dc = rr / math.sin(ang / 2)
        c = (p1[0] + bis[0] * dc, p1[1] + bis[1] * dc)
        a0 = math.atan2(a[1] - c[1], a[0] - c[0])
        a1 = math.atan2(b[1] - c[1], b[0] - c[0])
        da = a1 - a0
        while da > math.pi:
            da -= 2 * math.pi
        while da < -math.pi:
            da += 2 * math.pi
        for s in range(per_corner + 1):
            aa = a0 + da * s / per_corner
            out.append((c[0] + rr * math.cos(aa), c[1] + rr * math.sin(aa)))
    return out


def star_vertices(cx, cy, r_out, r_in, n=5, start=-math.pi / 2):
    v = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = start + math.pi * k / n
        v.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return v


def regular_polygon(cx, cy, r, n, start=-math.pi / 2):
    return [(cx + r * math.cos(start + 2 * math.pi * k / n), cy + r * math.sin(start + 2 * math.pi * k / n))
            for k in range(n)]


def transform(points, sx=1.0, sy=None, cx=50.0, cy=50.0, dx=0.0, dy=0.0, rot=0.0):
    """Scales about (cx, cy), rotates by rot radians, then translates by (dx, dy)."""
    if sy is None:
        sy = sx
    c = math.cos(rot)
    s = math.sin(rot)
    out = []
    for x, y in points:
        x0 = (x - cx) * sx
        y0 = (y - cy) * sy
        out.append((cx + x0 * c - y0 * s + dx, cy + x0 * s + y0 * c + dy))
    return out


def area(points):
    a = 0.0
    n = len(points)
    for k in range(n):
        x0, y0 = points[k]
        x1, y1 = points[(k + 1) % n]
        a += x0 * y1 - x1 * y0
    return a / 2


def bbox(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def clip_polygon(subject, clip):
    """Sutherland-Hodgman: clips any polygon against a convex polygon."""
    if area(clip) < 0:
        clip = list(reversed(clip))
    out = list(subject)
    n = len(clip)
    for k in range(n):
        if not out:
            break
        a = clip[k]
        b = clip[(k + 1) % n]
        inp = out
        out = []

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = b[0] - a[0], b[1] - a[1]
            den = dx1 * dy2 - dy1 * dx2
            if abs(den) < 1e-12:
                return q
            t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den
            return (p[0] + dx1 * t, p[1] + dy1 * t)

        for m in range(len(inp)):
            cur = inp[m]
            prev = inp[m - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
    return out


def band(cx, cy, width, length, angle):
    """A long rectangle of the given width centred on (cx, cy), rotated by angle radians."""
    c = math.cos(angle)
    s = math.sin(angle)
    hw = width / 2
    hl = length / 2
    corners = [(-hw, -hl), (hw, -hl), (hw, hl), (-hw, hl)]
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in corners]


def offset_polygon(points, d):
    """Moves every vertex along its averaged normal by d (positive = outward for CCW screen polygons)."""
    n = len(points)
    sign = 1 if area(points) > 0 else -1
    out = []
    for k in range(n):
        p0 = points[k - 1]
        p1 = points[k]
        p2 = points[(k + 1) % n]
        e1 = (p1[0] - p0[0], p1[1] - p0[1])
        e2 = (p2[0] - p1[0], p2[1] - p1[1])
        n1 = (e1[1], -e1[0])
        n2 = (e2[1], -e2[0])
        l1 = math.hypot(*n1) or 1
        l2 = math.hypot(*n2) or 1
        nx = n1[0] / l1 + n2[0] / l2
        ny = n1[1] / l1 + n2[1] / l2
        ln = math.hypot(nx, ny) or 1
        out.append((p1[0] + sign * d * nx / ln, p1[1] + sign * d * ny / ln))
    return out


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lerp(a, b, t):
    return a + (b - a) * t
