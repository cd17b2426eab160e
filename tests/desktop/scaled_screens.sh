#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows the desktop program at a scale factor under Xvfb with openbox, as on a
# high-density screen, and keeps OUTDIR/FACTOR-title.png, -partner.png, -main.png
# (mid-conversation), -about.png and -menu.png (the input box's own menu); prints
# each window's size in screen pixels.
# Usage: scaled_screens.sh PECHARIN OUTDIR FACTOR    (FACTOR: 1, 1.5, 2, ...)
# Exit 77 (skipped) when Xvfb, xdotool, ImageMagick or openbox is missing.
set -u
usage="usage: scaled_screens.sh PECHARIN OUTDIR FACTOR"
program=${1:?$usage}
outdir=${2:?$usage}
factor=${3:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"
if ! dd_have_tools || ! command -v openbox >/dev/null 2>&1; then
  echo "skipped: needs xvfb, xdotool, imagemagick and openbox" >&2
  exit 77
fi
trap dd_cleanup EXIT
set -e
mkdir -p "$outdir"
scaled() { awk -v n="$1" -v f="$factor" 'BEGIN { printf "%d", n * f }'; }
size_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x; }

export QT_SCALE_FACTOR=$factor
DD_SCREEN="$(scaled 1024)x$(scaled 768)x24"
export DD_SCREEN
dd_start_display
dd_start_window_manager "$outdir/openbox-$factor.log"
dd_prepare_folder "$(dirname "$program")"
dd_start_program

window=$(dd_window "ぺちゃりん ver1.0" 10)
sleep 0.3
import -window "$window" "$outdir/$factor-title.png"
echo "title screen $(size_of "$window")"
window=$(dd_window "ネームの設定" 20)
dd_point_into "$window"
xdotool key ctrl+a
xdotool type --delay 100 "たろう"
xdotool key Return
window=$(dd_window "誰と会話しますか？")
sleep 0.3
import -window "$window" "$outdir/$factor-partner.png"
echo "partner window $(size_of "$window")"
dd_point_into "$window"
xdotool key Return
window=$(dd_window "会話学習する")
dd_point_into "$window"
xdotool key Return
main=$(dd_main_window)
xdotool windowsize "$main" "$(scaled 600)" "$(scaled 330)"
sleep 0.3
export DD_TURN_PAUSE=1
for line in "こんにちは、ぺこ" "きのうラーメンをたべたよ" "ラーメンがすきです" "あしたはやすみなんだ"; do
  dd_say "$main" "$line"
done
sleep 0.5
import -window "$main" "$outdir/$factor-main.png"
echo "main window $(size_of "$main")"

dd_click "$main" "$(scaled 40)" "$(scaled 9)"
sleep 0.3
xdotool key a
window=$(dd_window "バージョン情報")
sleep 0.3
import -window "$window" "$outdir/$factor-about.png"
echo "about box $(size_of "$window")"
dd_point_into "$window"
xdotool key Return
sleep 0.3
# The input box's own menu, in Qt's words, which must be Japanese too.
dd_click_input_box "$main"
geometry=$(xdotool getwindowgeometry --shell "$main")
xdotool mousemove --window "$main" "$(scaled 60)" "$(( $(echo "$geometry" | sed -n 's/^HEIGHT=//p') - $(scaled 12) ))" click 3
sleep 0.5
import -window root -crop "$(scaled 600)x$(scaled 530)+$(echo "$geometry" | sed -n 's/^X=//p')+$(echo "$geometry" | sed -n 's/^Y=//p')" "$outdir/$factor-menu.png"
xdotool key Escape
sleep 0.3
dd_say "$main" "さようなら"
window=$(dd_window "終了？")
dd_point_into "$window"
xdotool key Return
dd_wait_exit 15 || true
