#!/usr/bin/env python3
"""The game's music, each piece on a music box over a soft string pad and a
low bass, made to loop: the reverberation that runs past the end is laid
over the beginning.

  menu_theme        the main menu: a slow waltz in A minor with the ticking
                    of a clock, 32 bars at 80 beats a minute, 72 seconds
  case_theme        under the investigation: a quiet, sparse waltz in D minor,
                    the study's clock ticking, 16 bars at 60 a minute, 48 s
  in_the_chinatown  under the credits of the finished game: a pentatonic tune
                    in four, 24 bars at 110 a minute, about 52 seconds

Every sound is made by sox's synth; this script only writes the score into
sox command lines.

  music.py OUTPUT.ogg [PIECE]      (PIECE is menu_theme when left out)
"""

import os
import subprocess
import sys
import tempfile

RATE = 44100
BEAT = 0.75                # 80 beats a minute
BAR = 3 * BEAT
BARS = 32
LENGTH = BARS * BAR        # 72 s
TAIL = 5.0                 # reverberation carried over to the start

NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(note):
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NAMES[name] + 12 * (octave + 1) - 69) / 12)


CHORDS = {"Am": ["A3", "C4", "E4"], "Dm": ["D4", "F3", "A3"], "G": ["G3", "B3", "D4"], "C": ["C4", "E4", "G3"],
          "E": ["E3", "G#3", "B3"], "F": ["F3", "A3", "C4"], "Gm": ["G3", "A#3", "D4"], "A": ["A3", "C#4", "E4"],
          "Bb": ["A#3", "D4", "F3"], "Em": ["E3", "G3", "B3"]}
BASS = {"Am": "A2", "Dm": "D2", "G": "G2", "C": "C3", "E": "E2", "F": "F2", "Gm": "G2", "A": "A2", "Bb": "A#2",
        "Em": "E2"}
# one chord and the melody (note, beats) for each bar
SCORE = [
    ("Am", [("E5", 1), ("A5", 1), ("C6", 1)]), ("Am", [("B5", 1.5), ("A5", .5), ("E5", 1)]),
    ("Dm", [("F5", 1), ("A5", 1), ("D6", 1)]), ("Dm", [("C6", 1.5), ("B5", .5), ("A5", 1)]),
    ("G", [("B5", 1), ("D6", 1), ("G5", 1)]), ("G", [("A5", 1), ("B5", 1), ("D6", 1)]),
    ("C", [("E6", 1.5), ("D6", .5), ("C6", 1)]), ("E", [("B5", 2), ("G#5", 1)]),
    ("Am", [("E5", 1), ("A5", 1), ("C6", 1)]), ("Am", [("E6", 1.5), ("D6", .5), ("C6", 1)]),
    ("Dm", [("D6", 1), ("F6", 1), ("E6", .5), ("D6", .5)]), ("Dm", [("C6", 1), ("A5", 2)]),
    ("E", [("B5", 1), ("G#5", 1), ("B5", 1)]), ("E", [("D6", 1.5), ("C6", .5), ("B5", 1)]),
    ("Am", [("A5", 1), ("C6", 1), ("E6", 1)]), ("Am", [("A5", 3)]),
    ("F", [("C6", 1), ("A5", 1), ("F5", 1)]), ("F", [("A5", 1), ("C6", 1), ("F6", 1)]),
    ("C", [("E6", 1.5), ("D6", .5), ("C6", 1)]), ("C", [("G5", 1), ("C6", 1), ("E6", 1)]),
    ("Dm", [("F6", 1), ("E6", 1), ("D6", 1)]), ("Dm", [("A5", 1.5), ("B5", .5), ("C6", 1)]),
    ("E", [("B5", 1), ("E6", 1), ("D6", 1)]), ("E", [("B5", 2), ("G#5", 1)]),
    ("Am", [("E5", 1), ("A5", 1), ("C6", 1)]), ("Dm", [("D6", 1.5), ("C6", .5), ("A5", 1)]),
    ("F", [("C6", 1), ("A5", 1), ("F5", 1)]), ("E", [("G#5", 1), ("B5", 1), ("E6", 1)]),
    ("Am", [("E6", 1.5), ("D6", .5), ("C6", 1)]), ("Dm", [("F5", 1), ("A5", 1), ("D6", 1)]),
    ("E", [("B5", 1), ("G#5", 1), ("E5", 1)]), ("E", [("E5", 1), ("G#5", 1), ("B5", 1)]),
]

# the investigation's theme: one or two notes a bar, long and quiet
CASE_SCORE = [
    ("Dm", [("A5", 2), ("F5", 1)]), ("Dm", [("D5", 3)]), ("Gm", [("A#5", 2), ("G5", 1)]), ("Gm", [("D5", 3)]),
    ("A", [("C#6", 1.5), ("E5", .5), ("A5", 1)]), ("A", [("E5", 3)]),
    ("Dm", [("F5", 1), ("A5", 1), ("D6", 1)]), ("Dm", [("C6", 2), ("A5", 1)]),
    ("Bb", [("D6", 2), ("F5", 1)]), ("Bb", [("A#5", 3)]),
    ("Gm", [("G5", 1), ("A#5", 1), ("D6", 1)]), ("Gm", [("C6", 2), ("A#5", 1)]),
    ("A", [("A5", 2), ("G5", 1)]), ("A", [("E5", 1.5), ("C#5", 1.5)]),
    ("Dm", [("D5", 1), ("F5", 1), ("A5", 1)]), ("A", [("C#5", 3)]),
]

# the credits' tune, on the five notes of A minor's pentatonic scale
_TUNE = [
    ("Am", [("E6", 1), ("D6", .5), ("C6", .5), ("A5", 2)]), ("Am", [("C6", 1), ("D6", 1), ("E6", 2)]),
    ("G", [("D6", 1), ("C6", .5), ("A5", .5), ("G5", 2)]), ("G", [("A5", 1), ("C6", 1), ("D6", 2)]),
    ("F", [("C6", 1), ("A5", 1), ("C6", .5), ("D6", .5), ("E6", 1)]), ("Em", [("G6", 1), ("E6", 1), ("D6", 2)]),
    ("Am", [("E6", .5), ("D6", .5), ("C6", 1), ("A5", 2)]), ("Am", [("A5", 4)]),
]
CREDITS_SCORE = _TUNE + [
    ("F", [("A5", 1), ("C6", 1), ("D6", 1), ("E6", 1)]), ("G", [("G6", 2), ("E6", 1), ("D6", 1)]),
    ("Em", [("E6", 1), ("D6", .5), ("C6", .5), ("D6", 2)]), ("Am", [("C6", 1), ("A5", 1), ("G5", 2)]),
    ("F", [("A5", .5), ("C6", .5), ("D6", 1), ("E6", 2)]), ("G", [("D6", 1), ("E6", .5), ("G6", .5), ("E6", 2)]),
    ("Em", [("D6", 1), ("C6", 1), ("A5", 1), ("G5", 1)]), ("Am", [("A5", 4)]),
] + _TUNE

# each piece: its beat, beats in a bar, score, the levels of its voices,
# whether a clock ticks under it, its peak level (dB) and its Ogg stream
# serial
PIECES = {
    "menu_theme": dict(BEAT=0.75, METER=3, SCORE=SCORE, BOX=0.55, LOWBOX=0.3, PAD=0.5, LOW=0.55, TICKS=0.22,
                       PEAK=-3, SERIAL=20260),
    "case_theme": dict(BEAT=1.0, METER=3, SCORE=CASE_SCORE, BOX=0.32, LOWBOX=0.2, PAD=0.5, LOW=0.45, TICKS=0.16,
                       PEAK=-10, SERIAL=20261),
    "in_the_chinatown": dict(BEAT=60 / 110, METER=4, SCORE=CREDITS_SCORE, BOX=0.55, LOWBOX=0.3, PAD=0.42, LOW=0.55,
                             TICKS=0, PEAK=-4, SERIAL=20262),
}
BOX, LOWBOX, PAD, LOW, TICKS, PEAK, SERIAL, METER = 0.55, 0.3, 0.5, 0.55, 0.22, -3, 20260, 3


def use_piece(name):
    """Makes the module's score and timing those of the named piece."""
    global BAR, BARS, LENGTH
    globals().update(PIECES[name])
    BAR = METER * BEAT
    BARS = len(SCORE)
    LENGTH = BARS * BAR


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *[str(a) for a in args]], check=True)


def silence(path, seconds):
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, path, "trim", 0, "%.4f" % seconds)


def voice(work, name, events, make):
    """A monophonic track: each (start, length, args) event becomes a segment
    of exactly its length made by `make`, with silence between; the segments
    are joined end to end."""
    parts, now = [], 0.0
    for i, (start, length, args) in enumerate(sorted(events, key=lambda e: e[0])):
        if start > now + 1e-4:
            gap = os.path.join(work, "%s_gap%03d.wav" % (name, i))
            silence(gap, start - now)
            parts.append(gap)
        seg = os.path.join(work, "%s_%03d.wav" % (name, i))
        make(seg, length, *args)
        parts.append(seg)
        now = start + length
    end = os.path.join(work, "%s_end.wav" % name)
    silence(end, LENGTH + TAIL - now)
    parts.append(end)
    out = os.path.join(work, name + ".wav")
    sox(*parts, out)
    return out


def music_box(path, length, note, level):
    """A plucked steel tooth: the tone, a faint octave and a bright
    inharmonic partial, dying away."""
    f = freq(note)
    sox("-r", RATE, "-c", 3, "-n", "-c", 1, "-b", 16, path, "synth", "%.4f" % length,
        "sine", "%.2f" % f, "sine", "%.2f" % (2 * f), "sine", "%.2f" % (5.4 * f),
        "remix", "1v0.7,2v0.18,3v0.05", "fade", "l", "0.004", "%.4f" % length, "%.4f" % (length - 0.01),
        "vol", level)


def pad(path, length, chord, level):
    """A soft string chord: detuned triangles, dark and slow to swell."""
    notes = CHORDS[chord]
    waves = []
    for n in notes:
        waves += ["triangle", "%.3f" % freq(n), "triangle", "%.3f" % (freq(n) * 1.004)]
    mix = ",".join("%dv0.16" % (i + 1) for i in range(len(waves) // 2))
    sox("-r", RATE, "-c", len(waves) // 2, "-n", "-c", 1, "-b", 16, path, "synth", "%.4f" % length, *waves,
        "remix", mix, "lowpass", 900, "fade", "h", 1.2, "%.4f" % length, 1.4, "vol", level)


def bass(path, length, note, level):
    f = freq(note)
    sox("-r", RATE, "-c", 2, "-n", "-c", 1, "-b", 16, path, "synth", "%.4f" % length, "sine", "%.2f" % f,
        "triangle", "%.2f" % (2 * f), "remix", "1v0.8,2v0.15", "fade", "l", 0.02, "%.4f" % length,
        "%.4f" % (length - 0.02), "vol", level)


def ticking(work):
    """A clock's tick and tock on every beat, the whole length and its tail."""
    tick = os.path.join(work, "tick.wav")
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, tick, "synth", 0.02, "whitenoise", "highpass", 2500,
        "bandpass", 4200, 600, "fade", "l", 0, 0.02, 0.018, "pad", 0, "%.4f" % (BEAT - 0.02), "vol", 0.5)
    tock = os.path.join(work, "tock.wav")
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, tock, "synth", 0.02, "whitenoise", "highpass", 1200,
        "bandpass", 2600, 500, "fade", "l", 0, 0.02, 0.018, "pad", 0, "%.4f" % (BEAT - 0.02), "vol", 0.45)
    pair = os.path.join(work, "ticktock.wav")
    sox(tick, tock, pair)
    ticks = os.path.join(work, "ticks.wav")
    sox(pair, ticks, "repeat", int(LENGTH / (2 * BEAT)) - 1, "pad", 0, TAIL, "vol", TICKS)
    return ticks


def main():
    out = sys.argv[1]
    use_piece(sys.argv[2] if len(sys.argv) > 2 else "menu_theme")
    with tempfile.TemporaryDirectory() as work:
        box, pads_a, pads_b, low = [], [], [], []
        for bar, (chord, melody) in enumerate(SCORE):
            t0 = bar * BAR
            beat = 0.0
            for note, beats in melody:
                box.append((t0 + beat * BEAT, note))
                beat += beats
            low.append((t0, 2 * BEAT, (BASS[chord], LOW)))
            # a new pad chord when the harmony changes (or every second bar)
            if bar == 0 or SCORE[bar - 1][0] != chord or bar % 2 == 0:
                span = 1
                while bar + span < len(SCORE) and SCORE[bar + span][0] == chord and (bar + span) % 2:
                    span += 1
                (pads_a if len(pads_a) <= len(pads_b) else pads_b).append(
                    (t0 - 0.3 if t0 >= 0.3 else t0, span * BAR + 0.9, (chord, PAD)))
        # the music box's notes ring on: spread them over three teeth so
        # that each may sound for up to three notes' time
        teeth = [[], [], []]
        for i, (start, note) in enumerate(box):
            nxt = box[i + 3][0] if i + 3 < len(box) else LENGTH + 1.5
            teeth[i % 3].append((start, min(nxt - start, 2.4), (note, BOX)))
        # a low tooth on the first beat of every bar, an octave under the chord
        lows = [(bar * BAR, 2.0, (CHORDS[c][0][:-1] + "4", LOWBOX)) for bar, (c, _) in enumerate(SCORE)]
        tracks = [voice(work, "tooth%d" % i, t, music_box) for i, t in enumerate(teeth)]
        tracks.append(voice(work, "lowtooth", lows, music_box))
        tracks.append(voice(work, "pad_a", pads_a, pad))
        tracks.append(voice(work, "pad_b", pads_b, pad))
        tracks.append(voice(work, "bass", low, bass))
        # a clock's tick and tock on every beat, in the back
        if TICKS:
            tracks.append(ticking(work))

        mixed = os.path.join(work, "mixed.wav")
        sox("-m", *[x for t in tracks for x in ("-v", 1, t)], mixed)
        wet = os.path.join(work, "wet.wav")
        sox(mixed, wet, "remix", "1", "1", "chorus", 0.7, 0.9, 55, 0.3, 0.25, 2, "-t",
            "reverb", 55, 50, 90, 100, 20, "gain", -3)
        head = os.path.join(work, "head.wav")
        tail = os.path.join(work, "tail.wav")
        sox(wet, head, "trim", 0, LENGTH)
        sox(wet, tail, "trim", LENGTH)
        looped = os.path.join(work, "looped.wav")
        sox("-m", "-v", 1, head, "-v", 1, tail, looped)
        final = os.path.join(work, "final.wav")
        sox(looped, final, "trim", 0, LENGTH, "gain", "-n", PEAK)
        subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", str(SERIAL), "-o", out, final], check=True)


if __name__ == "__main__":
    main()
