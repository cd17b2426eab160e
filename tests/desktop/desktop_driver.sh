# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Drives the desktop program `pecharin` under Xvfb with xdotool, the way a user
# does. Sourced (bash) by the end-to-end test, tools/screenshot.sh and
# bench/desktop_idle.sh. Without a window manager the keyboard goes to the
# window under the pointer, so every step first moves the pointer into its window.

DD_XVFB_PID=
DD_PID=
DD_DIR=
DD_OWN_DISPLAY=
DD_WM_PID=
# The caption of the title screen and the main window, whatever the version (a regular expression).
DD_PROGRAM_TITLE="ぺちゃりん ver[0-9.]+"

dd_log() { echo "desktop: $*" >&2; }

# True when the tools are there; names the missing ones otherwise.
dd_have_tools() {
  local missing="" tool
  for tool in Xvfb xdotool import iconv; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
  done
  [ -z "$missing" ] && return 0
  echo "missing:$missing" >&2
  return 1
}

# Starts Xvfb on a free display (DD_SCREEN, by default 1024x768x24) and exports DISPLAY.
dd_start_display() {
  local fifo_dir
  fifo_dir=$(mktemp -d -t pecharin-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 "${DD_SCREEN:-1024x768x24}" -nolisten tcp 3>"$fifo_dir/display" >"$fifo_dir/xvfb.log" 2>&1 &
  DD_XVFB_PID=$!
  DD_OWN_DISPLAY=1
  local _
  for _ in $(seq 100); do
    [ -s "$fifo_dir/display" ] && break
    sleep 0.05
  done
  [ -s "$fifo_dir/display" ] || { dd_log "Xvfb did not start"; return 1; }
  DISPLAY=":$(tr -d '\n' <"$fifo_dir/display")"
  export DISPLAY
  rm -rf "$fifo_dir"
}

# Starts openbox on the display, its output in LOG, and waits until it manages the
# screen; dd_cleanup ends it.
dd_start_window_manager() {
  openbox >"$1" 2>&1 &
  DD_WM_PID=$!
  local _
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  return 0
}

# A fresh copy of the runnable folder (the program and its data) in a temporary
# folder, so that nothing the test does reaches the build's own partners.
dd_prepare_folder() {
  local runnable=$1
  DD_DIR=$(mktemp -d -t pecharin-desktop.XXXXXX)
  local file
  for file in "$runnable"/*; do
    [ -f "$file" ] && cp -p "$file" "$DD_DIR/"
  done
  mkdir -p "$DD_DIR/.home" "$DD_DIR/.runtime"
  chmod 700 "$DD_DIR/.runtime"
}

# Starts the program of the prepared folder; DD_PID is its process.
dd_start_program() {
  (
    cd "$DD_DIR" || exit 1
    exec env -u QT_QPA_PLATFORM HOME="$DD_DIR/.home" XDG_RUNTIME_DIR="$DD_DIR/.runtime" \
      XDG_DATA_HOME="$DD_DIR/.home/data" LANG=C.UTF-8 ./pecharin >"$DD_DIR/.stdout" 2>"$DD_DIR/.stderr"
  ) &
  DD_PID=$!
}

dd_alive() { [ -n "$DD_PID" ] && kill -0 "$DD_PID" 2>/dev/null; }

# The id of a visible window with exactly this caption (and at least this width),
# waiting up to SECONDS for it.
dd_window() {
  local caption=$1 seconds=${2:-15} min_width=${3:-0} window width _
  for _ in $(seq $((seconds * 20))); do
    for window in $(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null); do
      width=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null | sed -n 's/^WIDTH=//p')
      if [ -n "$width" ] && [ "$width" -ge "$min_width" ]; then
        echo "$window"
        return 0
      fi
    done
    dd_alive || { dd_log "the program ended while waiting for '$caption'"; return 1; }
    sleep 0.05
  done
  dd_log "no window '$caption' after ${seconds}s"
  return 1
}

# Waits until no visible window has this caption.
dd_window_gone() {
  local caption=$1 seconds=${2:-10} _
  for _ in $(seq $((seconds * 20))); do
    [ -z "$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null)" ] && return 0
    sleep 0.05
  done
  return 1
}

# The main window: its caption is the title screen's too, but it is wider.
dd_main_window() { dd_window "$DD_PROGRAM_TITLE" 15 400; }

# Moves the pointer to x y inside the window and clicks there.
dd_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

# Moves the pointer into the window (its centre), so that keys go there.
dd_point_into() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1")
  local width height
  width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$1" $((width / 2)) $((height / 2))
  sleep 0.1
}

# Clicks into the input box at the bottom of the main window.
dd_click_input_box() {
  local geometry width height
  geometry=$(xdotool getwindowgeometry --shell "$1")
  width=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  height=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  # 12 pixels above the bottom edge, more where Qt scales the windows (QT_SCALE_FACTOR).
  dd_click "$1" $((width / 2)) "$(awk -v h="$height" -v f="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", h - 12 * f }')"
}

# Types a line into the main window's input box and presses Enter.
dd_say() {
  local main=$1 line=$2
  dd_click_input_box "$main"
  # On a busy machine the first keys can reach the window before the click has
  # given the box the focus.
  sleep 0.3
  xdotool type --delay "${DD_TYPE_DELAY:-100}" "$line"
  sleep 0.2
  xdotool key Return
  sleep "${DD_TURN_PAUSE:-0.8}"
}

# Answers the name dialog with NAME, chooses the first partner and answers the save
# question with KEY (Return for Yes); prints the main window's id.
dd_start_conversation() {
  local name=$1 save_key=${2:-Return} window
  window=$(dd_window "ネームの設定" 20) || return 1
  dd_point_into "$window"
  xdotool key ctrl+a
  xdotool type --delay "${DD_TYPE_DELAY:-100}" "$name"
  xdotool key Return
  window=$(dd_window "誰と会話しますか？") || return 1
  dd_point_into "$window"
  xdotool key Return
  window=$(dd_window "会話学習する") || return 1
  dd_point_into "$window"
  if [ "$save_key" = Return ]; then xdotool key Return; else xdotool key "$save_key"; fi
  dd_main_window
}

# Waits up to SECONDS for the program to end; its exit status, or 124.
dd_wait_exit() {
  local seconds=${1:-15} _
  for _ in $(seq $((seconds * 20))); do
    if ! kill -0 "$DD_PID" 2>/dev/null; then
      wait "$DD_PID"
      return $?
    fi
    sleep 0.05
  done
  return 124
}

dd_shot() { import -window "${2:-root}" "$1"; }

# Stops what was started here, by process id.
dd_cleanup() {
  if dd_alive; then
    kill "$DD_PID" 2>/dev/null
    sleep 0.5
    kill -9 "$DD_PID" 2>/dev/null
  fi
  [ -n "$DD_WM_PID" ] && kill "$DD_WM_PID" 2>/dev/null
  if [ -n "$DD_OWN_DISPLAY" ] && [ -n "$DD_XVFB_PID" ]; then
    kill "$DD_XVFB_PID" 2>/dev/null
    wait "$DD_XVFB_PID" 2>/dev/null
  fi
  if [ -n "$DD_DIR" ] && [ -z "${DD_KEEP:-}" ]; then rm -rf "$DD_DIR"; fi
}

# Code page 932 bytes of UTF-8 text, for looking into the program's files.
dd_sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }

# The knowledge file of the first partner of the prepared folder's partner list.
dd_first_partner_file() {
  iconv -f CP932 -t UTF-8 <"$DD_DIR/namelist.dat" | head -1 | tr -d '\r' | sed 's/^[^,]*,//; s/^"//; s/"$//'
}
