#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# end_to_end.sh PECHARIN OUTDIR [farewell|menu-close]
# Runs the built desktop program under Xvfb in a temporary copy of its runnable
# folder: the name dialog, the first partner, Yes to the save question, then
#   farewell:   two Japanese lines and a farewell, Yes to the quit question;
#   menu-close: one Japanese line, then the menu's 終了 in the middle of the
#               conversation, which saves and ends without the quit question.
# Checks that the program ended with status 0 after the ending screen and that the
# partner's knowledge file holds the first line, learnt as a greeting. The farewell
# run keeps OUTDIR/desktop_mid_conversation.png.
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
usage="usage: end_to_end.sh PECHARIN OUTDIR [farewell|menu-close]"
program=${1:?$usage}
outdir=${2:?$usage}
scenario=${3:-farewell}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"

if ! dd_have_tools; then
  echo "skipped: the desktop end-to-end test needs xvfb, xdotool and imagemagick" >&2
  exit 77
fi
trap dd_cleanup EXIT
mkdir -p "$outdir"
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$outdir/desktop_failure.png" 2>/dev/null
  [ -f "$DD_DIR/.stderr" ] && sed 's/^/program: /' "$DD_DIR/.stderr" >&2
  exit 1
}

first_line="ぺちゃりんのてすとです"
second_line="ラーメンがすきです"

dd_start_display || fail "no display"
dd_prepare_folder "$(dirname "$program")"
dd_start_program
main=$(dd_start_conversation "たろう") || fail "the conversation did not start"
dd_say "$main" "$first_line"
case $scenario in
  farewell)
    dd_say "$main" "$second_line"
    dd_shot "$outdir/desktop_mid_conversation.png"
    dd_say "$main" "さようなら"
    question=$(dd_window "終了？") || fail "no quit question after the farewell"
    dd_point_into "$question"
    xdotool key Return
    dd_window "ばいばぁ～い、またねぇ～" 5 >/dev/null || fail "no ending screen"
    ;;
  menu-close)
    dd_point_into "$main"
    xdotool key alt+o
    sleep 0.3
    xdotool key e
    dd_window "ばいばぁ～い、またねぇ～" 5 >/dev/null || fail "no ending screen after the menu's 終了"
    [ -z "$(xdotool search --onlyvisible --name '^終了？$' 2>/dev/null)" ] || fail "the quit question was asked"
    ;;
  *) fail "$usage" ;;
esac
dd_wait_exit 15
status=$?
[ "$status" -eq 124 ] && fail "the program did not end"
[ "$status" -eq 0 ] || fail "the program ended with status $status"

knowledge="$DD_DIR/$(dd_first_partner_file)"
[ -f "$knowledge" ] || fail "no knowledge file $knowledge"
# A response line: the ideographic space, then the line as it was learnt.
grep -qF "$(dd_sjis "　$first_line")" "$knowledge" || fail "the first line was not learnt into $knowledge"
grep -q "$(dd_sjis "　$first_line")"$'\r'"\$" "$knowledge" || fail "the learnt line does not end with CR LF"
echo "desktop end-to-end ($scenario): ok"
