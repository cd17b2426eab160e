#!/bin/sh
# SPDX-License-Identifier: MIT
# Draws the program icon and the title and ending pictures, and synthesises the sounds, from nothing.
# Usage: tools/make_assets.sh [output folder]   (default: the repository's data/)
# Needs ImageMagick, sox and the IPA fonts; installs the missing Debian packages first.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../data"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

gothic=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
pgothic=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf

missing=""
command -v convert >/dev/null 2>&1 || missing="$missing imagemagick"
command -v sox >/dev/null 2>&1 || missing="$missing sox"
[ -e "$gothic" ] && [ -e "$pgothic" ] || missing="$missing fonts-ipafont-gothic"
if [ -n "$missing" ]; then
  echo "Installing:$missing" >&2
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

# Palette shared by every picture: a dark brown outline and the mascot's orange.
outline='#7a3a12'
orange='#ff9a3c'

# PNGs without time stamps, so that a rerun gives the same bytes.
png_flags="-depth 8 -strip -define png:exclude-chunks=date,time"
# Windows 3 bitmaps, 24 bits a pixel, no alpha.
bmp_flags="-alpha off -type TrueColor"

# The mascot: a round speech bubble with a smiling face, drawn large and scaled down for each use.
bubble="ellipse 128,108 104,80 0,360 polygon 66,158 30,236 126,176"
# shellcheck disable=SC2086
convert -size 256x256 xc:none \
  -fill "$outline" -stroke "$outline" -strokewidth 28 -draw "stroke-linejoin round $bubble" \
  -fill "$orange" -stroke none -draw "$bubble" \
  -fill '#ffd9a8' -draw "ellipse 90,64 30,13 -25,335" \
  -fill "$outline" -draw "ellipse 95,100 12,17 0,360" -draw "ellipse 161,100 12,17 0,360" \
  -fill '#ff5f6e' -draw "ellipse 70,132 15,9 0,360" -draw "ellipse 186,132 15,9 0,360" \
  -fill none -stroke "$outline" -strokewidth 13 -draw "stroke-linecap round arc 103,112 153,152 20,160" \
  $png_flags "$work/mascot.png"

# shellcheck disable=SC2086
convert "$work/mascot.png" $png_flags "$out/icon256.png"
# shellcheck disable=SC2086
convert "$work/mascot.png" -filter Lanczos -resize 32x32 $png_flags "$out/icon.png"
# The same icon for screens of twice the density.
# shellcheck disable=SC2086
convert "$work/mascot.png" -filter Lanczos -resize 64x64 $png_flags "$out/icon@2x.png"

# Title picture, 199 x 149 at scale 1: the mascot says the program's name in a big white bubble.
# title_picture SCALE FILE: the same picture drawn SCALE times as large, for high-density screens;
# drawn, not enlarged, so that its lines and letters stay sharp.
title_picture() {
  s=$1
  title_bubble="ellipse 104,56 88,42 0,360 polygon 44,80 28,112 70,92"
  heart="path 'M 0,3 C 0,-1 -6,-1 -6,3 C -6,6 -2,8 0,11 C 2,8 6,6 6,3 C 6,-1 0,-1 0,3 Z'"
  # shellcheck disable=SC2086
  convert -size $((199 * s))x$((149 * s)) gradient:'#fff4c8'-'#ffbe86' \
    -fill '#ffffff70' -stroke none \
    -draw "scale $s,$s circle 10,12 14,12 circle 192,124 196,124 circle 62,138 65,138 circle 6,78 8,78 circle 120,112 122,112" \
    -fill '#d0704a60' -draw "scale $s,$s translate 4,5 $title_bubble" \
    -fill "$outline" -stroke "$outline" -strokewidth 6 -draw "scale $s,$s stroke-linejoin round $title_bubble" \
    -fill white -stroke none -draw "scale $s,$s $title_bubble" \
    -fill '#ff6f8a' -draw "scale $s,$s translate 186,8 $heart" \
    -fill '#ff9aa8' -draw "scale $s,$s translate 176,3 scale 0.6,0.6 $heart" \
    \( "$work/mascot.png" -filter Lanczos -resize $((48 * s))x$((48 * s)) \) -geometry +$((2 * s))+$((99 * s)) -composite \
    -font "$gothic" -pointsize $((31 * s)) -fill "$outline" -stroke "$outline" -strokewidth $((5 * s)) \
    -annotate +$((27 * s))+$((69 * s)) 'ぺ' -annotate +$((58 * s))+$((64 * s)) 'ち' \
    -annotate +$((87 * s))+$((70 * s)) 'ゃ' -annotate +$((114 * s))+$((64 * s)) 'り' \
    -annotate +$((145 * s))+$((69 * s)) 'ん' \
    -stroke none \
    -fill '#ff6f61' -annotate +$((27 * s))+$((69 * s)) 'ぺ' -fill '#ff9a3c' -annotate +$((58 * s))+$((64 * s)) 'ち' \
    -fill '#f0b400' -annotate +$((87 * s))+$((70 * s)) 'ゃ' \
    -fill '#ff5f8f' -annotate +$((114 * s))+$((64 * s)) 'り' -fill '#e8743b' -annotate +$((145 * s))+$((69 * s)) 'ん' \
    -fill "$outline" -font "$pgothic" -pointsize $((12 * s)) -annotate +$((72 * s))+$((126 * s)) 'おしゃべりしようね♪' \
    -font "$gothic" -pointsize $((13 * s)) -annotate +$((150 * s))+$((143 * s)) 'ver1.0' \
    $bmp_flags "BMP3:$2"
}
title_picture 1 "$out/opening.bmp"
title_picture 2 "$out/opening@2x.bmp"

# Ending picture, 298 x 150 at scale 1: the mascot waves goodbye beside its words.
# ending_picture SCALE FILE, as title_picture.
ending_picture() {
  s=$1
  end_bubble="roundrectangle 115,12 292,108 26,26 polygon 134,96 108,124 158,106"
  hand="line 60,92 74,58 line 69,47 66,35 line 74,45 74,32 line 79,46 82,34 line 83,51 88,42 line 67,58 61,52"
  # shellcheck disable=SC2086
  convert -size $((298 * s))x$((150 * s)) gradient:'#ffe6b8'-'#f6a6b9' \
    -fill '#ffffff90' -stroke none \
    -draw "scale $s,$s circle 20,18 22,18 circle 44,22 45.5,22 circle 284,134 286,134 circle 150,138 151.5,138 circle 14,50 15.5,50 circle 110,130 111,130 circle 230,140 231,140" \
    -fill '#c0586a50' -draw "scale $s,$s translate 5,5 $end_bubble" \
    -fill "$outline" -stroke "$outline" -strokewidth 6 -draw "scale $s,$s stroke-linejoin round $end_bubble" \
    -fill white -stroke none -draw "scale $s,$s $end_bubble" \
    -fill none -stroke "$outline" -strokewidth 9.5 -draw "scale $s,$s stroke-linecap round $hand" \
    -fill "$outline" -stroke none -draw "scale $s,$s circle 75,53 75,42" \
    -fill none -stroke "$orange" -strokewidth 5 -draw "scale $s,$s stroke-linecap round $hand" \
    -fill "$orange" -stroke none -draw "scale $s,$s circle 75,53 75,45" \
    \( "$work/mascot.png" -filter Lanczos -resize $((72 * s))x$((72 * s)) -background none -rotate -8 \) \
    -geometry +$((2 * s))+$((66 * s)) -composite \
    -fill none -stroke "$outline" -strokewidth 2.5 \
    -draw "scale $s,$s stroke-linecap round arc 87,30 99,58 -65,65 arc 91,24 106,64 -55,55 arc 50,30 62,58 115,245" \
    -gravity center -font "$gothic" -pointsize $((25 * s)) -fill "$outline" -stroke "$outline" -strokewidth $((4 * s)) \
    -annotate +$((55 * s))-$((33 * s)) 'ばいばぁ～い、' -annotate +$((53 * s))+$((1 * s)) 'またねぇ～' \
    -stroke none -fill '#ff6f61' -annotate +$((55 * s))-$((33 * s)) 'ばいばぁ～い、' \
    -fill '#ff8a2a' -annotate +$((53 * s))+$((1 * s)) 'またねぇ～' \
    -gravity none -fill "$outline" -font "$pgothic" -pointsize $((13 * s)) -annotate +$((188 * s))+$((137 * s)) 'また遊んでね♪' \
    $bmp_flags "BMP3:$2"
}
ending_picture 1 "$out/ending.bmp"
ending_picture 2 "$out/ending@2x.bmp"

# Sounds: 16-bit PCM mono at 44100 Hz; -R and -D keep every run byte for byte the same (no random dither).
rate=44100
sx() { sox -R -D "$@"; }
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# bell FILE START FREQUENCY RING: a soft chime (a fundamental and a quiet octave) that takes RING seconds to die
# away, starting START seconds into a 2-second track, so that every note of a mix is equally long.
bell() {
  sx -n -r $rate -c 1 -b 16 "$work/f.wav" synth "$4" sine "$3" fade l 0.008 "$4" "$(calc "$4 - 0.01")"
  sx -n -r $rate -c 1 -b 16 "$work/o.wav" synth "$4" sine "$(calc "$3 * 2")" fade l 0.004 "$4" "$(calc "$4 * 0.7")" gain -14
  sx -m "$work/f.wav" "$work/o.wav" "$1" pad "$2" trim 0 2
}

# mix OUT LENGTH NOTES...: the notes together in a little room, loud enough, ending softly at LENGTH seconds.
mix() {
  target=$1 length=$2
  shift 2
  sx -m "$@" "$target" trim 0 "$length" reverb 25 50 60 gain -n -3 fade t 0 "$length" 0.3
}

# Opening: a rising C major arpeggio.
bell "$work/o1.wav" 0.00 523.25 2.4
bell "$work/o2.wav" 0.12 659.25 2.4
bell "$work/o3.wav" 0.24 783.99 2.4
bell "$work/o4.wav" 0.36 1046.50 3.0
mix "$out/opening.wav" 1.8 "$work/o1.wav" "$work/o2.wav" "$work/o3.wav" "$work/o4.wav"

# Ending: "bye-bye" falling to a warm low chord.
bell "$work/e1.wav" 0.00 783.99 2.0
bell "$work/e2.wav" 0.18 659.25 2.0
bell "$work/e3.wav" 0.36 587.33 2.0
bell "$work/e4.wav" 0.54 523.25 3.0
bell "$work/e5.wav" 0.54 392.00 3.0
mix "$out/ending.wav" 1.8 "$work/e1.wav" "$work/e2.wav" "$work/e3.wav" "$work/e4.wav" "$work/e5.wav"

# Clicks: a short falling "pon" on G, B and D, so that three clicks make a chord.
click() {
  sx -n -r $rate -c 1 -b 16 "$1" synth 0.3 sine "$(calc "$2 * 1.3")/$2" fade l 0.002 0.3 0.29 \
    trim 0 0.15 fade t 0 0.15 0.04 gain -n -4
}
click "$out/click1.wav" 783.99
click "$out/click2.wav" 987.77
click "$out/click3.wav" 1174.66
