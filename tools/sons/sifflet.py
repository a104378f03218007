#!/usr/bin/env python3
"""Writes data/SOUND16.WAV, the stopwatch's end-of-time sound: a referee's
whistle (a pea whistle's trill around 3 kHz), two short blasts and a long
one, 22 050 Hz, 16-bit mono."""
import math
import struct
import sys
import wave

TAUX = 22050


def coup(duree, depart=0.0):
    n = int(duree * TAUX)
    echantillons = []
    phase = 0.0
    for i in range(n):
        t = i / TAUX
        # The pea makes the pitch and the loudness flutter.
        trille = math.sin(2 * math.pi * 28 * t)
        frequence = 3050 + 160 * trille
        phase += 2 * math.pi * frequence / TAUX
        attaque = min(1.0, t / 0.015)
        fin = min(1.0, (duree - t) / 0.04)
        enveloppe = attaque * fin * (0.75 + 0.25 * trille)
        v = math.sin(phase) + 0.18 * math.sin(2 * phase) + 0.05 * math.sin(3 * phase)
        echantillons.append(0.6 * enveloppe * v / 1.23)
    return echantillons


def silence(duree):
    return [0.0] * int(duree * TAUX)


def main():
    chemin = sys.argv[1] if len(sys.argv) > 1 else "data/SOUND16.WAV"
    son = coup(0.22) + silence(0.12) + coup(0.22) + silence(0.12) + coup(0.75)
    with wave.open(chemin, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAUX)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in son))


if __name__ == "__main__":
    main()
