#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# window_frames.sh PECHARIN OUTDIR
# Runs the built desktop program under Xvfb with a real window manager (openbox) and
# reads the frame hints of every window on the way: the title screen, the name
# dialog, the partner window, the save question, the main window, the about box, the
# help viewer, the notice of a line cut at its limit, the quit question and the
# ending screen. Each _MOTIF_WM_HINTS must offer exactly the buttons the window
# has (the five secondary windows none, the message boxes and the name dialog only
# close, the main window and the help viewer all three), and openbox must allow no
# maximizing or resizing of a fixed window. Since openbox draws a minimize button
# whatever the hints say, a window without one that is minimized must come back.
# Also checks that the cut notice leaves the Enter to the input box. Keeps
# OUTDIR/frames_partner_window.png and OUTDIR/frames_cut_notice.png.
# Exit 77 (skipped) when Xvfb, xdotool, ImageMagick, openbox or xprop is missing.
set -u
usage="usage: window_frames.sh PECHARIN OUTDIR"
program=${1:?$usage}
outdir=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"

if ! dd_have_tools || ! command -v openbox >/dev/null 2>&1 || ! command -v xprop >/dev/null 2>&1; then
  echo "skipped: the window frame test needs xvfb, xdotool, imagemagick, openbox and xprop" >&2
  exit 77
fi
trap dd_cleanup EXIT
mkdir -p "$outdir"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
die() {
  fail "$*"
  [ -n "${DISPLAY:-}" ] && import -window root "$outdir/frames_failure.png" 2>/dev/null
  [ -f "$DD_DIR/.stderr" ] && sed 's/^/program: /' "$DD_DIR/.stderr" >&2
  exit 1
}

# The buttons a frame offers by its motif hints: some of minimize, maximize, close.
MWM_FUNCTIONS=1
MWM_FUNC_ALL=1
MWM_FUNC_RESIZE=2
MWM_FUNC_MINIMIZE=8
MWM_FUNC_MAXIMIZE=16
MWM_FUNC_CLOSE=32
offered_buttons() {
  local hints flags functions buttons=""
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS([A-Z_]*) = //p' | tr -d ' ')
  [ -n "$hints" ] || { echo "none-set"; return; }
  flags=$(($(echo "$hints" | cut -d, -f1)))
  functions=$(($(echo "$hints" | cut -d, -f2)))
  if [ $((flags & MWM_FUNCTIONS)) -eq 0 ] || [ $((functions & MWM_FUNC_ALL)) -ne 0 ]; then
    echo "minimize maximize close"
    return
  fi
  [ $((functions & MWM_FUNC_MINIMIZE)) -ne 0 ] && buttons="$buttons minimize"
  [ $((functions & MWM_FUNC_MAXIMIZE)) -ne 0 ] && buttons="$buttons maximize"
  [ $((functions & MWM_FUNC_CLOSE)) -ne 0 ] && buttons="$buttons close"
  echo "${buttons# }"
}

# What the window manager lets the user do with the window.
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed -n 's/^[^=]*= //p'; }

# check_frame WINDOW NAME "BUTTONS" fixed|sizable
check_frame() {
  local window=$1 name=$2 wanted=$3 size=$4 offered actions _
  # The window manager sets its actions once it has taken the window.
  for _ in $(seq 40); do
    actions=$(allowed_actions "$window")
    [ -n "$actions" ] && break
    sleep 0.05
  done
  offered=$(offered_buttons "$window")
  [ "$offered" = "$wanted" ] || fail "$name offers '$offered', wanted '$wanted'"
  if [ "$size" = fixed ]; then
    case $actions in
      *MAXIMIZE* | *_RESIZE*) fail "$name can be maximized or resized: $actions" ;;
    esac
  fi
  echo "frame of $name: buttons '$offered'; window manager: ${actions:-nothing}"
}

# check_comes_back WINDOW NAME: minimized through the window manager, it is shown again.
check_comes_back() {
  local window=$1 name=$2 _
  xdotool windowminimize "$window" 2>/dev/null
  for _ in $(seq 60); do
    sleep 0.05
    xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Normal' || continue
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q HIDDEN && continue
    echo "minimized $name came back"
    return
  done
  fail "$name stayed minimized"
  xdotool windowmap "$window" 2>/dev/null
}

dd_start_display || die "no display"
dd_start_window_manager "$outdir/openbox.log"
dd_prepare_folder "$(dirname "$program")"
dd_start_program

title=$(dd_window "$DD_PROGRAM_TITLE" 10) || die "no title screen"
check_frame "$title" "title screen" "" fixed

window=$(dd_window "ネームの設定" 20) || die "no name dialog"
check_frame "$window" "name dialog" "close" fixed
check_comes_back "$window" "name dialog"
dd_point_into "$window"
xdotool key ctrl+a
xdotool type --delay "${DD_TYPE_DELAY:-100}" "たろう"
xdotool key Return

window=$(dd_window "誰と会話しますか？") || die "no partner window"
check_frame "$window" "partner window" "" fixed
check_comes_back "$window" "partner window"
sleep 0.3
dd_shot "$outdir/frames_partner_window.png"
dd_point_into "$window"
xdotool key Return

window=$(dd_window "会話学習する") || die "no save question"
check_frame "$window" "save question" "close" fixed
dd_point_into "$window"
xdotool key Return

main=$(dd_main_window) || die "no main window"
check_frame "$main" "main window" "minimize maximize close" sizable

dd_point_into "$main"
xdotool key alt+o
sleep 0.3
xdotool key a
window=$(dd_window "バージョン情報") || die "no about box"
check_frame "$window" "about box" "" fixed
dd_point_into "$window"
xdotool key Return
dd_window_gone "バージョン情報" || fail "the about box did not close"

dd_point_into "$main"
xdotool key alt+h
sleep 0.3
xdotool key c
window=$(dd_window "ぺちゃりん ヘルプ") || die "no help viewer"
check_frame "$window" "help viewer" "minimize maximize close" sizable
dd_point_into "$window"
xdotool key Escape
dd_window_gone "ぺちゃりん ヘルプ" || fail "the help viewer did not close"

# One character past the limit of a line, then Enter: the notice shows, the keyboard
# stays in the input box, and the Enter sends the line.
dd_click_input_box "$main"
xdotool type --delay 0 "$(head -c 1001 /dev/zero | tr '\0' 'a')"
notice=$(dd_window "入力の長さ" 10) || die "no notice for the cut line"
check_frame "$notice" "cut notice" "close" fixed
sleep 0.3
dd_shot "$outdir/frames_cut_notice.png"
[ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ] || fail "the notice took the keyboard from the main window"
xdotool key Return
sleep 1
[ -n "$(xdotool search --onlyvisible --name '^入力の長さ$' 2>/dev/null)" ] || fail "the Enter went to the notice"

dd_say "$main" "さようなら"
window=$(dd_window "終了？") || die "no quit question"
check_frame "$window" "quit question" "close" fixed
dd_point_into "$window"
xdotool key Return
window=$(dd_window "ばいばぁ～い、またねぇ～" 5) || die "no ending screen"
check_frame "$window" "ending screen" "" fixed
dd_wait_exit 15
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# The cut line was sent whole, as the limit left it, and learnt as the greeting's answer.
knowledge="$DD_DIR/$(dd_first_partner_file)"
grep -q "　$(head -c 1000 /dev/zero | tr '\0' 'a')"$'\r'"\$" <(iconv -f CP932 -t UTF-8 "$knowledge" | sed 's/ａ/a/g') ||
  fail "the line cut at 1000 characters was not learnt in $knowledge"

[ "$failures" -eq 0 ] || exit 1
echo "window frames under openbox: ok"
