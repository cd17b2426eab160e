#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/screenshot.sh [--all DIR] [--partner N] [--out FILE] [--say LINE]... [BUILD_DIR]
# Makes docs/screenshot.png: the desktop program's main window in mid-conversation,
# under Xvfb, driven by xdotool, from a temporary copy of the runnable folder of
# BUILD_DIR (default: build; the program is built there when it is missing).
# With --all DIR it also keeps every other window on the way in DIR: the title
# screen, the name dialog, the partner window, the save question, the menus, the
# about box, the help viewer and the ending screen. --partner N talks with the Nth
# partner of the list (default 1), --out FILE writes the picture there instead, and
# each --say LINE is a line typed in the conversation (default: four lines of ours).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
all=
partner=1
out="$top/docs/screenshot.png"
lines=()
while [ $# -gt 0 ]; do
  case $1 in
    --all) all=${2:?--all needs a folder}; shift 2 ;;
    --partner) partner=${2:?--partner needs a number}; shift 2 ;;
    --out) out=${2:?--out needs a file}; shift 2 ;;
    --say) lines+=("${2:?--say needs a line}"); shift 2 ;;
    *) break ;;
  esac
done
if [ ${#lines[@]} -eq 0 ]; then
  lines=("こんにちは、ぺこ" "きのうラーメンをたべたよ" "ラーメンがすきです" "あしたはやすみなんだ")
fi
build=${1:-$top/build}
program=$build/app/pecharin
if [ ! -x "$program" ]; then
  "$top/tools/install_packages"
  cmake -S "$top" -B "$build" -G Ninja
  cmake --build "$build" --target pecharin
fi
# shellcheck source=tests/desktop/desktop_driver.sh
. "$top/tests/desktop/desktop_driver.sh"
dd_have_tools || { echo "tools/screenshot.sh: install xvfb xdotool imagemagick" >&2; exit 1; }
trap dd_cleanup EXIT
[ -n "$all" ] && mkdir -p "$all"
keep() { [ -n "$all" ] && import -window "${2:-root}" "$all/$1.png"; true; }

dd_start_display
dd_prepare_folder "$(dirname "$program")"
dd_start_program
title=$(dd_window "$DD_PROGRAM_TITLE" 10)
sleep 0.3
keep title "$title"

window=$(dd_window "ネームの設定" 20)
dd_point_into "$window"
xdotool key ctrl+a
xdotool type --delay "${DD_TYPE_DELAY:-100}" "たろう"
keep name "$window"
xdotool key Return
window=$(dd_window "誰と会話しますか？")
sleep 0.2
keep partner "$window"
dd_point_into "$window"
for _ in $(seq 2 "$partner"); do xdotool key Down; done
xdotool key Return
window=$(dd_window "会話学習する")
keep save_question "$window"
dd_point_into "$window"
xdotool key Return
main=$(dd_main_window)
# Larger than its least size, so that the log shows whole lines.
xdotool windowsize "$main" 600 330
sleep 0.3

export DD_TURN_PAUSE=1
for line in "${lines[@]}"; do
  dd_say "$main" "$line"
done
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$main" "$out"
echo "wrote $out"

if [ -n "$all" ]; then
  # The menus open from the menu bar; their popups are windows of their own.
  dd_click "$main" 40 9
  sleep 0.4
  keep menu_options
  xdotool key Escape
  sleep 0.3
  dd_click "$main" 125 9
  sleep 0.4
  keep menu_help
  xdotool key c
  window=$(dd_window "ぺちゃりん ヘルプ")
  sleep 0.5
  keep help "$window"
  dd_point_into "$window"
  xdotool key alt+h
  sleep 0.4
  keep help_on_help "$window"
  xdotool key Escape
  sleep 0.3
  dd_click "$main" 40 9
  sleep 0.3
  xdotool key a
  window=$(dd_window "バージョン情報")
  sleep 0.3
  keep about
  dd_point_into "$window"
  xdotool key Return
  sleep 0.3
fi

dd_say "$main" "さようなら"
window=$(dd_window "終了？")
keep quit_question "$window"
dd_point_into "$window"
xdotool key Return
window=$(dd_window "ばいばぁ～い、またねぇ～" 5)
sleep 0.3
keep ending "$window"
dd_wait_exit 15 || true
