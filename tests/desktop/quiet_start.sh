#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# quiet_start.sh PECHARIN OUTDIR
# Runs the built desktop program under Xvfb where no sound server runs, through a
# whole conversation with its sounds (the title screen's, a click, the ending's), and
# checks that it ends with status 0 and writes nothing on standard error.
# Exit 77 (skipped) when Xvfb, xdotool or ImageMagick is missing.
set -u
usage="usage: quiet_start.sh PECHARIN OUTDIR"
program=${1:?$usage}
outdir=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"

if ! dd_have_tools; then
  echo "skipped: the quiet start test needs xvfb, xdotool and imagemagick" >&2
  exit 77
fi
trap dd_cleanup EXIT
mkdir -p "$outdir"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$DD_DIR/.stderr" ] && sed 's/^/program: /' "$DD_DIR/.stderr" >&2
  exit 1
}

# The fresh runtime folder of the prepared one holds no sound server's socket.
unset PULSE_SERVER
dd_start_display || fail "no display"
dd_prepare_folder "$(dirname "$program")"
dd_start_program
main=$(dd_start_conversation "たろう") || fail "the conversation did not start"
dd_say "$main" "こんにちは"
dd_say "$main" "さようなら"
question=$(dd_window "終了？") || fail "no quit question after the farewell"
dd_point_into "$question"
xdotool key Return
dd_wait_exit 15
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -s "$DD_DIR/.stderr" ] && fail "the program wrote on standard error"
echo "quiet start: ok"
