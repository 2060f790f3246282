"""Turns words into SVG path outlines using a TrueType font (nanosvg has no <text>).

Reads the glyph outlines of the DejaVu font that the game ships with, so titles such as
"Amazing" become plain paths. Only what the titles need: cmap format 4, simple and composite glyphs.
"""

import struct

DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class Font:
    def __init__(self, path=DEFAULT_FONT):
        with open(path, "rb") as fh:
            self.data = fh.read()
        self.tables = {}
        num = struct.unpack_from(">H", self.data, 4)[0]
        for k in range(num):
            tag, _, off, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * k)
            self.tables[tag.decode("latin-1")] = (off, length)
        head = self.tables["head"][0]
        self.units = struct.unpack_from(">H", self.data, head + 18)[0]
        self.loc_long = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.num_glyphs = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        hhea = self.tables["hhea"][0]
        self.ascent = struct.unpack_from(">h", self.data, hhea + 4)[0]
        self.num_hmetrics = struct.unpack_from(">H", self.data, hhea + 34)[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        sub = None
        for k in range(count):
            pid, eid, off = struct.unpack_from(">HHI", self.data, base + 4 + 8 * k)
            if pid == 3 and eid == 1:
                sub = base + off
        if sub is None:
            raise ValueError("font has no Unicode BMP cmap")
        fmt = struct.unpack_from(">H", self.data, sub)[0]
        if fmt != 4:
            raise ValueError("unsupported cmap format %d" % fmt)
        segx2 = struct.unpack_from(">H", self.data, sub + 6)[0]
        seg = segx2 // 2
        ends = struct.unpack_from(">%dH" % seg, self.data, sub + 14)
        starts = struct.unpack_from(">%dH" % seg, self.data, sub + 16 + segx2)
        deltas = struct.unpack_from(">%dh" % seg, self.data, sub + 16 + 2 * segx2)
        ro_base = sub + 16 + 3 * segx2
        ranges = struct.unpack_from(">%dH" % seg, self.data, ro_base)
        cmap = {}
        for k in range(seg):
            for c in range(starts[k], min(ends[k], 0x24F) + 1):
                if ranges[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    addr = ro_base + 2 * k + ranges[k] + 2 * (c - starts[k])
                    g = struct.unpack_from(">H", self.data, addr)[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                cmap[c] = g
        return cmap

    def advance(self, g):
        hmtx = self.tables["hmtx"][0]
        k = min(g, self.num_hmetrics - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * k)[0]

    def _glyph_range(self, g):
        loca = self.tables["loca"][0]
        if self.loc_long:
            a, b = struct.unpack_from(">II", self.data, loca + 4 * g)
        else:
            a, b = struct.unpack_from(">HH", self.data, loca + 2 * g)
            a, b = a * 2, b * 2
        return self.tables["glyf"][0] + a, b - a

    def contours(self, g, depth=0):
        """List of contours; each a list of (x, y, on_curve) in font units."""
        off, length = self._glyph_range(g)
        if length == 0 or depth > 4:
            return []
        n = struct.unpack_from(">h", self.data, off)[0]
        p = off + 10
        if n >= 0:
            ends = struct.unpack_from(">%dH" % n, self.data, p)
            p += 2 * n
            ilen = struct.unpack_from(">H", self.data, p)[0]
            p += 2 + ilen
            npts = ends[-1] + 1 if n else 0
            flags = []
            while len(flags) < npts:
                fl = self.data[p]
                p += 1
                flags.append(fl)
                if fl & 8:
                    rep = self.data[p]
                    p += 1
                    flags.extend([fl] * rep)
            xs = []
            v = 0
            for fl in flags:
                if fl & 2:
                    d = self.data[p]
                    p += 1
                    v += d if fl & 16 else -d
                elif not fl & 16:
                    v += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                xs.append(v)
            ys = []
            v = 0
            for fl in flags:
                if fl & 4:
                    d = self.data[p]
                    p += 1
                    v += d if fl & 32 else -d
                elif not fl & 32:
                    v += struct.unpack_from(">h", self.data, p)[0]
                    p += 2
                ys.append(v)
            out = []
            start = 0
            for e in ends:
                out.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(start, e + 1)])
                start = e + 1
            return out
        out = []
        while True:
            fl, gi = struct.unpack_from(">HH", self.data, p)
            p += 4
            if fl & 1:
                dx, dy = struct.unpack_from(">hh", self.data, p)
                p += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, p)
                p += 2
            if fl & 8:
                p += 2
            elif fl & 0x40:
                p += 4
            elif fl & 0x80:
                p += 8
            for c in self.contours(gi, depth + 1):
                out.append([(x + dx, y + dy, on) for x, y, on in c])
            if not fl & 0x20:
                break
        return out


def _fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def contour_path(contour, tf):
    """Quadratic TrueType contour to an SVG path fragment, through the transform tf(x, y)."""
    pts = contour
    if not pts:
        return ""
    # Start at an on-curve point (or the midpoint of two off-curve points).
    k0 = next((i for i, p in enumerate(pts) if p[2]), None)
    if k0 is None:
        a, b = pts[0], pts[1]
        start = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, True)
        seq = pts[1:] + pts[:1]
    else:
        start = pts[k0]
        seq = pts[k0 + 1:] + pts[:k0]
    seq = seq + [start]
    x, y = tf(start[0], start[1])
    d = ["M%s %s" % (_fmt(x), _fmt(y))]
    ctrl = None
    for px, py, on in seq:
        if on:
            if ctrl is None:
                x, y = tf(px, py)
                d.append("L%s %s" % (_fmt(x), _fmt(y)))
            else:
                cx, cy = tf(*ctrl)
                x, y = tf(px, py)
                d.append("Q%s %s %s %s" % (_fmt(cx), _fmt(cy), _fmt(x), _fmt(y)))
                ctrl = None
        else:
            if ctrl is not None:
                mx, my = (ctrl[0] + px) / 2, (ctrl[1] + py) / 2
                cx, cy = tf(*ctrl)
                x, y = tf(mx, my)
                d.append("Q%s %s %s %s" % (_fmt(cx), _fmt(cy), _fmt(x), _fmt(y)))
            ctrl = (px, py)
    d.append("Z")
    return "".join(d)


_FONTS = {}


def font(path=DEFAULT_FONT):
    if path not in _FONTS:
        _FONTS[path] = Font(path)
    return _FONTS[path]


def text_width(text, size, path=DEFAULT_FONT, spacing=0.0):
    fo = font(path)
    scale = size / fo.units
    w = 0.0
    for ch in text:
        w += fo.advance(fo.cmap.get(ord(ch), 0)) * scale + spacing
    return w - spacing if text else 0.0


def text_path(text, x, baseline, size, path=DEFAULT_FONT, anchor="middle", spacing=0.0, arc=0.0):
    """SVG path data of a word. arc bends the baseline upward in the middle by that many units."""
    fo = font(path)
    scale = size / fo.units
    total = text_width(text, size, path, spacing)
    if anchor == "middle":
        x0 = x - total / 2
    elif anchor == "end":
        x0 = x - total
    else:
        x0 = x
    d = []
    pen = x0
    for ch in text:
        g = fo.cmap.get(ord(ch), 0)
        adv = fo.advance(g) * scale
        centre = pen + adv / 2
        u = ((centre - x0) / total * 2 - 1) if total else 0.0
        lift = arc * (1 - u * u)

        def tf(px, py, pen=pen, lift=lift):
            return pen + px * scale, baseline - lift - py * scale

        for c in fo.contours(g):
            d.append(contour_path(c, tf))
        pen += adv + spacing
    return "".join(d)
