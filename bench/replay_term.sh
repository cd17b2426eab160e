#!/bin/sh
# SPDX-License-Identifier: MIT
# Replays 10,000 and 100,000 ordinary lines through the built pecharin-term with the
# first bundled partner, in a temporary copy of the runnable folder (nothing is
# saved), and prints lines per second and the peak memory of each.
#   bench/replay_term.sh [build folder]      (default: build)
# Needs hyperfine and GNU time; installs them with apt-get when they are missing.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
program="$build/app/pecharin-term"
if [ ! -x "$program" ]; then
  echo "No $program: build it first (cmake -S $top -B $build -G Ninja && cmake --build $build)." >&2
  exit 1
fi

missing=""
command -v hyperfine >/dev/null 2>&1 || missing="$missing hyperfine"
[ -x /usr/bin/time ] || missing="$missing time"
if [ -n "$missing" ]; then
  echo "Installing:$missing" >&2
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
mkdir "$work/app"
cp -R "$build/app/." "$work/app/"
knowledge=$(head -n 1 "$work/app/namelist.dat" | tr -d '\r' | cut -d, -f2)

printf '%8s  %14s  %14s  %10s\n' lines "lines/s (mean)" "lines/s (best)" "max RSS"
for count in 10000 100000; do
  python3 "$top/bench/replay_lines.py" "$work/app/$knowledge" "$count" >"$work/input.txt"
  run="$work/app/pecharin-term --dir $work/app --seed 1 <$work/input.txt >$work/log.txt 2>$work/err.txt"
  hyperfine --warmup 1 --runs 10 --style none --export-json "$work/timing.json" "$run" >/dev/null
  logged=$(wc -l <"$work/log.txt")
  # Two log lines a turn, plus the greeting and the farewell turn.
  if [ "$logged" -ne $((2 * count + 3)) ]; then
    echo "The replay of $count lines logged $logged lines, not $((2 * count + 3)):" >&2
    tail -n 5 "$work/err.txt" >&2
    exit 1
  fi
  times=$(python3 -c 'import json,sys; r = json.load(open(sys.argv[1]))["results"][0]; print(r["mean"], r["min"])' \
    "$work/timing.json")
  /usr/bin/time -o "$work/rss.txt" -f %M "$work/app/pecharin-term" --dir "$work/app" --seed 1 \
    <"$work/input.txt" >/dev/null 2>&1
  rss=$(tail -n 1 "$work/rss.txt")
  # shellcheck disable=SC2086
  python3 -c 'import sys; n, mean, best, rss = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]); print("%8d  %14.0f  %14.0f  %6d KiB" % (n, n / mean, n / best, rss))' \
    "$count" $times "$rss"
done
