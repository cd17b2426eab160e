#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The APP that run_ime.sh starts for the input-method check: it starts pecharin in
# the folder PECHARIN_IME_DIR, gets through the name dialog, the partner choice and
# the save question (Yes), and then renames the main window to pecharin-ime-ready,
# so that the harness (IME_WINNAME) types into it and into no earlier window.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"
# The driver's folder: the one ime_check.sh prepared.
export DD_DIR=${PECHARIN_IME_DIR:?PECHARIN_IME_DIR names the prepared folder}

# Stopped by the harness: give the program the time to finish closing, then end it.
stop_program() {
  local _
  for _ in $(seq 50); do
    dd_alive || break
    sleep 0.05
  done
  dd_alive && kill "$DD_PID" 2>/dev/null
  exit 0
}
trap stop_program TERM INT

dd_start_program
main=$(dd_start_conversation "taro") || exit 1
xdotool set_window --name pecharin-ime-ready "$main"
echo "READY window=$main"
wait "$DD_PID"
echo "EXIT status=$?"
