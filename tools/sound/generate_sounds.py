#!/usr/bin/env python3
"""Synthesizes every sound cue and the two music loops of Sugarfall (deterministic: the same
run writes the same bytes).

Clips: assets/Sounds/<clip>.wav, 16-bit PCM mono, 22050 Hz, one per AudioManager clip.
Music: assets/Music/map.wav and assets/Music/play.wav, 16-bit PCM stereo, 22050 Hz, seamless loops
(note tails that run past the end are wrapped onto the start).

Usage: tools/sound/generate_sounds.py [--assets DIR] [--only NAME ...]
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


# ---------------------------------------------------------------------------------------------
# Signal helpers: a signal is a list of floats in -1..1.


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def n_samples(seconds):
    return int(round(seconds * RATE))


def mix_into(dst, src, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    need = start + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def env_exp(n, decay):
    """Exponential decay envelope; decay = seconds to fall to 1/e."""
    k = 1.0 / (decay * RATE)
    return [math.exp(-i * k) for i in range(n)]


def attack_release(sig, attack=0.005, release=0.02):
    n = len(sig)
    a = max(1, n_samples(attack))
    r = max(1, n_samples(release))
    for i in range(min(a, n)):
        sig[i] *= i / a
    for i in range(min(r, n)):
        sig[n - 1 - i] *= i / r
    return sig


def tone(freq, seconds, wave_kind="sine", decay=None, vibrato=0.0, vib_rate=5.5, sweep_to=None, harmonics=None,
         phase=0.0):
    """A pitched tone. freq may sweep exponentially to sweep_to over the tone."""
    n = n_samples(seconds)
    out = [0.0] * n
    ph = phase
    e = env_exp(n, decay) if decay else None
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to:
            f = freq * (sweep_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        ph += TAU * f / RATE
        if wave_kind == "sine":
            v = math.sin(ph)
        elif wave_kind == "triangle":
            x = (ph / TAU) % 1.0
            v = 4 * abs(x - 0.5) - 1
        elif wave_kind == "square":
            # Softened square: a few odd harmonics only, so it stays sweet rather than harsh.
            v = math.sin(ph) + math.sin(3 * ph) / 3 + math.sin(5 * ph) / 5 * 0.6
            v *= 0.75
        elif wave_kind == "saw":
            v = sum(math.sin(k * ph) / k for k in range(1, 6)) * 0.55
        else:
            raise ValueError(wave_kind)
        if harmonics:
            for mult, amp in harmonics:
                v += amp * math.sin(ph * mult)
        if e:
            v *= e[i]
        out[i] = v
    return out


def bell(freq, seconds, decay=0.35, bright=1.0):
    """A soft bell / glockenspiel: inharmonic partials with faster-decaying highs."""
    n = n_samples(seconds)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.6), (2.76, 0.3 * bright, 0.4), (5.4, 0.12 * bright, 0.25),
                (8.93, 0.05 * bright, 0.15)]
    out = [0.0] * n
    for mult, amp, dmul in partials:
        f = freq * mult
        if f > RATE / 2.2:
            continue
        k = 1.0 / (decay * dmul * RATE)
        w = TAU * f / RATE
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i * k)
    return attack_release(out, 0.002, 0.01)


def marimba(freq, seconds, decay=0.25):
    n = n_samples(seconds)
    out = [0.0] * n
    k1 = 1.0 / (decay * RATE)
    k4 = 1.0 / (decay * 0.25 * RATE)
    w = TAU * freq / RATE
    for i in range(n):
        out[i] = math.sin(w * i) * math.exp(-i * k1) + 0.35 * math.sin(4 * w * i) * math.exp(-i * k4) \
            + 0.15 * math.sin(10 * w * i) * math.exp(-i * k4 * 3)
    return attack_release(out, 0.001, 0.01)


class Noise:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    def white(self, seconds):
        return [self.rng.uniform(-1, 1) for _ in range(n_samples(seconds))]


def lowpass(sig, cutoff, cutoff_to=None):
    out = []
    y = 0.0
    n = len(sig)
    for i, x in enumerate(sig):
        c = cutoff if cutoff_to is None else cutoff * (cutoff_to / cutoff) ** (i / max(1, n - 1))
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(sig, cutoff):
    lp = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, lp)]


def bandpass(sig, low, high, low_to=None, high_to=None):
    return lowpass(highpass(sig, low), high, high_to)


def apply_env(sig, env):
    return [s * e for s, e in zip(sig, env)]


def shape_env(n, points):
    """Piecewise-linear envelope through (time fraction, level) points."""
    out = [0.0] * n
    for i in range(n):
        x = i / max(1, n - 1)
        for k in range(len(points) - 1):
            x0, y0 = points[k]
            x1, y1 = points[k + 1]
            if x0 <= x <= x1:
                out[i] = y0 + (y1 - y0) * ((x - x0) / (x1 - x0) if x1 > x0 else 0)
                break
    return out


def echo(sig, delay, feedback=0.35, repeats=3):
    d = n_samples(delay)
    out = list(sig) + [0.0] * (d * repeats)
    for r in range(1, repeats + 1):
        g = feedback ** r
        for i, v in enumerate(sig):
            out[i + d * r] += v * g
    return out


def normalize(sig, peak=0.89):
    m = max((abs(v) for v in sig), default=0.0)
    if m < 1e-9:
        return sig
    return [v * peak / m for v in sig]


def fade_tail(sig, seconds=0.01):
    return attack_release(sig, 0.0005, seconds)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C5', 'F#4', 'Bb3' -> frequency in Hz (A4 = 440)."""
    letter = name[0]
    rest = name[1:]
    semi = NOTE_INDEX[letter]
    if rest.startswith("#"):
        semi += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semi -= 1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semi
    return 440.0 * 2 ** ((midi - 69) / 12)


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12)


# ---------------------------------------------------------------------------------------------
# Sound cues.


def crunch(seed, length=0.25, grains=9, low=900, high=5200, body=None):
    """Crunchy bite: a cluster of short noise grains, brightest first, plus an optional pitched body."""
    nz = Noise(seed)
    out = silence(length)
    rng = random.Random(seed + "-t")
    for g in range(grains):
        at = (g / grains) ** 1.6 * length * 0.7 + rng.uniform(0, 0.012)
        dur = rng.uniform(0.012, 0.035)
        grain = bandpass(nz.white(dur), low * rng.uniform(0.8, 1.3), high * rng.uniform(0.7, 1.1))
        grain = apply_env(grain, env_exp(len(grain), dur * 0.3))
        mix_into(out, grain, at, gain=(1 - g / grains * 0.6) * 2.2)
    if body:
        f0, f1 = body
        b = tone(f0, 0.08, "sine", decay=0.025, sweep_to=f1)
        mix_into(out, b, 0.0, gain=0.6)
    return normalize(fade_tail(out[:n_samples(length)]))


def whoosh(seed, length, low, high, up=True, gain=1.0):
    nz = Noise(seed)
    sig = nz.white(length)
    f0, f1 = (low, high) if up else (high, low)
    sig = lowpass(highpass(sig, 300), f0, f1)
    env = shape_env(len(sig), [(0, 0), (0.35, 1), (1, 0)])
    return [v * e * gain for v, e in zip(apply_env(sig, env), [1] * len(sig))]


def chord_arp(notes, step, each=0.5, voice=bell, gain=1.0, decay=0.35):
    out = []
    for k, nm in enumerate(notes):
        f = note(nm) if isinstance(nm, str) else nm
        s = voice(f, each, decay=decay) if voice in (bell, marimba) else voice(f, each)
        mix_into(out, s, k * step, gain)
    return out


def sparkle(seed, length, count, low=2000, high=5000, decay=0.08):
    rng = random.Random(seed)
    out = silence(length)
    for k in range(count):
        f = rng.uniform(low, high)
        at = rng.uniform(0, length * 0.8)
        mix_into(out, bell(f, 0.25, decay=decay, bright=0.5), at, gain=rng.uniform(0.2, 0.5))
    return out


def thud(f0=110, f1=38, length=0.6, decay=0.16):
    body = tone(f0, length, "sine", decay=decay, sweep_to=f1)
    click = tone(f0 * 4, 0.03, "sine", decay=0.006)
    return mix_into(body, click, 0, 0.4)


def clips():
    c = {}
    c["swap"] = normalize(whoosh("swap", 0.2, 700, 3800, up=True), 0.7)
    sb = whoosh("swapBack", 0.24, 3600, 700, up=False)
    mix_into(sb, tone(520, 0.16, "sine", decay=0.06, sweep_to=300), 0.05, 0.35)
    c["swapBack"] = normalize(sb, 0.7)
    c["cookieCrush"] = crunch("cookieCrush", 0.26, grains=10, body=(520, 260))
    fuse = bandpass(Noise("fuse").white(0.5), 2500, 7000)
    fuse = apply_env(fuse, shape_env(len(fuse), [(0, 0), (0.1, 0.5), (0.8, 0.35), (1, 0)]))
    b = chord_arp(["G5", "C6", "E6"], 0.07, 0.4, gain=0.6)
    mix_into(b, fuse, 0.0, 0.35)
    mix_into(b, thud(220, 110, 0.25, 0.06), 0.0, 0.4)
    c["bomb"] = normalize(fade_tail(b))
    boom = thud(105, 34, 0.8, 0.2)
    rumble = lowpass(Noise("boom").white(0.8), 900, 120)
    rumble = apply_env(rumble, env_exp(len(rumble), 0.18))
    mix_into(boom, rumble, 0.0, 1.6)
    mix_into(boom, crunch("boomcrack", 0.2, grains=5, low=600, high=3000), 0.0, 0.35)
    c["bombExplode"] = normalize(fade_tail(boom))
    chirp = tone(500, 0.35, "square", decay=0.18, sweep_to=1800)
    mix_into(chirp, sparkle("crb", 0.4, 6, 2500, 5000), 0.05, 0.6)
    c["colRowBreaker"] = normalize(fade_tail(chirp))
    zap = tone(2400, 0.45, "saw", decay=0.14, sweep_to=180)
    zap = lowpass(zap, 5000)
    mix_into(zap, whoosh("crbx", 0.45, 3000, 500, up=False), 0.0, 0.6)
    c["colRowBreakerExplode"] = normalize(fade_tail(zap))
    rb = chord_arp(["C6", "E6", "G6", "C7"], 0.07, 0.55, gain=0.7, decay=0.3)
    mix_into(rb, sparkle("rainbow", 0.7, 10), 0.1, 0.8)
    c["rainbow"] = normalize(fade_tail(rb))
    rbx = sparkle("rainbowX", 1.1, 40, 1500, 6000, decay=0.15)
    mix_into(rbx, whoosh("rbx", 1.0, 400, 5000, up=True, gain=0.5), 0.0, 0.8)
    mix_into(rbx, chord_arp(["C5", "G5", "C6", "E6", "G6"], 0.05, 0.8, gain=0.5, decay=0.4), 0.0, 1.0)
    c["rainbowExplode"] = normalize(fade_tail(rbx))
    c["drop"] = normalize(fade_tail(tone(640, 0.09, "sine", decay=0.022, sweep_to=330)), 0.55)
    cp = chord_arp(["B5", "E5"], 0.09, 0.35, gain=0.8, decay=0.15)
    c["coinPay"] = normalize(fade_tail(cp), 0.8)
    ca = tone(note("B5"), 0.08, "square", decay=0.05)
    mix_into(ca, tone(note("E6"), 0.35, "square", decay=0.12), 0.07, 1.0)
    mix_into(ca, sparkle("coin", 0.4, 4, 4000, 6000), 0.05, 0.4)
    c["coinAdd"] = normalize(fade_tail(ca), 0.8)
    sk = whoosh("skip", 0.4, 500, 4000, up=True)
    mix_into(sk, chord_arp(["E6", "A6"], 0.1, 0.5, gain=0.7), 0.25, 1.0)
    c["UIPopupLevelSkipped"] = normalize(fade_tail(sk))
    c["waffleExplode"] = crunch("waffle", 0.3, grains=8, low=500, high=3200, body=(300, 160))
    c["collectTarget"] = normalize(fade_tail(chord_arp(["G6", "D7"], 0.05, 0.3, gain=0.8, decay=0.12)), 0.75)
    clank = silence(0.45)
    for f, a in ((523, 1.0), (1247, 0.6), (1873, 0.45), (2791, 0.3)):
        mix_into(clank, tone(f, 0.45, "sine", decay=0.09), 0.0, a)
    mix_into(clank, crunch("cage", 0.2, grains=5, low=1200, high=6000), 0.0, 0.6)
    c["cageExplode"] = normalize(fade_tail(clank))
    c["gingerbreadExplode"] = crunch("ginger", 0.36, grains=13, low=600, high=4200, body=(380, 170))
    gb = tone(420, 0.14, "sine", decay=0.06, sweep_to=700)
    mix_into(gb, chord_arp(["E6", "G6"], 0.07, 0.3, gain=0.5, decay=0.1), 0.1, 1.0)
    c["gingerbread"] = normalize(fade_tail(gb), 0.8)
    puff = lowpass(Noise("puff").white(0.35), 1400, 300)
    puff = apply_env(puff, shape_env(len(puff), [(0, 0), (0.12, 1), (1, 0)]))
    mix_into(puff, tone(300, 0.3, "sine", decay=0.1, sweep_to=180, vibrato=0.06, vib_rate=18), 0.0, 0.5)
    c["marshmallowExplode"] = normalize(fade_tail(puff), 0.8)
    c["collectibleExplode"] = normalize(fade_tail(chord_arp(["C6", "E6", "G6"], 0.06, 0.3, voice=marimba, gain=0.8,
                                                            decay=0.12)), 0.8)
    snap = crunch("choco", 0.3, grains=4, low=1500, high=6500)
    mix_into(snap, thud(160, 70, 0.3, 0.07), 0.0, 0.7)
    c["chocolateExplode"] = normalize(fade_tail(snap))
    glass = sparkle("rock", 0.55, 18, 2500, 7000, decay=0.06)
    mix_into(glass, crunch("rockcrack", 0.2, grains=6, low=2000, high=8000), 0.0, 0.8)
    c["rockCandyExplode"] = normalize(fade_tail(glass))
    # Praise jingles, each its own motif.
    c["amazing"] = normalize(fade_tail(chord_arp(["C5", "E5", "G5", "C6", "E6", "G6"], 0.065, 0.7, voice=marimba,
                                                 gain=0.7, decay=0.3)))
    ex = chord_arp(["G5", "B5", "D6", "G6"], 0.09, 0.6, gain=0.7, decay=0.3)
    mix_into(ex, sparkle("exellent", 0.8, 8), 0.3, 0.7)
    c["exellent"] = normalize(fade_tail(ex))
    c["great"] = normalize(fade_tail(chord_arp(["F5", "A5", "C6", "F6"], 0.11, 0.6, voice=marimba, gain=0.8, decay=0.3)))
    for k, root in enumerate(("C6", "E6", "G6"), 1):
        s = bell(note(root), 0.9, decay=0.4)
        mix_into(s, bell(note(root) * 2, 0.6, decay=0.2, bright=0.4), 0.0, 0.3)
        mix_into(s, sparkle("star%d" % k, 0.8, 4 + 3 * k), 0.05, 0.5)
        c["star%d" % k] = normalize(fade_tail(s))
    click = tone(1500, 0.05, "sine", decay=0.008, sweep_to=900)
    mix_into(click, tone(3000, 0.02, "sine", decay=0.003), 0, 0.3)
    c["buttonClick"] = normalize(fade_tail(click, 0.005), 0.7)
    pt = whoosh("ptarget", 0.35, 600, 3000, up=True, gain=0.6)
    mix_into(pt, chord_arp(["G5", "C6"], 0.12, 0.5, gain=0.8), 0.15, 1.0)
    c["UIPopupTarget"] = normalize(fade_tail(pt))
    comp = chord_arp(["C5", "E5", "G5"], 0.1, 0.5, voice=marimba, gain=0.7, decay=0.2)
    mix_into(comp, chord_arp(["C6", "E6", "G6", "C7"], 0.0, 0.9, gain=0.45, decay=0.45), 0.32, 1.0)
    c["UIPopupCompleted"] = normalize(fade_tail(comp))
    win = []
    melody = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36), ("G5", 0.6), ("C6", 0.72), ("E6", 0.84)]
    for nm, at in melody:
        mix_into(win, marimba(note(nm), 0.5, decay=0.22), at, 0.7)
    for nm in ("C5", "E5", "G5", "C6", "E6"):
        mix_into(win, bell(note(nm), 1.0, decay=0.5), 0.96, 0.35)
    mix_into(win, sparkle("win", 1.6, 14), 0.9, 0.6)
    c["UIPopupWin"] = normalize(fade_tail(win))
    lose = []
    for nm, at, ln in (("G4", 0.0, 0.35), ("F#4", 0.35, 0.35), ("F4", 0.7, 0.35), ("E4", 1.05, 0.7)):
        s = tone(note(nm), ln, "triangle", vibrato=0.012 if ln > 0.5 else 0.004, vib_rate=5)
        s = attack_release(s, 0.03, 0.12)
        mix_into(lose, lowpass(s, 1800), at, 0.8)
    c["UIPopupLose"] = normalize(fade_tail(lose), 0.55)
    nm = []
    for name, at in (("E5", 0.0), ("C5", 0.2)):
        mix_into(nm, marimba(note(name), 0.4, decay=0.2), at, 0.8)
    shuffle = bandpass(Noise("shuffle").white(0.5), 800, 3000)
    shuffle = apply_env(shuffle, shape_env(len(shuffle), [(0, 0), (0.2, 0.6), (0.4, 0.2), (0.6, 0.6), (1, 0)]))
    mix_into(nm, shuffle, 0.35, 0.5)
    c["UIPopupNoMatches"] = normalize(fade_tail(nm), 0.8)
    bonk = thud(240, 90, 0.3, 0.06)
    mix_into(bonk, tone(1800, 0.06, "sine", decay=0.01), 0.0, 0.5)
    mix_into(bonk, crunch("single", 0.2, grains=5), 0.02, 0.5)
    c["singleBooster"] = normalize(fade_tail(bonk))
    row = tone(300, 0.5, "saw", decay=0.2, sweep_to=2400)
    mix_into(row, whoosh("row", 0.5, 500, 4000, up=True), 0.0, 0.6)
    c["rowBooster"] = normalize(fade_tail(lowpass(row, 6000)))
    col = tone(2400, 0.5, "saw", decay=0.2, sweep_to=300)
    mix_into(col, whoosh("col", 0.5, 4000, 500, up=False), 0.0, 0.6)
    c["columnBooster"] = normalize(fade_tail(lowpass(col, 6000)))
    gl = []
    for k in range(14):
        mix_into(gl, bell(midi_freq(72 + [0, 2, 4, 7, 9][k % 5] + 12 * (k // 5)), 0.45, decay=0.2, bright=0.6), k * 0.04, 0.5)
    mix_into(gl, sparkle("rbooster", 0.9, 12), 0.2, 0.6)
    c["rainbowBooster"] = normalize(fade_tail(gl))
    ov = whoosh("oven", 0.35, 400, 2500, up=True, gain=0.5)
    mix_into(ov, bell(note("A6"), 0.6, decay=0.3), 0.2, 1.0)
    mix_into(ov, bell(note("A6"), 0.5, decay=0.25), 0.38, 0.6)
    c["ovenBooster"] = normalize(fade_tail(ov))
    return c


CLIP_EVENTS = {
    "swap": "a swap starts", "swapBack": "a swap is undone", "cookieCrush": "a plain cookie explodes",
    "bomb": "a bomb or X breaker is created", "bombExplode": "a bomb explodes",
    "colRowBreaker": "a column or row breaker is created",
    "colRowBreakerExplode": "a column, row, X, big column, big row or cross explosion",
    "rainbow": "a rainbow is created", "rainbowExplode": "a rainbow explodes", "drop": "a piece's fall ends",
    "coinPay": "coins are spent", "coinAdd": "coins are received",
    "UIPopupLevelSkipped": "a level is skipped (bound in the scenes)", "waffleExplode": "a waffle layer is hit",
    "collectTarget": "a flying copy reaches its target slot", "cageExplode": "a cage breaks",
    "gingerbreadExplode": "a gingerbread explodes or leaves the board at the top",
    "gingerbread": "a gingerbread is placed", "marshmallowExplode": "a marshmallow explodes",
    "collectibleExplode": "a collectible is destroyed", "chocolateExplode": "a chocolate layer explodes",
    "rockCandyExplode": "a rock candy explodes", "amazing": "the \"Amazing\" praise popup",
    "exellent": "the \"Excellent\" praise popup", "great": "the \"Great\" praise popup",
    "star1": "first star on the win popup", "star2": "second star on the win popup",
    "star3": "third star on the win popup", "buttonClick": "button presses on every screen",
    "UIPopupTarget": "the target popup at level start", "UIPopupCompleted": "the level-completed popup",
    "UIPopupWin": "the win popup", "UIPopupLose": "the lose popup", "UIPopupNoMatches": "the no-matches popup",
    "singleBooster": "the single booster strikes", "rowBooster": "the row booster strikes",
    "columnBooster": "the column booster strikes", "rainbowBooster": "the rainbow booster strikes",
    "ovenBooster": "the oven booster exchanges two pieces",
}

CLIP_SOUNDS = {
    "swap": "rising airy whoosh", "swapBack": "falling whoosh with a little boing", "cookieCrush": "crunchy bite",
    "bomb": "fizzing fuse and a bright rising chime", "bombExplode": "low thud with a rumble",
    "colRowBreaker": "zappy rising chirp with sparkles", "colRowBreakerExplode": "laser zap sweeping down",
    "rainbow": "bell arpeggio with sparkles", "rainbowExplode": "big shimmering sparkle burst",
    "drop": "soft short plop", "coinPay": "falling two-note ching", "coinAdd": "rising coin ding-ding",
    "UIPopupLevelSkipped": "whoosh and two chimes", "waffleExplode": "crisp waffle crack",
    "collectTarget": "bright pling", "cageExplode": "metallic clank and crack",
    "gingerbreadExplode": "big crumbly crunch", "gingerbread": "cute boop and jingle",
    "marshmallowExplode": "soft squishy puff", "collectibleExplode": "happy three-note marimba blip",
    "chocolateExplode": "chocolate snap and thud", "rockCandyExplode": "glassy sugar shatter",
    "amazing": "fast rising marimba run", "exellent": "bell arpeggio with sparkles",
    "great": "bouncy four-note marimba", "star1": "chime on C", "star2": "chime on E, more sparkle",
    "star3": "chime on G, most sparkle", "buttonClick": "short pop", "UIPopupTarget": "whoosh and two chimes",
    "UIPopupCompleted": "short fanfare", "UIPopupWin": "victory jingle", "UIPopupLose": "sad descending slide",
    "UIPopupNoMatches": "two falling notes and a shuffle", "singleBooster": "hammer bonk",
    "rowBooster": "rising zap", "columnBooster": "falling zap", "rainbowBooster": "magic glissando",
    "ovenBooster": "oven-timer ding",
}


# ---------------------------------------------------------------------------------------------
# Music.


def render_song(bpm, bars, chords, seed, melody_voice, lead_octave, key=0, swing=0.0, busy=0.5, drums=True):
    """Returns (left, right) of a seamless loop: bars of 4 beats over the chord list (repeated)."""
    beat = RATE * 60 // bpm
    assert RATE * 60 % bpm == 0, "tempo must give a whole number of samples per beat"
    total = beat * 4 * bars
    left = [0.0] * total
    right = [0.0] * total
    rng = random.Random(seed)

    def put(sig, at_beats, gain, pan):
        start = int(round(at_beats * beat))
        gl = gain * math.cos((pan + 1) * math.pi / 4)
        gr = gain * math.sin((pan + 1) * math.pi / 4)
        for i, v in enumerate(sig):
            k = (start + i) % total  # wrap tails onto the start: seamless loop
            left[k] += v * gl
            right[k] += v * gr

    sec = 60.0 / bpm
    # Melody: a two-bar motif per phrase, repeated with variation (A A' B A).
    motif_rhythms = [[0, 1, 1.5, 2, 3], [0, 0.5, 1, 2, 2.5, 3], [0, 1, 2, 2.5, 3, 3.5], [0, 1.5, 2, 3]]
    scale = [0, 2, 4, 5, 7, 9, 11]
    motifs = []
    for m in range(2):
        rh = [rng.choice(motif_rhythms), rng.choice(motif_rhythms)]
        degrees = []
        d = rng.choice([2, 4])
        for bar_r in rh:
            bar = []
            for _ in bar_r:
                d = max(0, min(9, d + rng.choice([-2, -1, -1, 1, 1, 2, 0])))
                bar.append(d)
            degrees.append(bar)
        motifs.append((rh, degrees))
    form = [0, 0, 1, 0]
    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        third = 3 if quality == "m" else 4
        tones = [root, root + third, root + 7]
        at = bar * 4
        # Bass: root on 1 and 3, fifth bounce on the off-beats.
        for b, off in ((0, 0), (1.5, 7), (2, 0), (3.5, 7)):
            f = midi_freq(36 + root + off)
            s = tone(f, sec * 0.9, "triangle", decay=sec * 0.5)
            put(attack_release(s, 0.004, 0.03), at + b, 0.5, -0.1)
        # Chords: marimba arpeggio on eighths.
        for e in range(8):
            if rng.random() > 0.85:
                continue
            t = tones[[0, 1, 2, 1, 0, 1, 2, 1][e]] + 60
            s = marimba(midi_freq(t), sec * 1.2, decay=sec * 0.35)
            put(s, at + e * 0.5 + (swing if e % 2 else 0), 0.22, 0.35 if e % 2 else -0.35)
        # Pad: soft held chord.
        for t in tones:
            s = tone(midi_freq(t + 48), sec * 4, "sine", vibrato=0.003, vib_rate=4.2)
            s = attack_release(s, 0.25, 0.4)
            put(s, at, 0.06, 0.0)
        # Lead.
        phrase = (bar // 2) % len(form)
        rh, degrees = motifs[form[phrase]]
        half = bar % 2
        for k, b in enumerate(rh[half]):
            deg = degrees[half][k]
            pitch = key + scale[deg % 7] + 12 * (deg // 7)
            # Pull strong beats onto the nearest chord tone.
            if b in (0, 2):
                best = None
                for tn in tones:
                    for cand in (pitch - pitch % 12 + tn % 12 - 12, pitch - pitch % 12 + tn % 12,
                                 pitch - pitch % 12 + tn % 12 + 12):
                        if best is None or abs(cand - pitch) < abs(best - pitch):
                            best = cand
                pitch = best
            f = midi_freq(lead_octave * 12 + 12 + pitch)
            length = sec * (0.9 if k + 1 >= len(rh[half]) else max(0.4, rh[half][k + 1] - b) * 0.9)
            if melody_voice == "bell":
                s = bell(f, length + 0.3, decay=0.25)
            else:
                s = tone(f, length, "triangle", vibrato=0.006, vib_rate=5.5, harmonics=[(2, 0.15)])
                s = attack_release(s, 0.01, 0.05)
            put(s, at + b, 0.32, 0.15)
        if drums:
            nz = Noise("%s-%d" % (seed, bar))
            for b in (0, 2):
                put(thud(120, 45, sec * 0.8, 0.07), at + b, 0.55, 0.0)
            for b in (1, 3):
                sn = bandpass(nz.white(0.12), 900, 5000)
                sn = apply_env(sn, env_exp(len(sn), 0.035))
                put(sn, at + b, 0.22 * busy * 2, 0.05)
            for e in range(8):
                hh = highpass(nz.white(0.04), 6000)
                hh = apply_env(hh, env_exp(len(hh), 0.01))
                put(hh, at + e * 0.5 + (swing if e % 2 else 0), 0.12 if e % 2 else 0.08, 0.4)
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    g = 0.7 / peak
    return [v * g for v in left], [v * g for v in right]


def music():
    # Map: relaxed, 105 bpm (12600 samples a beat), 12 bars, C major, bell lead.
    c_major = [(0, ""), (9, "m"), (5, ""), (7, ""), (0, ""), (4, "m"), (5, ""), (7, "")]
    map_song = render_song(105, 12, c_major, "map", "bell", 5, swing=0.08, busy=0.3)
    # Play: bouncier, 126 bpm (10500 samples a beat), 16 bars, F major, flute lead.
    f_major = [(5, ""), (2, "m"), (10, ""), (0, ""), (5, ""), (9, "m"), (10, ""), (0, "")]
    play_song = render_song(126, 16, f_major, "play", "flute", 4, key=5, swing=0.0, busy=0.5)
    return {"map": map_song, "play": play_song}


# ---------------------------------------------------------------------------------------------
# Writing.


def to_pcm(samples):
    return b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)


def write_wav(path, channels):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if len(channels) == 1:
        data = to_pcm(channels[0])
    else:
        l, r = channels
        data = b"".join(struct.pack("<hh", max(-32767, min(32767, int(round(a * 32767)))),
                                    max(-32767, min(32767, int(round(b * 32767))))) for a, b in zip(l, r))
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    os.replace(tmp, path)


def write_readme(root, lengths):
    lines = ["# Sounds of Sugarfall\n\n",
             "Synthesized by `tools/sound/generate_sounds.py` (run it again to rebuild them byte for byte).\n",
             "Every file is `<clip>.wav`, 16-bit PCM mono at 22050 Hz, named exactly as the clip of the sound-cue\n",
             "player. The music loops are in `assets/Music/` (16-bit PCM stereo, 22050 Hz, seamless).\n\n",
             "| Clip | Played when | Sound | Length (s) |\n|---|---|---|---|\n"]
    for name in CLIP_ORDER:
        lines.append("| `%s` | %s | %s | %.2f |\n" % (name, CLIP_EVENTS[name], CLIP_SOUNDS[name], lengths[name]))
    lines.append("\nThe studio logo's sound, `%s` (same format): a rising bell arpeggio, %.2f s.\n"
                 % (LOGO_SOUND.replace(os.sep, "/"), lengths["logo"]))
    lines.append("\n| Music | Used on | Length (s) |\n|---|---|---|\n")
    lines.append("| `Music/map.wav` | the level map: relaxed bell melody, 105 bpm, C major | %.2f |\n" % lengths["music:map"])
    lines.append("| `Music/play.wav` | the play screen: bouncy flute melody, 126 bpm, F major | %.2f |\n" % lengths["music:play"])
    with open(os.path.join(root, "Sounds", "README.md"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("".join(lines))


def logo_jingle():
    """The studio logo's sound: a bright rising bell arpeggio over a soft chord, with a sparkle."""
    j = chord_arp(["C5", "E5", "G5", "C6", "E6"], 0.11, 1.1, gain=0.7, decay=0.5)
    mix_into(j, chord_arp(["C4", "G4", "E5"], 0.0, 1.5, voice=marimba, gain=0.35, decay=0.6), 0.0)
    mix_into(j, sparkle("logo", 0.9, 10, 2600, 6000), 0.45, 0.4)
    return normalize(fade_tail(j, 0.05), 0.8)


LOGO_SOUND = os.path.join("Sounds", "Startup", "logo.wav")


CLIP_ORDER = ["swap", "swapBack", "cookieCrush", "bomb", "bombExplode", "colRowBreaker", "colRowBreakerExplode",
              "rainbow", "rainbowExplode", "drop", "coinPay", "coinAdd", "UIPopupLevelSkipped", "waffleExplode",
              "collectTarget", "cageExplode", "gingerbreadExplode", "gingerbread", "marshmallowExplode",
              "collectibleExplode", "chocolateExplode", "rockCandyExplode", "amazing", "exellent", "great", "star1",
              "star2", "star3", "buttonClick", "UIPopupTarget", "UIPopupCompleted", "UIPopupWin", "UIPopupLose",
              "UIPopupNoMatches", "singleBooster", "rowBooster", "columnBooster", "rainbowBooster", "ovenBooster"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    ap.add_argument("--no-music", action="store_true", help="skip the (slow) music loops")
    args = ap.parse_args()
    lengths = {}
    cl = clips()
    missing = set(CLIP_ORDER) - set(cl)
    if missing:
        raise SystemExit("no sound made for: %s" % ", ".join(sorted(missing)))
    for name in CLIP_ORDER:
        write_wav(os.path.join(args.assets, "Sounds", name + ".wav"), [cl[name]])
        lengths[name] = len(cl[name]) / RATE
    logo = logo_jingle()
    os.makedirs(os.path.join(args.assets, "Sounds", "Startup"), exist_ok=True)
    write_wav(os.path.join(args.assets, LOGO_SOUND), [logo])
    lengths["logo"] = len(logo) / RATE
    if not args.no_music:
        for name, (l, r) in music().items():
            write_wav(os.path.join(args.assets, "Music", name + ".wav"), [l, r])
            lengths["music:" + name] = len(l) / RATE
        write_readme(args.assets, lengths)
    print("wrote %d clips%s under %s" % (len(cl), "" if args.no_music else " and 2 music loops", args.assets))


if __name__ == "__main__":
    main()
