#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The whole-process replay of pecharin-term against its floor (replay_floor), as
interleaved pairs on one input, so that the ratio holds on a busy machine where an
absolute time does not.

    bench/replay_ratio.py [BUILD] [--lines N] [--pairs N] [--chars N] [--check]

BUILD is a build folder of this repository with the benchmarks (default: build; a
Release build for figures). The input is made in a temporary folder: a full table
of 500 categories x 29 responses (full_table.py) and N everyday lines about its
topics (replay_lines.py; default 100,000), each drawn out to --chars characters
when that is given (the terminal keeps 1,000). Before timing, each program replays it once, and the two logs
must hold the same lines of the user's, or no ratio is given: a floor that
converted less would not be one. Each pair's order alternates. Prints each pair's
wall-clock times and ratio, then the median ratio of the wall-clock times and of
the processor times (user + system). With --check it only compares the logs, which
is how CTest keeps the floor doing the replay's work.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def run(command, stdin_path, stdout_path):
    """Runs command with the given input and output; its wall-clock and processor seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        start = time.perf_counter()
        done = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"{command[0]} ended with status {done.returncode}: {done.stderr.decode(errors='replace')}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def user_lines(log_path, speaker_head, turns):
    with open(log_path, "rb") as log:
        lines = log.read().decode("utf-8").split("\n")
    said = [line for line in lines if line.startswith(speaker_head)]
    return said[:turns]


def drawn_out(path, chars):
    """The replay's input with each line of the conversation repeated to chars characters."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    # The name, the partner and the save answer come first; the farewell and Yes last.
    for i in range(3, len(lines) - 3):
        line = lines[i] + "、"
        lines[i] = (line * (chars // len(line) + 1))[:chars]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    arguments = argparse.ArgumentParser(description="pecharin-term's whole-process replay against its floor")
    arguments.add_argument("build", nargs="?", default=os.path.join(HERE, "..", "build"))
    arguments.add_argument("--lines", type=int, default=100000)
    arguments.add_argument("--pairs", type=int, default=11)
    arguments.add_argument("--chars", type=int, default=0, help="characters of each line (default: as written)")
    arguments.add_argument("--check", action="store_true", help="compare the logs only, time nothing")
    given = arguments.parse_args()
    build, count, pairs = os.path.abspath(given.build), given.lines, given.pairs
    term = os.path.join(build, "app", "pecharin-term")
    floor = os.path.join(build, "bench", "replay_floor")
    for program in (term, floor):
        if not os.access(program, os.X_OK):
            sys.exit(f"No {program}: build it first (cmake -S . -B build-release -G Ninja "
                     "-DCMAKE_BUILD_TYPE=Release && cmake --build build-release).")

    with tempfile.TemporaryDirectory(prefix="pecharin-floor-") as work:
        with open(os.path.join(work, "namelist.dat"), "wb") as f:
            f.write("ハカリ,full.dat\r\n".encode("cp932"))
        knowledge = os.path.join(work, "full.dat")
        subprocess.run([sys.executable, os.path.join(HERE, "full_table.py"), knowledge], check=True)
        lines = os.path.join(work, "input.txt")
        with open(lines, "wb") as f:
            subprocess.run([sys.executable, os.path.join(HERE, "replay_lines.py"), knowledge, str(count)],
                           stdout=f, check=True)
        if given.chars > 0:
            drawn_out(lines, given.chars)
        term_command = [term, "--dir", work, "--seed", "1"]
        floor_command = [floor, work]
        term_log = os.path.join(work, "term.txt")
        floor_log = os.path.join(work, "floor.txt")

        # Once each, to warm the caches, and to see that both did the replay's work.
        run(term_command, lines, term_log)
        run(floor_command, lines, floor_log)
        head = "［ベンチ　］　"  # replay_lines.py's user
        said_term = user_lines(term_log, head, count)
        said_floor = user_lines(floor_log, head, count)
        if len(said_term) != count or said_term != said_floor:
            wrong = next((i for i, (a, b) in enumerate(zip(said_term, said_floor)) if a != b), None)
            sys.exit(f"The logs differ: pecharin-term logged {len(said_term)} of the user's lines, the floor "
                     f"{len(said_floor)}; first different turn: {wrong}")

        if given.check:
            print(f"The floor logged the user's {count} lines as pecharin-term did.")
            return

        walls, cpus = [], []
        print(f"{count} lines{f' of {given.chars} characters' if given.chars else ''}, {pairs} pairs")
        for i in range(pairs):
            # Alternating the order spreads a drift of the machine's load over both.
            if i % 2 == 0:
                floor_time = run(floor_command, lines, floor_log)
                term_time = run(term_command, lines, term_log)
            else:
                term_time = run(term_command, lines, term_log)
                floor_time = run(floor_command, lines, floor_log)
            walls.append(term_time[0] / floor_time[0])
            cpus.append(term_time[1] / floor_time[1] if floor_time[1] > 0 else float("inf"))
            print(f"pair {i + 1:2}: floor {floor_time[0]:.4f} s  pecharin-term {term_time[0]:.4f} s  "
                  f"ratio {walls[-1]:.2f}")
        print(f"median ratio (wall clock): {statistics.median(walls):.2f}")
        print(f"median ratio (processor time): {statistics.median(cpus):.2f}")


if __name__ == "__main__":
    main()
