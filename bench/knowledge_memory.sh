#!/bin/sh
# SPDX-License-Identifier: MIT
# The peak memory of pecharin-term loading, saving and checking the largest and the
# most hostile knowledge files (bench/knowledge_memory.py writes them), each in a
# temporary copy of the runnable folder. The goal: under 128 MB for any input.
#   bench/knowledge_memory.sh [build folder]      (default: build)
# Needs GNU time; installs it with apt-get when it is missing.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
program="$build/app/pecharin-term"
if [ ! -x "$program" ]; then
  echo "No $program: build it first (cmake -S $top -B $build -G Ninja && cmake --build $build)." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "Installing: time" >&2
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends time
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
mkdir "$work/files"
python3 "$top/bench/knowledge_memory.py" "$work/files"

# Peak resident memory in KiB and the seconds of the command given.
measure() {
  /usr/bin/time -f '%M %e' -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time.txt"
}

printf '%-34s  %-22s  %12s  %8s\n' file run "max RSS KiB" seconds
for file in "$work"/files/*.dat; do
  name=$(basename "$file")
  rm -rf "$work/app"
  mkdir "$work/app"
  cp -R "$build/app/." "$work/app/"
  cp "$file" "$work/app/$name"
  printf 'ぺこ,%s\n' "$name" >"$work/app/namelist.dat"
  # A conversation that learns one line and saves.
  printf 'たろう\n1\ny\nねこはかわいい\nさようなら\ny\n' >"$work/input.txt"
  set -- $(measure sh -c "\"$program\" --dir \"$work/app\" --seed 1 <\"$work/input.txt\"")
  printf '%-34s  %-22s  %12s  %8s\n' "$name" "load, talk, save" "$1" "$2"
  set -- $(measure "$program" --check "$file")
  printf '%-34s  %-22s  %12s  %8s\n' "$name" "--check" "$1" "$2"
done
"$program" --check "$work/files/sjis_15mib_duplicate_blocks.dat" >"$work/report.txt" || true
printf '%s: %s bytes\n' "--check report of sjis_15mib_duplicate_blocks.dat" "$(wc -c <"$work/report.txt")"
