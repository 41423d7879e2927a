#!/usr/bin/env bash
# Plays a timed race on the Highway with a window of its own (offscreen) and records what it
# sounds like through OpenAL's wave writer, then looks in the recording for the pause button's
# click (its 1320 Hz ping) and the tick-tock of the last ten seconds (its 1800 Hz tick).
#   scripts/capture-race-sound.sh [OUT.wav]      (about 100 s of the wall clock)
#   scripts/capture-race-sound.sh --analyse FILE.wav   (looks in a recording made before)
# The game binary is build/release's, else build/asan's; VELOCITRA_BIN picks another.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/velocitra-race-sound-$$.wav}
bin=${VELOCITRA_BIN:-}
for candidate in "$root/build/release/apps/velocitra" "$root/build/asan/apps/velocitra"; do
  [[ -z "$bin" && -x "$candidate" ]] && bin=$candidate
done
[[ -n "$bin" ]] || { echo "capture: build the game first (scripts/build.sh release)"; exit 2; }

analyse_only=0
if [[ "${1:-}" == "--analyse" ]]; then
  analyse_only=1
  out=${2:?capture: --analyse needs a recording}
fi

work=$(mktemp -d /tmp/velocitra-capture-XXXXXX)
trap 'rm -rf "$work"' EXIT
cat > "$work/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $out
CONF
# Pause by the pause button (a click), continue (a click), then let the clock run out:
# 100 s of race clock at 1.2 times real time. Frames, not game time: a paused race's clock
# hardly moves.
cat > "$work/input.txt" <<'INPUT'
frame 480   touch tap 0 40 470
frame 600   touch tap 0 640 430
frame 6240  quit
INPUT
mkdir -p "$work/data"
if (( ! analyse_only )); then
echo "capture: racing for about 100 s, recording to $out"
ALSOFT_CONF="$work/alsoft.conf" SDL_VIDEODRIVER=offscreen "$bin" --scene Highway --mode timed \
  --fixed-dt 0.0166667 --pace 60 --script "$work/input.txt" --data-dir "$work/data" \
  --frames 6300 > "$work/game.log" 2>&1 || { tail -20 "$work/game.log"; exit 1; }
fi

python3 - "$out" <<'PY'
import math, struct, sys

path = sys.argv[1]
# The wave writer writes WAVE_FORMAT_EXTENSIBLE, which Python's wave module does not read.
with open(path, "rb") as f:
    data = f.read()
if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
    sys.exit(f"capture: {path} is not a WAVE file")
pos, rate, channels, bits, tag, raw = 12, 0, 0, 0, 0, b""
while pos + 8 <= len(data):
    chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
    body = data[pos + 8:pos + 8 + size]
    if chunk == b"fmt ":
        tag, channels, rate = struct.unpack("<HHI", body[:8])
        bits = struct.unpack("<H", body[14:16])[0]
        if tag == 0xFFFE and len(body) >= 26:
            tag = struct.unpack("<H", body[24:26])[0]
    elif chunk == b"data":
        raw = body
    pos += 8 + size + (size & 1)
if tag == 1 and bits == 16:
    values = struct.unpack(f"<{len(raw) // 2}h", raw[:len(raw) // 2 * 2])
    scale = 32768.0
elif tag == 3 and bits == 32:
    values = struct.unpack(f"<{len(raw) // 4}f", raw[:len(raw) // 4 * 4])
    scale = 1.0
else:
    sys.exit(f"capture: {path}: format {tag} with {bits}-bit samples is not read here")
if channels <= 0 or rate <= 0:
    sys.exit(f"capture: {path}: no format chunk")
mono = [sum(values[i:i + channels]) / (scale * channels) for i in range(0, len(values) - channels + 1, channels)]

def tone(start, length, freq):
    # Goertzel power of one frequency in mono[start:start+length], per sample.
    k = 2.0 * math.cos(2.0 * math.pi * freq / rate)
    s1 = s2 = 0.0
    for x in mono[start:start + length]:
        s1, s2 = x + k * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - k * s1 * s2) / max(length, 1)

hop = rate // 50
def series(freq, start=0, end=None):
    end = len(mono) if end is None else end
    return [(i / rate, tone(i, hop, freq)) for i in range(start, max(start, end - hop), hop)]

def median(points):
    values = sorted(p for _, p in points)
    return values[len(values) // 2] if values else 0.0

seconds = len(mono) / rate
print(f"capture: {path}: {seconds:.1f} s, {rate} Hz, {channels} channel(s)")
clicks = series(1320.0, 0, min(len(mono), 30 * rate))
click_at, click = max(clicks, key=lambda p: p[1]) if clicks else (0.0, 0.0)
click_floor = median(clicks)
last = series(1800.0, max(0, len(mono) - 40 * rate))
ticks = [t for t, p in last if p > 20.0 * max(median(last), 1e-12)]
print(f"click: strongest 1320 Hz burst at {click_at:.2f} s, {click / max(click_floor, 1e-12):.0f} times the median")
print(f"tick-tock: {len(ticks)} loud 1800 Hz moments in the last 40 s" +
      (f", from {ticks[0]:.1f} s to {ticks[-1]:.1f} s" if ticks else ""))
heard = click > 20.0 * max(click_floor, 1e-12) and len(ticks) >= 5
print("capture: " + ("a click and the last seconds' tick-tock are in the recording" if heard
                     else "MISSING: the click or the tick-tock is not in the recording"))
sys.exit(0 if heard else 1)
PY
