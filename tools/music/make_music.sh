#!/usr/bin/env bash
# Renders the game's two background songs from their scores in this folder:
#   song1.abc, song2.abc  --abc2midi-->  MIDI  --fluidsynth (FluidR3 GM)-->  WAV  --sox, lame-->  MP3
# into assets/music/song1.mp3 and song2.mp3 (44.1 kHz mono, 80 kbit/s).
#
#   tools/music/make_music.sh [OUTPUT_DIR]     (default: assets/music of this checkout)
#
# Needs the Debian packages abcmidi, fluidsynth, fluid-soundfont-gm (the FluidR3 General MIDI
# sound font, MIT licence), sox and lame:
#   apt-get install abcmidi fluidsynth fluid-soundfont-gm sox lame
# They are tools of this script only, not of the build: the output is kept in the repository.
#
# Each song is cut to its exact musical length (whole bars at its tempo). The reverb that rings on
# after the last bar is mixed into the song's first seconds, so a song that follows itself (the
# playlist plays song 2 twice) runs on without a seam, and a decoder that plays the file gaplessly
# hears whole bars.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=$(realpath -m "${1:-$here/../../assets/music}")
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
for tool in abc2midi fluidsynth sox lame; do
  command -v "$tool" >/dev/null ||
    { echo "make_music: $tool is missing (apt-get install abcmidi fluidsynth fluid-soundfont-gm sox lame)" >&2; exit 1; }
done
[ -r "$font" ] || { echo "make_music: $font is missing (apt-get install fluid-soundfont-gm)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100

# render NAME SECONDS PEAK_DB: the score NAME.abc as NAME.mp3, SECONDS long, its peak at PEAK_DB.
render() {
  local name=$1 length=$2 peak=$3
  abc2midi "$here/$name.abc" -o "$tmp/$name.mid" >/dev/null
  fluidsynth -n -i -q -r "$rate" -g 0.5 -F "$tmp/$name.raw.wav" "$font" "$tmp/$name.mid" >/dev/null
  # Mono working files in 32-bit float, so nothing clips before the last step.
  sox -R "$tmp/$name.raw.wav" -e floating-point -b 32 "$tmp/$name.mono.wav" remix - rate "$rate"
  sox -R "$tmp/$name.mono.wav" "$tmp/$name.body.wav" trim 0 "$length"
  sox -R "$tmp/$name.mono.wav" "$tmp/$name.tail.wav" trim "$length" 4 fade t 0 4 3.5
  sox -R -m -v 1 "$tmp/$name.body.wav" -v 1 "$tmp/$name.tail.wav" -e floating-point -b 32 "$tmp/$name.loop.wav"
  # Peaks below full scale, so the decoded MP3 never clips.
  sox -R "$tmp/$name.loop.wav" -e signed-integer -b 16 "$tmp/$name.wav" gain -n "$peak"
  lame --quiet -m m -b 80 -q 2 --noreplaygain "$tmp/$name.wav" "$out/$name.mp3"
}

# Song 1: 40 bars of 3/4 at 80 quarters a minute. Song 2: 32 bars of 4/4 at 72. The peaks are set
# so that both songs come out about equally loud (RMS near -20.5 dBFS).
render song1 90 -5.6
render song2 "$(awk 'BEGIN { printf "%.6f", 32 * 4 * 60 / 72 }')" -3
