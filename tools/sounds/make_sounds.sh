#!/usr/bin/env bash
# Synthesises the game's sound effects with sox and encodes them as MP3 with lame: 44.1 kHz mono,
# 64 kbit/s, each peak-normalised below full scale so the decoded MP3 never clips.
#
#   tools/sounds/make_sounds.sh [OUTPUT_DIR]     (default: assets/sound of this checkout)
#
# The output is kept in the repository, so a fresh clone has the sounds without sox. sox runs in
# its repeatable mode and the random clap times come from a fixed seed, so a run gives the same
# files again.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:-$here/../../assets/sound}")
for tool in sox lame awk; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is missing (apt-get install sox lame)" >&2; exit 1; }
done
mkdir -p "$out/library"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100

# synth FILE EFFECTS...: a mono working file (32-bit float) made by sox's synth and effects.
synth() { local f=$1; shift; sox -R -r "$rate" -c 1 -n -e floating-point -b 32 "$f" "$@"; }
# mix OUT IN...: the inputs played together (sox scales each by 1/n), peak-normalised later.
mix() { local o=$1; shift; sox -R -m "$@" -e floating-point -b 32 "$o"; }
# encode WAV NAME PEAK_DB: normalised to PEAK_DB dBFS, encoded as NAME under the output folder.
encode() {
  sox -R "$1" -e signed-integer -b 16 "$tmp/norm.wav" gain -n "$3"
  lame --quiet -m m -b 64 -q 2 --noreplaygain "$tmp/norm.wav" "$out/$2"
}

# Some noise to cut clap and scratch grains from: every grain then has its own noise.
synth "$tmp/noise.wav" synth 2.5 whitenoise vol 0.5

# --- Taps and clicks -------------------------------------------------------------------------

# Board button: a soft, short tick with a little body.
synth "$tmp/c1.wav" synth 0.05 pluck 1480 lowpass 5000 fade l 0 0.05 0.048
sox -R "$tmp/noise.wav" "$tmp/c2.wav" trim 0.10 0.006 highpass 2500 lowpass 7000 fade q 0.0005 0.006 0.005 pad 0 0.044
mix "$tmp/click.wav" "$tmp/c1.wav" "$tmp/c2.wav"
encode "$tmp/click.wav" click.mp3 -6

# Dialog button: a rounder, woody tap.
synth "$tmp/d1.wav" synth 0.07 pluck 720 lowpass 3000 fade l 0 0.07 0.066
sox -R "$tmp/noise.wav" "$tmp/d2.wav" trim 0.20 0.008 bandpass 1800 1200 fade q 0.0005 0.008 0.007 pad 0 0.062
mix "$tmp/tap.wav" "$tmp/d1.wav" "$tmp/d2.wav"
encode "$tmp/tap.wav" Clicking_01.mp3 -6

# Plain button: a dry, quick tick.
synth "$tmp/button.wav" synth 0.03 square 1100 vol 0.5 lowpass 2600 fade l 0.0005 0.03 0.028
encode "$tmp/button.wav" button_click.mp3 -9

# Gentle click: low and soft.
synth "$tmp/gentle.wav" synth 0.08 sine 520 lowpass 1800 fade q 0.002 0.08 0.075
encode "$tmp/gentle.wav" GentleClick.mp3 -12

# Level button: a click that steps up.
synth "$tmp/l1.wav" synth 0.05 pluck 880 fade l 0 0.05 0.045
synth "$tmp/l2.wav" synth 0.07 pluck 1320 fade l 0 0.07 0.065 pad 0.045 0
mix "$tmp/level.wav" "$tmp/l1.wav" "$tmp/l2.wav"
encode "$tmp/level.wav" Buttonclicklevel.mp3 -6

# --- Outcomes ----------------------------------------------------------------------------------

# Success jingle: a quick rising arpeggio C-E-G-C, each note a bright pluck with a soft octave.
notes=(1046.5 1318.5 1568.0 2093.0)
parts=()
for i in "${!notes[@]}"; do
  f=${notes[$i]}
  len=$(awk -v i="$i" 'BEGIN { printf "%.3f", (i == 3 ? 0.30 : 0.16) }')
  synth "$tmp/s$i.wav" synth "$len" pluck "$f" synth "$len" sine mix "$(awk -v f="$f" 'BEGIN { print 2 * f }')" \
    fade l 0.002 "$len" "$len" pad "$(awk -v i="$i" 'BEGIN { print i * 0.065 }')" 0
  parts+=("$tmp/s$i.wav")
done
mix "$tmp/suc.wav" "${parts[@]}"
encode "$tmp/suc.wav" suc.mp3 -3

# Applause: some eighty hand claps at random moments, denser at first, in a small room.
awk 'BEGIN {
  srand(20240611)
  for (i = 0; i < 80; i++) {
    t = 1.25 * rand() ^ 1.4                   # more claps early on
    printf "%d %.4f %.4f %d %.1f\n", i, t, 0.2 + 2.0 * rand(), 900 + int(1400 * rand()), -10 * rand()
  }
}' >"$tmp/claps.txt"
parts=()
while read -r i at from freq gain; do
  sox -R "$tmp/noise.wav" "$tmp/clap$i.wav" trim "$from" 0.03 bandpass "$freq" 900 \
    fade l 0.0008 0.03 0.027 vol "${gain}dB" pad "$at" 0
  parts+=("$tmp/clap$i.wav")
done <"$tmp/claps.txt"
mix "$tmp/claps.wav" "${parts[@]}"
sox -R "$tmp/claps.wav" "$tmp/room.wav" pad 0 0.5 reverb 25 50 40
sox -R "$tmp/room.wav" "$tmp/applause.wav" trim 0 1.5 fade q 0.02 1.5 0.7
encode "$tmp/applause.wav" applause.mp3 -3

# Wrong: a low, slightly falling buzz of two detuned saws.
synth "$tmp/wrong.wav" synth 0.38 sawtooth 112-98 synth 0.38 sawtooth mix 117-102 \
  lowpass 900 tremolo 18 35 fade q 0.005 0.38 0.12
encode "$tmp/wrong.wav" wrong.mp3 -4

# Ohhh: a disappointed, falling "oh" on a vowel-like filtered saw.
synth "$tmp/o1.wav" synth 0.75 sawtooth 330-196 lowpass 1100 bandpass 520 400 tremolo 5.5 15 fade q 0.04 0.75 0.35
synth "$tmp/o2.wav" synth 0.75 sine 330-196 fade q 0.04 0.75 0.35
mix "$tmp/ohhh.wav" "$tmp/o1.wav" "$tmp/o2.wav"
encode "$tmp/ohhh.wav" Ohhh.mp3 -3

# --- Library sounds ----------------------------------------------------------------------------

# Chalk on a slate: three gritty scratches with a faint squeak.
parts=()
for i in 0 1 2; do
  sox -R "$tmp/noise.wav" "$tmp/k$i.wav" trim "$(awk -v i="$i" 'BEGIN { print 0.3 + 0.6 * i }')" 0.24 \
    highpass 1800 bandpass 3600 2400 tremolo 37 70 tremolo 11 40 fade q 0.02 0.24 0.08 \
    pad "$(awk -v i="$i" 'BEGIN { print i * 0.28 }')" 0
  parts+=("$tmp/k$i.wav")
done
synth "$tmp/squeak.wav" synth 0.2 sine 2900-3150 fade q 0.05 0.2 0.1 vol -14dB pad 0.3 0
mix "$tmp/chalk.wav" "${parts[@]}" "$tmp/squeak.wav"
encode "$tmp/chalk.wav" library/ChalkSound.mp3 -6

# Pencil on paper: soft, dry back-and-forth strokes.
sox -R "$tmp/noise.wav" "$tmp/scribble.wav" trim 1.2 0.8 bandpass 2600 2800 lowpass 6000 \
  tremolo 8.5 85 fade q 0.03 0.8 0.15
encode "$tmp/scribble.wav" library/ScribbleSound.mp3 -8

# Success chime: two bell strokes, each a fundamental with an octave and an inharmonic partial.
bell() {  # bell FILE FREQ DELAY
  synth "$1" synth 0.55 sine "$2" synth 0.55 sine mix "$(awk -v f="$2" 'BEGIN { print 2 * f }')" \
    synth 0.55 sine mix "$(awk -v f="$2" 'BEGIN { print 2.76 * f }')" fade l 0.002 0.55 0.54 pad "$3" 0
}
bell "$tmp/b1.wav" 1318.5 0
bell "$tmp/b2.wav" 1975.5 0.09
mix "$tmp/chime.wav" "$tmp/b1.wav" "$tmp/b2.wav"
encode "$tmp/chime.wav" library/Success.mp3 -3

# Check every file: it decodes, it is 44.1 kHz mono, it never reaches full scale, it is not silent.
status=0
for f in "$out"/*.mp3 "$out"/library/*.mp3; do
  info="$(sox --i -r "$f" 2>&1) $(sox --i -c "$f" 2>&1)" || { echo "make_sounds: $f does not decode" >&2; status=1; continue; }
  read -r peak rms < <(sox "$f" -n stat 2>&1 | awk '/Maximum amplitude/ { mx = $3 } /Minimum amplitude/ { mn = -$3 }
    /RMS +amplitude/ { r = $3 } END { print (mx > mn ? mx : mn), r }')
  printf 'make_sounds: %-26s %5d bytes  peak %.2f  rms %.3f\n' "${f#"$out"/}" "$(stat -c %s "$f")" "$peak" "$rms"
  if [[ $info != "44100 1" ]] || awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p >= 0.98 || r < 0.01) }'; then
    echo "make_sounds: $f is not a clean 44.1 kHz mono sound ($info, peak $peak, rms $rms)" >&2
    status=1
  fi
done
exit $status
