"""The pages' sounds, synthesised note by note and encoded with lame.

Each recipe lists timed events (bell tones, plucked tones, clicks, noise
swishes) and lasts exactly its catalogue length. sox checks and pads the
length and normalises the level; lame encodes MPEG-1 Layer III at 44,100 Hz
with an ID3v2 tag, or, for the claim sound, MPEG-2 Layer III at 24,000 Hz and
160 kbit/s with neither tag nor info frame, so its data starts with FF F3.
"""
import array
import math
import subprocess
import wave

RATE = 44100

# Lengths in seconds, as the pages' timing expects them.
LENGTHS = {
    "chipsound": 0.63,
    "cardsound": 0.89,
    "buttonSound": 0.60,
    "noMoreBet": 1.93,
    "spinnerSound": 7.26,
    "winSound": 5.49,
    "claim": 2.54,
}
TITLES = {
    "chipsound": "Chip", "cardsound": "Card", "buttonSound": "Button", "noMoreBet": "No more bets",
    "spinnerSound": "Wheel spin", "winSound": "Win", "claim": "Claim",
}


class Track:
    def __init__(self, seconds, rate=RATE):
        self.rate = rate
        self.samples = [0.0] * int(round(seconds * rate))
        self._seed = 12345

    def _noise(self):
        # A fixed generator keeps every build's sound byte-identical.
        self._seed = (self._seed * 1103515245 + 12345) & 0x7FFFFFFF
        return self._seed / 0x3FFFFFFF - 1.0

    def bell(self, start, freq, amp, decay, partials=((1, 1.0), (2.0, 0.45), (3.0, 0.2), (4.2, 0.1))):
        """A struck tone: a few partials with exponential decay and a soft attack."""
        first = int(start * self.rate)
        length = min(len(self.samples) - first, int(decay * 6 * self.rate))
        for i in range(max(length, 0)):
            t = i / self.rate
            env = amp * math.exp(-t / decay) * min(1.0, t / 0.004)
            value = 0.0
            for ratio, weight in partials:
                value += weight * math.sin(2 * math.pi * freq * ratio * t) * math.exp(-t * ratio * 0.8)
            self.samples[first + i] += env * value

    def click(self, start, amp, length=0.012, tone=2600):
        first = int(start * self.rate)
        n = min(len(self.samples) - first, int(length * self.rate))
        for i in range(max(n, 0)):
            t = i / self.rate
            env = amp * math.exp(-t / (length / 4))
            self.samples[first + i] += env * (0.6 * self._noise() + 0.4 * math.sin(2 * math.pi * tone * t))

    def swish(self, start, duration, amp, brightness=0.35):
        """Filtered noise rising and falling: a card slide or the air of a spinning wheel."""
        first = int(start * self.rate)
        n = min(len(self.samples) - first, int(duration * self.rate))
        low = 0.0
        for i in range(max(n, 0)):
            x = i / max(n - 1, 1)
            env = amp * math.sin(math.pi * x) ** 2
            low += brightness * (self._noise() - low)
            self.samples[first + i] += env * low

    def write_wav(self, path):
        peak = max(1e-9, max(abs(s) for s in self.samples))
        pcm = array.array("h", (int(32767 * 0.89 * s / peak) for s in self.samples))
        with wave.open(str(path), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(self.rate)
            out.writeframes(pcm.tobytes())


def note(name):
    """Frequency of a note such as 'A4' or 'C#6'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2,
             "G#": -1, "A": 0, "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def chipsound(t):
    # Two clay chips landing on each other, with a faint bright ring.
    t.click(0.0, 1.0, 0.02, 3100)
    t.click(0.07, 0.55, 0.016, 3500)
    t.bell(0.0, 2637, 0.18, 0.08)


def cardsound(t):
    # A card slid across felt and laid down.
    t.swish(0.0, 0.22, 0.9, 0.5)
    t.click(0.2, 0.6, 0.03, 900)
    t.bell(0.2, 196, 0.25, 0.06, partials=((1, 1.0), (2, 0.3)))


def buttonsound(t):
    # A soft two-note blip.
    t.click(0.0, 0.35, 0.008, 2000)
    t.bell(0.0, note("E5"), 0.5, 0.07)
    t.bell(0.07, note("B5"), 0.45, 0.1)


def nomorebet(t):
    # A falling three-bell chime: betting has closed.
    for start, name in ((0.0, "E6"), (0.32, "C6"), (0.64, "A5")):
        t.bell(start, note(name), 0.7, 0.32)
    t.bell(0.64, note("A4"), 0.35, 0.45)


def spinnersound(t):
    # The wheel's pointer clicking over the pegs, slowing to a stop, over the wheel's air.
    t.swish(0.0, 6.8, 0.18, 0.08)
    position, gap = 0.02, 0.045
    while position < 6.6:
        t.click(position, 0.8, 0.01, 2800)
        position += gap
        gap *= 1.028
    t.bell(6.75, note("G5"), 0.3, 0.15)


def winsound(t):
    # A rising fanfare arpeggio, then a ringing major chord sprinkled with coins.
    for i, name in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        t.bell(0.12 * i, note(name), 0.55, 0.35)
    for name in ("C5", "E5", "G5", "C6"):
        t.bell(0.85, note(name), 0.4, 1.1)
    for k in range(14):
        t.bell(1.0 + 0.21 * k, note(("C7", "G6", "E7", "A6")[k % 4]), 0.16, 0.12)
    for name in ("F5", "A5", "C6"):
        t.bell(3.0, note(name), 0.25, 0.7)
    for name in ("C5", "E5", "G5", "C6"):
        t.bell(3.6, note(name), 0.3, 0.55)


def claimsound(t):
    # A short cascade of coins.
    for k in range(12):
        t.bell(0.05 + 0.11 * k, note(("E6", "B6", "G#6", "E7")[k % 4]), 0.35, 0.09)
    t.bell(1.45, note("E6"), 0.4, 0.25)


RECIPES = {
    "chipsound": chipsound, "cardsound": cardsound, "buttonSound": buttonsound,
    "noMoreBet": nomorebet, "spinnerSound": spinnersound, "winSound": winsound, "claim": claimsound,
}


def make(name, target, work, untagged=False):
    work.mkdir(parents=True, exist_ok=True)
    seconds = LENGTHS[name]
    rate = 24000 if untagged else RATE
    track = Track(seconds, rate)
    RECIPES[name](track)
    raw = work / f"{name}.raw.wav"
    track.write_wav(raw)
    # sox: a short fade-out so the sound ends cleanly at its exact length; -R seeds
    # its dither the same on every run, so rebuilds give the same bytes.
    shaped = work / f"{name}.wav"
    subprocess.run(["sox", "-R", str(raw), str(shaped), "fade", "t", "0", f"{seconds}", "0.03",
                    "pad", "0", "0", "trim", "0", f"{seconds}"], check=True, capture_output=True)
    if untagged:
        cmd = ["lame", "--quiet", "-t", "-b", "160", "-m", "m", str(shaped), str(target)]
    else:
        cmd = ["lame", "--quiet", "-b", "128", "-m", "m", "--add-id3v2", "--tt", TITLES[name],
               "--ta", "Brevantel", str(shaped), str(target)]
    subprocess.run(cmd, check=True, capture_output=True)
