"""The monitor's alarm sound Data/ServerError.wav: two short tones, 16-bit mono PCM."""

import io
import math
import struct
import wave

RATE = 22050


def tone(frequency, seconds, volume=0.4):
    count = int(RATE * seconds)
    return b"".join(struct.pack("<h", int(32767 * volume * math.sin(2 * math.pi * frequency * i / RATE)))
                    for i in range(count))


def wav():
    out = io.BytesIO()
    with wave.open(out, "wb") as sound:
        sound.setnchannels(1)
        sound.setsampwidth(2)
        sound.setframerate(RATE)
        sound.writeframes(tone(880, 0.25) + bytes(RATE // 10 * 2) + tone(660, 0.25))
    return out.getvalue()


def files():
    return {"Data/ServerError.wav": wav()}


if __name__ == "__main__":
    # alarmsound.py DIR: writes DIR/Data/ServerError.wav (the build puts it beside the console).
    import pathlib
    import sys
    target = pathlib.Path(sys.argv[1]) / "Data" / "ServerError.wav"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(wav())
