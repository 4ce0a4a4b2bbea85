"""Synthesises the program's sound cues as 16-bit mono WAV files (22050 Hz): card snaps, the
shuffle, chimes and fanfares. Every cue is normalised to a peak of -3 dBFS, so none is clipped,
and fades in and out so that none clicks.

usage: make_sounds.py STAGE"""
import os
import sys
import wave

import numpy as np

STAGE = sys.argv[1]
RATE = 22050
rng = np.random.default_rng(62)


def t_axis(sec):
    return np.arange(int(RATE * sec)) / RATE


def env(n, attack=0.005, release=0.05, decay=None):
    """Attack / release envelope of n samples; decay (seconds) adds an exponential fall."""
    e = np.ones(n)
    a = min(n // 2, max(1, int(attack * RATE)))
    r = min(n - a, max(1, int(release * RATE)))
    e[:a] = np.linspace(0, 1, a)
    e[-r:] *= np.linspace(1, 0, r)
    if decay:
        e *= np.exp(-np.arange(n) / (decay * RATE))
    return e


def tone(freq, sec, kind='sine', decay=None, attack=0.004, release=0.04, vibrato=0.0):
    t = t_axis(sec)
    ph = 2 * np.pi * freq * t + (vibrato * np.sin(2 * np.pi * 5.5 * t) if vibrato else 0)
    if kind == 'sine':
        w = np.sin(ph)
    elif kind == 'bell':  # inharmonic partials of a small bell
        w = (np.sin(ph) + 0.5 * np.sin(2.76 * ph) * np.exp(-t * 6) + 0.25 * np.sin(5.4 * ph) * np.exp(-t * 10))
    elif kind == 'brass':
        w = sum(np.sin(k * ph) / k ** 1.1 for k in range(1, 9)) * (1 - np.exp(-t * 30))
    elif kind == 'tri':
        w = 2 / np.pi * np.arcsin(np.sin(ph))
    elif kind == 'pluck':
        w = sum(np.sin(k * ph) * np.exp(-t * 3 * k) / k for k in range(1, 7))
    else:
        raise ValueError(kind)
    return w * env(len(t), attack, release, decay)


def noise(sec, lo, hi, decay=None, attack=0.001, release=0.01):
    n = int(RATE * sec)
    spec = np.fft.rfft(rng.standard_normal(n))
    f = np.fft.rfftfreq(n, 1 / RATE)
    spec[(f < lo) | (f > hi)] = 0
    w = np.fft.irfft(spec, n)
    w /= np.max(np.abs(w)) + 1e-9
    return w * env(n, attack, release, decay)


def place(total, parts):
    """Mixes (start seconds, samples, gain) parts into one buffer of total seconds."""
    out = np.zeros(int(RATE * total))
    for start, w, gain in parts:
        i = int(start * RATE)
        j = min(len(out), i + len(w))
        out[i:j] += gain * w[:j - i]
    return out


def save(name, w, peak_db=-3.0, rms_max=0.15):
    """Writes a cue at the given peak level, or softer when it would be louder than rms_max on
    average: steady tones must not stand out against the short, spiky ones."""
    w = np.asarray(w, dtype=np.float64)
    w -= np.mean(w)
    fade = min(len(w) // 4, int(0.004 * RATE))
    w[:fade] *= np.linspace(0, 1, fade)
    w[-fade:] *= np.linspace(1, 0, fade)
    gain = (10 ** (peak_db / 20)) / (np.max(np.abs(w)) + 1e-12)
    rms = np.sqrt(np.mean(w ** 2)) * gain
    if rms > rms_max:
        gain *= rms_max / rms
    w *= gain
    pcm = np.round(w * 32767).astype('<i2')
    path = os.path.join(STAGE, 'RCDATA', name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, 'wb') as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(pcm.tobytes())


NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate(['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B'])}


def hz(name):
    """'A4', 'C#5' ... to a frequency."""
    octave = int(name[-1])
    return NOTE[name[:-1]] * 2 ** (octave - 4)


def snap():
    """A card laid down on cloth: a short bright slap and a soft thud."""
    return place(0.12, [(0, noise(0.05, 1800, 7000, decay=0.008), 1.0),
                        (0, noise(0.09, 90, 600, decay=0.02), 0.8)])


def chord(notes, sec, kind='bell', decay=0.4, gain=1.0):
    return sum(tone(hz(n), sec, kind, decay=decay) for n in notes) * gain / len(notes)


def arpeggio(notes, step, sec, kind='bell', decay=0.35, tail=0.3):
    return place(step * len(notes) + tail, [(i * step, tone(hz(n), sec, kind, decay=decay), 1.0)
                                            for i, n in enumerate(notes)])


# a card taken or laid
save('WHodsDo', snap(), -6.0)

# the shuffle: a riffle of about thirty quick card flicks, then the deck squared on the table
flicks = [(0.02 + i * 0.026 + rng.uniform(-0.004, 0.004), noise(0.03, 2500, 9000, decay=0.004), rng.uniform(0.35, 0.7))
          for i in range(30)]
flicks.append((0.86, noise(0.12, 120, 1500, decay=0.03), 1.2))
save('WTasoKo', place(1.05, flicks), -3.0)

# a window or menu opens: a soft wooden pop with a light shimmer
save('WOpenFo', place(0.18, [(0, tone(hz('E6'), 0.15, 'bell', decay=0.05), 0.6),
                             (0.0, noise(0.04, 300, 2500, decay=0.01), 0.5)]), -6.0)

# a refused move: two low, muted notes going down
save('WWrongs', place(0.34, [(0, tone(hz('D3'), 0.14, 'tri', decay=0.12), 1.0),
                             (0.14, tone(hz('A2'), 0.2, 'tri', decay=0.1), 1.0)]), rms_max=0.11)

# back to the menu, a chat line, a finished download: a friendly ding-dong
save('WToMenK', place(0.75, [(0, tone(hz('E6'), 0.5, 'bell', decay=0.25), 1.0),
                             (0.16, tone(hz('C6'), 0.55, 'bell', decay=0.3), 1.0)]))

# "Rummy!": a quick sparkling run up
save('WPlMore', arpeggio(['C5', 'E5', 'G5', 'C6', 'E6', 'G6'], 0.06, 0.5, decay=0.25, tail=0.45))

# the local player goes out: a bright major cadence
save('WKoGutX', place(0.95, [(0, chord(['C5', 'E5', 'G5'], 0.25, 'pluck', decay=0.2), 1.0),
                             (0.22, chord(['D5', 'F5', 'B5'], 0.25, 'pluck', decay=0.2), 1.0),
                             (0.44, chord(['E5', 'G5', 'C6'], 0.5, 'pluck', decay=0.35), 1.2)]))

# another seat goes out: a falling minor figure
save('WKoBadX', place(0.9, [(0, tone(hz('E5'), 0.3, 'pluck', decay=0.2), 1.0),
                            (0.2, tone(hz('C5'), 0.3, 'pluck', decay=0.2), 1.0),
                            (0.4, chord(['A3', 'C4', 'E4'], 0.5, 'pluck', decay=0.3), 1.1)]))

# a dead heat: the same note twice, undecided
save('WKoloNo', place(0.7, [(0, tone(hz('G4'), 0.25, 'tri', decay=0.15), 1.0),
                            (0.28, tone(hz('G4'), 0.35, 'tri', decay=0.2), 1.0)]))

# a game won on points / lost on points
save('WKoGood', arpeggio(['G5', 'C6', 'E6'], 0.09, 0.45, decay=0.25))
save('WKoBads', arpeggio(['E4', 'C4', 'A3'], 0.12, 0.45, kind='tri', decay=0.22))

# the end of a cycle: best result (a brass fanfare), a good one, a poor one
fan = [(0.0, 'G4', 0.14), (0.15, 'G4', 0.14), (0.3, 'G4', 0.14), (0.45, 'C5', 0.5), (0.95, 'G4', 0.2), (1.15, 'C5', 0.2)]
parts = [(s, tone(hz(n), d, 'brass', attack=0.01, release=0.05, vibrato=0.0), 1.0) for s, n, d in fan]
parts.append((1.35, chord(['C5', 'E5', 'G5', 'C6'], 1.1, 'brass', decay=None) * env(int(1.1 * RATE), 0.02, 0.5), 1.6))
parts.append((1.35, noise(1.0, 4000, 10000, decay=0.3), 0.12))  # cymbal shimmer
save('WFiBest', place(2.6, parts))
save('WFiGood', place(1.5, [(0, arpeggio(['C5', 'E5', 'G5', 'C6'], 0.12, 0.5, kind='pluck', decay=0.3, tail=0), 1.0),
                            (0.5, chord(['C5', 'E5', 'G5', 'C6'], 0.9, 'bell', decay=0.45), 1.0)]))
slide = []
for i, n in enumerate(['G3', 'F#3', 'F3']):
    slide.append((i * 0.32, tone(hz(n), 0.3, 'brass', attack=0.02, release=0.08), 0.8))
slide.append((0.96, tone(hz('E3'), 0.8, 'brass', attack=0.02, release=0.3, vibrato=2.0), 0.8))
save('WFiBads', place(1.85, slide))

# the tournament countdown: a tick each second, a sharper beep for the last seven
save('STimerA', place(0.06, [(0, noise(0.03, 1500, 5000, decay=0.004), 0.8),
                             (0, tone(1800, 0.03, 'sine', decay=0.006), 0.6)]), -8.0)
save('STimerB', place(0.14, [(0, tone(1320, 0.11, 'sine', attack=0.003, release=0.03), 1.0),
                             (0, tone(2640, 0.11, 'sine', attack=0.003, release=0.03), 0.25)]))
