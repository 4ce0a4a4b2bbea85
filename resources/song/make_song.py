"""Writes the background song: a General MIDI arrangement of the Russian folk song
"Korobeiniki" (traditional, public domain), played twice through its verse and refrain, first
on accordion and then on clarinet over bass and guitar, ending on the tonic so that it loops
without a seam. About a minute and three quarters.

usage: make_song.py OUT.mid"""
import struct
import sys

OUT = sys.argv[1]
PPQ = 480
BPM = 132
E, Q, H, W = PPQ // 2, PPQ, PPQ * 2, PPQ * 4
Qd = Q + E  # dotted quarter
NOTES = {'C': 0, 'C#': 1, 'D': 2, 'D#': 3, 'E': 4, 'F': 5, 'F#': 6, 'G': 7, 'G#': 8, 'A': 9, 'A#': 10, 'B': 11}


def midi(name):
    return 12 * (int(name[-1]) + 1) + NOTES[name[:-1]]


# The tune in A minor: (note or None for a rest, length)
VERSE = [('E5', Q), ('B4', E), ('C5', E), ('D5', Q), ('C5', E), ('B4', E),
         ('A4', Q), ('A4', E), ('C5', E), ('E5', Q), ('D5', E), ('C5', E),
         ('B4', Qd), ('C5', E), ('D5', Q), ('E5', Q),
         ('C5', Q), ('A4', Q), ('A4', H),
         (None, E), ('D5', Q), ('F5', E), ('A5', Q), ('G5', E), ('F5', E),
         ('E5', Qd), ('C5', E), ('E5', Q), ('D5', E), ('C5', E),
         ('B4', Q), ('B4', E), ('C5', E), ('D5', Q), ('E5', Q),
         ('C5', Q), ('A4', Q), ('A4', Q), (None, Q)]
REFRAIN = [('E5', H), ('C5', H), ('D5', H), ('B4', H), ('C5', H), ('A4', H), ('G#4', H), ('B4', H),
           ('E5', H), ('C5', H), ('D5', H), ('B4', H), ('C5', Q), ('E5', Q), ('A5', H), ('G#5', W)]
VERSE_CHORDS = ['Am', 'Am', 'E', 'Am', 'Dm', 'Am', 'E', 'Am']
REFRAIN_CHORDS = ['Am', 'E', 'Am', 'E', 'Am', 'E', 'Am', 'E']
CHORDS = {'Am': ('A2', ['A3', 'C4', 'E4']), 'E': ('E2', ['G#3', 'B3', 'E4']), 'Dm': ('D2', ['A3', 'D4', 'F4'])}
FORM = [('v', VERSE, VERSE_CHORDS), ('v', VERSE, VERSE_CHORDS), ('r', REFRAIN, REFRAIN_CHORDS), ('v', VERSE, VERSE_CHORDS)]


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self):
        self.events = []  # (tick, order, bytes)

    def add(self, tick, data, order=1):
        self.events.append((tick, order, bytes(data)))

    def note(self, tick, ch, key, length, vel):
        self.add(tick, [0x90 | ch, key, vel], 1)
        self.add(tick + length - 10, [0x80 | ch, key, 0], 0)

    def chunk(self):
        body = b''
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += vlq(tick - last) + data
            last = tick
        body += vlq(0) + b'\xFF\x2F\x00'
        return b'MTrk' + struct.pack('>I', len(body)) + body


conductor = Track()
conductor.add(0, b'\xFF\x03' + vlq(11) + b'Korobeiniki')
conductor.add(0, b'\xFF\x51\x03' + struct.pack('>I', 60000000 // BPM)[1:])
conductor.add(0, b'\xFF\x58\x04\x04\x02\x18\x08')
melody, bass, guitar = Track(), Track(), Track()
# channels: 0 melody, 1 bass, 2 guitar; programs: accordion 21, clarinet 71, bass 32, guitar 24
for ch, prog, vol, pan in ((0, 21, 100, 64), (1, 32, 96, 58), (2, 24, 78, 76)):
    trk = (melody, bass, guitar)[ch]
    trk.add(0, [0xC0 | ch, prog])
    trk.add(0, [0xB0 | ch, 7, vol])
    trk.add(0, [0xB0 | ch, 10, pan])
    trk.add(0, [0xB0 | ch, 91, 40])  # a little reverb

tick = 0
for rnd in range(2):
    if rnd == 1:
        melody.add(tick, [0xC0, 71])  # the second time through on clarinet
    for part, tune, chords in FORM:
        start = tick
        for note, length in tune:
            if note:
                accent = 8 if (tick - start) % W == 0 else 0
                melody.note(tick, 0, midi(note), length, 92 + accent)
            tick += length
        for bar, name in enumerate(chords):
            root, triad = CHORDS[name]
            b0 = start + bar * W
            fifth = midi(root) + 7
            bass.note(b0, 1, midi(root), Q, 100)
            bass.note(b0 + H, 1, fifth if part == 'v' else midi(root), Q, 90)
            for off in (Q, H + Q):
                for i, k in enumerate(triad):
                    guitar.note(b0 + off + i * 12, 2, midi(k), E + E // 2, 70)

with open(OUT, 'wb') as f:
    f.write(b'MThd' + struct.pack('>IHHH', 6, 1, 4, PPQ))
    for t in (conductor, melody, bass, guitar):
        f.write(t.chunk())
print(f'{OUT}: {tick / PPQ * 60 / BPM:.1f} s')
