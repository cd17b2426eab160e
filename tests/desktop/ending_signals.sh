#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ending_signals.sh PECHARIN OUTDIR
# The desktop program under Xvfb ended by a signal in the middle of a conversation
# with Yes to the save question: SIGTERM, SIGHUP and SIGINT while it waits for a
# line, SIGTERM twice at once, and SIGTERM while the quit question waits for an answer. Each must end as
# closing the main window does: the ending screen, status 0, and the first line
# learnt into the partner's knowledge file. Keeps OUTDIR/desktop_signal_dialog.png,
# the screen as the signal came during the question.
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
usage="usage: ending_signals.sh PECHARIN OUTDIR"
program=${1:?$usage}
outdir=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"

if ! dd_have_tools; then
  echo "skipped: the desktop signal test needs xvfb, xdotool and imagemagick" >&2
  exit 77
fi
trap dd_cleanup EXIT
mkdir -p "$outdir"
fail() {
  echo "FAIL ($case): $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$outdir/desktop_signal_failure.png" 2>/dev/null
  [ -f "$DD_DIR/.stderr" ] && sed 's/^/program: /' "$DD_DIR/.stderr" >&2
  exit 1
}

line="しぐなるのてすとです"
dd_start_display || fail "no display"
for case in TERM HUP INT TERM-twice TERM-at-the-quit-question; do
  signal=${case%%-*}
  dd_prepare_folder "$(dirname "$program")"
  dd_start_program
  main=$(dd_start_conversation "たろう") || fail "the conversation did not start"
  dd_say "$main" "$line"
  if [ "$case" = TERM-at-the-quit-question ]; then
    dd_say "$main" "さようなら"
    dd_window "終了？" >/dev/null || fail "no quit question after the farewell"
    dd_shot "$outdir/desktop_signal_dialog.png"
  fi
  kill -"$signal" "$DD_PID"
  [ "$case" = TERM-twice ] && kill -"$signal" "$DD_PID"
  dd_window "ばいばぁ～い、またねぇ～" 10 >/dev/null || fail "no ending screen after SIG$signal"
  dd_wait_exit 15
  status=$?
  [ "$status" -eq 124 ] && fail "the program did not end"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  knowledge="$DD_DIR/$(dd_first_partner_file)"
  grep -qF "$(dd_sjis "　$line")" "$knowledge" || fail "the line was not learnt into $knowledge"
  rm -rf "$DD_DIR"
  DD_DIR=
  DD_PID=
  echo "desktop ending signal ($case): ok"
done
