#!/bin/sh
# SPDX-License-Identifier: MIT
# Soaks the built pecharin-term: 1,000,000 turns with the first bundled partner and
# learning on (Yes to the save question), in a temporary copy of the runnable folder.
# A generator feeds the lines while the process is watched: its memory (VmRSS and
# VmHWM from /proc) at every tenth of the turns, as a table. The table of knowledge
# fills within the first few thousand turns; from then on memory must stay flat, or
# the script fails.
#   bench/soak_term.sh [build folder | path of pecharin-term] [turns]
# (defaults: build, 1000000)
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
where=${1:-"$top/build"}
turns=${2:-1000000}
if [ -d "$where" ]; then program="$where/app/pecharin-term"; else program=$where; fi
if [ ! -x "$program" ]; then
  echo "No $program: build it first (cmake -S $top -B build -G Ninja && cmake --build build)." >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
mkdir "$work/app"
cp -R "$(dirname "$program")/." "$work/app/"

python3 - "$work/app/$(basename "$program")" "$work/app" "$turns" <<'EOF'
import os
import sys
import threading
import time

program, folder, turns = sys.argv[1], sys.argv[2], int(sys.argv[3])
step = max(1, turns // 10)
first = open(os.path.join(folder, "namelist.dat"), "rb").readline().decode("cp932").strip()
knowledge = os.path.join(folder, first.split(",")[1])

FAREWELLS = ("ばいばい", "バイバイ", "さよなら", "さようなら")
TEMPLATES = [
    "{t}と{k}の話をしよう、{n}回目",
    "きのう{k}で{t}を見たよ、{n}分も",
    "{k}って{t}より好きかも、{n}点",
    "{t}について{k}さんに聞いた、{n}人目",
    "今日は{k}に{t}を{n}個あげた",
]
KANA = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワ"


def topics():
    with open(knowledge, "rb") as source:
        lines = source.read().decode("cp932", errors="replace").splitlines()
    names = [line for line in lines if line and not line.startswith(("\u3000", "＠"))]
    return [name for name in names if not any(word in name for word in FAREWELLS)][:200] or ["ねこ"]


def word(n):
    # A katakana word of its own for every turn: a keyword that becomes a category.
    letters = ""
    while True:
        letters += KANA[n % len(KANA)]
        n //= len(KANA)
        if n == 0:
            return letters


def generate(stdin):
    names = topics()
    stdin.write("ソーク\n\ny\n".encode())  # the name, the first partner, Yes to saving
    batch = []
    for n in range(1, turns + 1):
        template = TEMPLATES[n % len(TEMPLATES)]
        batch.append(template.format(t=names[n % len(names)], k=word(n), n=n))
        if len(batch) == 1000:
            stdin.write(("\n".join(batch) + "\n").encode())
            batch = []
    batch += ["ばいばい", "y"]  # the farewell, Yes to quitting
    stdin.write(("\n".join(batch) + "\n").encode())
    stdin.close()


def memory(pid):
    values = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0])
    return values


read_fd, write_fd = os.pipe()
out_read, out_write = os.pipe()
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(read_fd, 0)
    os.dup2(out_write, 1)
    devnull = os.open(os.devnull, os.O_WRONLY)
    os.dup2(devnull, 2)
    for fd in (read_fd, write_fd, out_read, out_write, devnull):
        os.close(fd)
    os.execv(program, [program, "--dir", folder, "--seed", "1"])
os.close(read_fd)
os.close(out_write)
stdin = os.fdopen(write_fd, "wb", buffering=1 << 16)
feeder = threading.Thread(target=generate, args=(stdin,), daemon=True)
feeder.start()

# Two log lines a turn, after the greeting; each tenth is sampled as its lines appear.
# The program writes its log in 64 KiB blocks, so a turn's lines show up to some 500
# turns late: a sample is taken that much early, before the last turn's save.
slack = 2 * 1000
print("%9s  %10s  %10s  %8s  %9s" % ("turns", "VmRSS KiB", "VmHWM KiB", "seconds", "turns/s"))
samples = []
logged = 0
mark = step
with os.fdopen(out_read, "rb", buffering=0) as log:
    while True:
        chunk = log.read(1 << 16)
        if not chunk:
            break
        logged += chunk.count(b"\n")
        while mark <= turns and logged >= 2 * mark + 1 - min(slack, step):
            try:
                values = memory(pid)
            except OSError:
                break
            elapsed = time.monotonic() - start
            samples.append((mark, values["VmRSS"], values["VmHWM"]))
            print("%9d  %10d  %10d  %8.1f  %9.0f" % (mark, values["VmRSS"], values["VmHWM"], elapsed, mark / elapsed),
                  flush=True)
            mark += step
_, status = os.waitpid(pid, 0)
elapsed = time.monotonic() - start
if os.waitstatus_to_exitcode(status) != 0 or logged != 2 * turns + 3:
    sys.exit(f"pecharin-term ended with status {os.waitstatus_to_exitcode(status)} after {logged} log lines, "
             f"not {2 * turns + 3}")

with open(knowledge, "rb") as saved:
    lines = saved.read().split(b"\r\n")
categories = sum(1 for line in lines if line and not line.startswith("\u3000".encode("cp932")))
print(f"{turns} turns in {elapsed:.1f} s ({turns / elapsed:.0f} turns/s); "
      f"the saved knowledge file holds {categories} categories, {len(lines) - 1 - categories} responses")

# From the second sample on the table is full: the resident memory must not grow.
if len(samples) >= 3:
    settled, last = samples[1][1], samples[-1][1]
    growth = last - settled
    print(f"VmRSS from {samples[1][0]} to {samples[-1][0]} turns: {growth:+d} KiB")
    if growth > max(1024, settled // 50):
        sys.exit("memory grows after the table has filled")
EOF
