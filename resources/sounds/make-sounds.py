#!/usr/bin/env python3
"""Writes the application's notification sounds as short 16-bit mono WAV files.

Usage: make-sounds.py OUTPUT_FOLDER

Two sets (the options' notification sound 1 and 2), five events each; the file
names are the sound names the application plays with ".wav" for ".mp3".
"""
import math
import os
import struct
import sys
import wave

RATE = 22050

# Each event: a list of (frequency in Hz, length in seconds) notes.
EVENTS = {
    "connection": [(660, 0.08), (880, 0.12)],
    "disconnection": [(880, 0.08), (660, 0.12)],
    "warning": [(440, 0.12), (440, 0.12)],
    "error": [(330, 0.22)],
    "imageTrasnsfer": [(990, 0.06)],
}


def tone(freq, seconds, shape):
    n = int(RATE * seconds)
    fade = max(1, int(RATE * 0.01))
    out = []
    for i in range(n):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        else:  # a softer triangle for the second set
            v = 4 * abs(phase - 0.5) - 1
        env = min(1.0, i / fade, (n - i) / fade)
        out.append(int(0.35 * 32767 * v * env))
    return out


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for number, shape in ((1, "sine"), (2, "triangle")):
        for event, notes in EVENTS.items():
            samples = []
            for freq, seconds in notes:
                samples += tone(freq, seconds, shape)
                samples += [0] * int(RATE * 0.02)
            write(os.path.join(folder, "%d_%s.wav" % (number, event)), samples)


if __name__ == "__main__":
    main()
