#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# bench/desktop_idle.sh [BUILD_DIR] [SECONDS]
# The desktop program's CPU use while it waits for the user, under Xvfb: once in
# the partner window's wait and once in the conversation's wait for a line, each
# for SECONDS (default 10) from /proc/<pid>/stat (utime + stime), and its peak
# memory (VmHWM). Target: under 1% of one core while waiting.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
seconds=${2:-10}
program=$build/app/pecharin
[ -x "$program" ] || { echo "build the program first: cmake --build $build --target pecharin" >&2; exit 1; }
# shellcheck source=tests/desktop/desktop_driver.sh
. "$top/tests/desktop/desktop_driver.sh"
dd_have_tools || { echo "bench/desktop_idle.sh: install xvfb xdotool imagemagick" >&2; exit 1; }
trap dd_cleanup EXIT

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$DD_PID/stat"; }
# Percent of one core over the next SECONDS.
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.2f%% of one core (%d ticks in %d s)", 100 * t / hz / s, t, s }'
}

dd_start_display
dd_prepare_folder "$(dirname "$program")"
dd_start_program

window=$(dd_window "ネームの設定" 20)
dd_point_into "$window"
xdotool key Return
window=$(dd_window "誰と会話しますか？")
sleep 1
echo "partner window wait:     $(measure)"
dd_point_into "$window"
xdotool key Return
window=$(dd_window "会話学習する")
dd_point_into "$window"
xdotool key Return
main=$(dd_main_window)
dd_say "$main" "ラーメンがすきです"
sleep 1
echo "conversation input wait: $(measure)"
echo "peak memory (VmHWM):     $(awk '/^VmHWM/ { print $2, $3 }' "/proc/$DD_PID/status")"
echo "resident now (VmRSS):    $(awk '/^VmRSS/ { print $2, $3 }' "/proc/$DD_PID/status")"

dd_say "$main" "さようなら"
window=$(dd_window "終了？")
dd_point_into "$window"
xdotool key Return
dd_wait_exit 15 || true
