#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# add_partner.sh PECHARIN OUTDIR
# Runs the built desktop program under Xvfb with openbox, the way a user adds a
# partner: in the partner window Alt+A opens the file dialog, the knowledge file in
# the home folder is chosen by typing its name, the name dialog's preset is taken, and
# the new partner, selected, is chosen with Enter. Three lines are said; the options
# menu's 覚えたこと window forgets the oldest line learnt (the first, the answer to
# the greeting); the farewell and Yes to
# the quit question end the run. Checks that namelist.dat gained exactly the new
# line, that the copy was made and learnt into without the forgotten line. Keeps
# OUTDIR/partner_window.png, OUTDIR/add_partner_file.png,
# OUTDIR/add_partner_name.png and OUTDIR/learnt_window.png, each with its frame.
# Exit 77 (skipped) when Xvfb, xdotool, ImageMagick, openbox, xprop or xwininfo is missing.
set -u
usage="usage: add_partner.sh PECHARIN OUTDIR"
program=${1:?$usage}
outdir=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"

if ! dd_have_tools || ! command -v openbox >/dev/null 2>&1 || ! command -v xprop >/dev/null 2>&1 ||
  ! command -v xwininfo >/dev/null 2>&1; then
  echo "skipped: the add-partner test needs xvfb, xdotool, imagemagick, openbox, xprop and xwininfo" >&2
  exit 77
fi
trap dd_cleanup EXIT
mkdir -p "$outdir"
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$outdir/add_partner_failure.png" 2>/dev/null
  [ -f "$DD_DIR/.stderr" ] && sed 's/^/program: /' "$DD_DIR/.stderr" >&2
  exit 1
}

# The window with the frame the window manager drew around it, from the screen, so
# that a popup over it (the file name's completion) shows too.
framed_shot() {
  local info extents left right top bottom x y width height
  sleep 0.4
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^[^=]*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  x=$(($(echo "$info" | sed -n 's/^ *Absolute upper-left X: *//p') - left))
  y=$(($(echo "$info" | sed -n 's/^ *Absolute upper-left Y: *//p') - top))
  width=$(($(echo "$info" | sed -n 's/^ *Width: *//p') + left + right))
  height=$(($(echo "$info" | sed -n 's/^ *Height: *//p') + top + bottom))
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$2"
}

# ASCII, which xdotool types without remapping keys (a Japanese character now and
# then loses its first key); the partner learns it full-width.
first_line="pochi is cute"
learnt_first_line="ｐｏｃｈｉ　ｉｓ　ｃｕｔｅ"
second_line="we went for a walk"
third_line="he likes balls"

dd_start_display || fail "no display"
dd_start_window_manager "$outdir/openbox.log"
dd_prepare_folder "$(dirname "$program")"
cp -p "$DD_DIR/namelist.dat" "$DD_DIR/.namelist.before"
# The partner to add waits in the home folder, where the file dialog opens.
dd_sjis "＠最初の挨拶"$'\r\n'"　わんわん、ぽちだよ"$'\r\n' >"$DD_DIR/.home/pochi.dat"
dd_start_program

window=$(dd_window "ネームの設定" 20) || fail "no name dialog"
dd_point_into "$window"
xdotool key ctrl+a
xdotool type --delay "${DD_TYPE_DELAY:-100}" "たろう"
xdotool key Return

partner=$(dd_window "誰と会話しますか？") || fail "no partner window"
framed_shot "$partner" "$outdir/partner_window.png"
dd_point_into "$partner"
xdotool key alt+a
window=$(dd_window "知識ファイルを選んで下さい") || fail "Alt+A opened no file dialog"
dd_point_into "$window"
xdotool type --delay "${DD_TYPE_DELAY:-100}" "pochi.dat"
sleep 1
framed_shot "$window" "$outdir/add_partner_file.png"
xdotool key Return
# The name as preset, the file's name: Japanese typed by xdotool into a fresh
# dialog loses characters now and then.
window=$(dd_window "相手の名前") || fail "no name dialog for the partner"
dd_point_into "$window"
framed_shot "$window" "$outdir/add_partner_name.png"
xdotool key Return
dd_window_gone "相手の名前" || fail "the name dialog stayed"

# The new partner is selected: Enter chooses it.
dd_point_into "$partner"
xdotool key Return
window=$(dd_window "会話学習する") || fail "no save question"
dd_point_into "$window"
xdotool key Return
main=$(dd_main_window) || fail "no main window"
for line in "$first_line" "$second_line" "$third_line"; do dd_say "$main" "$line"; done

# The oldest line learnt is the first, learnt as the answer to the greeting.
dd_point_into "$main"
xdotool key alt+o
sleep 0.3
xdotool key l
window=$(dd_window "覚えたこと") || fail "the menu opened no 覚えたこと window"
framed_shot "$window" "$outdir/learnt_window.png"
dd_point_into "$window"
xdotool key End
sleep 0.2
xdotool key Delete
sleep 0.3
framed_shot "$window" "$outdir/learnt_window_after.png"
xdotool key Escape
dd_window_gone "覚えたこと" || fail "the 覚えたこと window did not close"

dd_say "$main" "さようなら"
window=$(dd_window "終了？") || fail "no quit question"
dd_point_into "$window"
xdotool key Return
dd_wait_exit 20
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

# namelist.dat: the lines it had, byte for byte, and the new one.
cmp -s "$DD_DIR/namelist.dat" <(cat "$DD_DIR/.namelist.before"; printf 'pochi,pochi.dat\r\n') || fail "namelist.dat is not the old list and the new line: $(iconv -f CP932 -t UTF-8 "$DD_DIR/namelist.dat")"
knowledge="$DD_DIR/pochi.dat"
[ -f "$knowledge" ] || fail "no copy pochi.dat in the data folder"
grep -qF "$(dd_sjis "　わんわん、ぽちだよ")" "$knowledge" || fail "the copy lost the partner's greeting"
# Learnt as a response, the line is the marker and the line. (It may also name the
# category a later line was learnt under, which stays; which lines are learnt after
# the first depends on the replies drawn.)
grep -q "^$(dd_sjis "　$learnt_first_line")"$'\r'"\$" "$knowledge" && fail "the forgotten line was saved into $knowledge"
cmp -s "$DD_DIR/.home/pochi.dat" <(dd_sjis "＠最初の挨拶"$'\r\n'"　わんわん、ぽちだよ"$'\r\n') ||
  fail "the chosen file itself was changed"
echo "desktop add partner: ok"
