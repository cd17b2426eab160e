#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tests/desktop/atspi_tree.sh PROGRAM OUTDIR
# The desktop program as a screen reader meets it: under its own D-Bus session with the
# accessibility bus, Xvfb and openbox, driven by xdotool, the partner window, the save
# question and the main window are read over AT-SPI (tests/desktop/atspi_tree.py) and
# checked; their trees are kept in OUTDIR/atspi_*.txt. Skipped (77) without Xvfb,
# xdotool, openbox, dbus-run-session, the accessibility bus or python3-pyatspi.
set -u
program=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
python=
for candidate in /usr/bin/python3 python3; do
  "$candidate" -c 'import pyatspi' >/dev/null 2>&1 && python=$candidate && break
done
if [ -z "$launcher" ] || [ -z "$python" ] || ! command -v dbus-run-session >/dev/null || ! command -v openbox >/dev/null; then
  echo "skipped: needs dbus-run-session, at-spi2-core, python3-pyatspi and openbox" >&2
  exit 77
fi
# A session bus of our own, so that nothing of the machine's reaches the test.
if [ -z "${PECHARIN_ATSPI_SESSION:-}" ]; then
  PECHARIN_ATSPI_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=tests/desktop/desktop_driver.sh
. "$here/desktop_driver.sh"
dd_have_tools || exit 77
launcher_pid=
# The accessibility bus puts its socket in the runtime folder, else in ~/.cache, where
# another run's bus would remove it when it ends: a folder of our own.
XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/atspi-runtime-XXXXXX") || exit 1
export XDG_RUNTIME_DIR
cleanup() {
  dd_cleanup
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
  rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
fail() {
  echo "desktop AT-SPI: $*" >&2
  exit 1
}

mkdir -p "$outdir"
"$launcher" --launch-immediately >"$outdir/atspi_bus.log" 2>&1 &
launcher_pid=$!
dd_start_display || fail "no display"
dd_start_window_manager "$outdir/atspi_openbox.log"
dd_prepare_folder "$(dirname "$program")"
# Qt's bridge otherwise waits for a desktop to ask for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dd_start_program

# Reads the window as KIND into OUTDIR/atspi_KIND.txt, waiting for it to appear on the bus.
read_window() {
  local caption=$1 kind=$2 status _
  for _ in $(seq 50); do
    "$python" "$here/atspi_tree.py" "$DD_PID" "$caption" "$kind" >"$outdir/atspi_$kind.txt" 2>"$outdir/atspi_$kind.faults"
    status=$?
    [ "$status" -ne 2 ] && break
    sleep 0.2
  done
  cat "$outdir/atspi_$kind.txt"
  if [ "$status" -ne 0 ]; then
    cat "$outdir/atspi_$kind.faults" >&2
    fail "the $kind window does not read well"
  fi
}

window=$(dd_window "ネームの設定" 20) || fail "no name dialog"
dd_point_into "$window"
xdotool key ctrl+a
xdotool type --delay "${DD_TYPE_DELAY:-100}" "たろう"
xdotool key Return
window=$(dd_window "誰と会話しますか？") || fail "no partner window"
sleep 0.3
read_window "誰と会話しますか？" partner

dd_point_into "$window"
xdotool key Return
window=$(dd_window "会話学習する") || fail "no save question"
sleep 0.3
read_window "会話学習する" message

dd_point_into "$window"
xdotool key Return
main=$(dd_main_window) || fail "no main window"
dd_say "$main" "こんにちは"
read_window "$(xdotool getwindowname "$main")" main

dd_say "$main" "さようなら"
window=$(dd_window "終了？") || fail "no quit question"
dd_point_into "$window"
xdotool key Return
dd_wait_exit 20
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "desktop AT-SPI: ok"
