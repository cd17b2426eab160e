#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/screenshot_keyboard.sh [BUILD_DIR]
# Makes docs/log-context-menu.png (the conversation log with a selected line and its
# context menu) and docs/menu-shortcuts.png (the オプション menu with its shortcuts):
# the desktop program under Xvfb, driven by xdotool as tools/screenshot.sh drives it,
# from a temporary copy of the runnable folder of BUILD_DIR (default: build).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
program=$build/app/pecharin
[ -x "$program" ] || { echo "tools/screenshot_keyboard.sh: build $program first" >&2; exit 1; }
# shellcheck source=tests/desktop/desktop_driver.sh
. "$top/tests/desktop/desktop_driver.sh"
dd_have_tools || { echo "tools/screenshot_keyboard.sh: install xvfb xdotool imagemagick" >&2; exit 1; }
trap dd_cleanup EXIT

# The main window as it stands on the screen, popups over it included.
shoot_main() {
  local geometry x y width height
  geometry=$(xdotool getwindowgeometry --shell "$1")
  x=$(echo "$geometry" | sed -n 's/^X=//p')
  y=$(echo "$geometry" | sed -n 's/^Y=//p')
  width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$2"
  echo "wrote $2"
}

dd_start_display
dd_prepare_folder "$(dirname "$program")"
dd_start_program
main=$(dd_start_conversation "たろう")
xdotool windowsize "$main" 600 330
sleep 0.3
export DD_TURN_PAUSE=1
for line in "こんにちは、ぺこ" "きのうラーメンをたべたよ" "ラーメンがすきです"; do dd_say "$main" "$line"; done

# オプション opened from the keyboard, as its access key opens it.
dd_click_input_box "$main"
xdotool key alt+o
sleep 0.5
shoot_main "$main" "$top/docs/menu-shortcuts.png"
xdotool key Escape Escape
sleep 0.3
# The third line of the log, selected by a click, and the context menu beside it.
dd_click "$main" 120 75
xdotool mousemove --window "$main" 330 75 click 3
sleep 0.5
shoot_main "$main" "$top/docs/log-context-menu.png"
xdotool key Escape
sleep 0.3

# Ctrl+Q ends the program as 終了 does.
xdotool key ctrl+q
dd_wait_exit 15 || true
