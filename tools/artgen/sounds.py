"""The sound cues, synthesised with NumPy: a soft click for the menus and the knock of a
wooden piece set down on the board; and the game's events: a capture, a check, the end of a
game and a low clock. 16-bit mono PCM at 44,100 Hz, peaks well below full scale.
"""

import os
import wave

import numpy as np

RATE = 44100


def one_pole_lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def mode(t, freq, decay, amp, phase=0.0):
    """One damped resonance of the wood: a sine that dies away exponentially."""
    return amp * np.sin(2 * np.pi * freq * t + phase) * np.exp(-t / decay)


def fade_edges(x, fade_in=0.0006, fade_out=0.004):
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


def click():
    """A soft, short tick: a breath of filtered noise over a small high resonance (45 ms)."""
    rng = np.random.default_rng(41)
    t = np.arange(int(0.045 * RATE)) / RATE
    noise = one_pole_lowpass(one_pole_lowpass(rng.standard_normal(t.size), 3000), 3000)
    noise *= np.exp(-t / 0.0025)
    body = mode(t, 2300, 0.006, 0.5) + mode(t, 1250, 0.009, 0.35, 0.7)
    x = 0.9 * noise / np.max(np.abs(noise)) + body
    return fade_edges(x / np.max(np.abs(x)) * 0.35)


def knock():
    """A boxwood piece with a felted base set down on a wooden board (200 ms): a dull thump of
    the board, the hollow knock of the piece and a soft contact noise."""
    rng = np.random.default_rng(42)
    t = np.arange(int(0.20 * RATE)) / RATE
    thump = mode(t, 140, 0.045, 0.9) + mode(t, 215, 0.03, 0.55, 1.1)
    knock_ = (mode(t, 620, 0.018, 0.5, 0.3) + mode(t, 1030, 0.012, 0.35, 2.0)
              + mode(t, 1710, 0.007, 0.22, 0.9) + mode(t, 2650, 0.004, 0.12, 1.7))
    contact = one_pole_lowpass(one_pole_lowpass(rng.standard_normal(t.size), 1800), 1800)
    contact *= np.exp(-t / 0.004)
    contact /= np.max(np.abs(contact))
    attack = 1 - np.exp(-t / 0.0008)
    x = (thump + knock_) * attack + 0.35 * contact
    return fade_edges(x / np.max(np.abs(x)) * 0.7)


def capture():
    """A piece taken: two knocks of wood close together, the second brighter (220 ms)."""
    first = knock()
    t = np.arange(int(0.16 * RATE)) / RATE
    second = (mode(t, 880, 0.014, 0.6, 0.4) + mode(t, 1460, 0.009, 0.4, 1.2)
              + mode(t, 2330, 0.005, 0.2, 2.1)) * (1 - np.exp(-t / 0.0006))
    x = np.zeros(int(0.22 * RATE))
    x[:first.size] += first[:x.size]
    at = int(0.06 * RATE)
    x[at:at + second.size] += 0.8 * second / np.max(np.abs(second))
    return fade_edges(x / np.max(np.abs(x)) * 0.7)


def bell(t, freq, decay):
    """A small bell: a fundamental with the inharmonic partials of a struck metal bar."""
    x = np.zeros_like(t)
    for ratio, amp in ((1.0, 1.0), (2.76, 0.45), (5.40, 0.25), (8.93, 0.1)):
        x += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t * ratio ** 0.5 / decay)
    return x * (1 - np.exp(-t / 0.0008))


def check():
    """The king attacked: two quick rising bell notes (300 ms)."""
    t = np.arange(int(0.30 * RATE)) / RATE
    x = 0.8 * bell(t, 988, 0.09)
    at = int(0.09 * RATE)
    x[at:] += bell(t[:t.size - at], 1319, 0.08)
    return fade_edges(x / np.max(np.abs(x)) * 0.5)


def game_over():
    """The end of a game: a falling three-note chime, held (900 ms)."""
    t = np.arange(int(0.90 * RATE)) / RATE
    x = np.zeros_like(t)
    for i, freq in enumerate((784, 659, 523)):
        at = int(i * 0.16 * RATE)
        x[at:] += bell(t[:t.size - at], freq, 0.35)
    return fade_edges(x / np.max(np.abs(x)) * 0.5, fade_out=0.05)


def low_clock():
    """A clock running short: three short high beeps (450 ms)."""
    t = np.arange(int(0.45 * RATE)) / RATE
    x = np.zeros_like(t)
    beep = np.arange(int(0.07 * RATE)) / RATE
    tone = np.sin(2 * np.pi * 1760 * beep) * np.minimum(1, np.minimum(beep, beep[-1] - beep) / 0.004)
    for i in range(3):
        at = int(i * 0.15 * RATE)
        x[at:at + tone.size] += tone
    return fade_edges(x * 0.35)


def write_wav(path, x):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    print("  %-10s %5.0f ms, peak %.2f, %6d bytes" % (
        os.path.basename(path), 1000 * x.size / RATE, np.max(np.abs(x)), os.path.getsize(path)))


def write_all(out):
    os.makedirs(out, exist_ok=True)
    write_wav(os.path.join(out, "click.wav"), click())
    write_wav(os.path.join(out, "move.wav"), knock())
    write_wav(os.path.join(out, "capture.wav"), capture())
    write_wav(os.path.join(out, "check.wav"), check())
    write_wav(os.path.join(out, "gameover.wav"), game_over())
    write_wav(os.path.join(out, "lowclock.wav"), low_clock())
