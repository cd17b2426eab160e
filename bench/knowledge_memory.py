#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the knowledge files that bench/knowledge_memory.sh loads and checks.

    knowledge_memory.py FOLDER

Each is as large as a knowledge file may be, or larger, in the shape that makes a
load hold the most: the limit is 16 MiB counted in Shift-JIS with CR LF line ends.
"""
import os
import sys

LIMIT = 16 * 1024 * 1024


def full_table(line_of):
    """500 categories of 29 responses, each response as line_of(category, response)."""
    out = []
    for c in range(500):
        out.append("語%03d\n" % c)
        for r in range(29):
            out.append("　" + line_of(c, r) + "\n")
    return "".join(out)


def main():
    folder = sys.argv[1]
    files = {}
    # Shift-JIS, a full table of responses about 1,100 bytes long: just under the limit.
    files["sjis_full.dat"] = full_table(lambda c, r: "%d-%d:" % (c, r) + "あ" * 550).encode("cp932")
    # UTF-8 that takes three times its Shift-JIS size (half-width katakana), an emoji in
    # every line so that the load keeps every line's spelling: the most a load holds.
    files["utf8_full_spelt.dat"] = full_table(lambda c, r: "%d-%d:😀" % (c, r) + "ｱ" * 1080).encode()
    # 48 MiB of short distinct lines: over the limit, refused.
    lines, size, i = [], 0, 0
    while size < 48 * 1024 * 1024 - 64:
        line = ("語%d\n　返%d\n" % (i, i)).encode()
        lines.append(line)
        size += len(line)
        i += 1
    files["utf8_48mib_short_lines.dat"] = b"".join(lines)
    # 15 MiB of one duplicate block after a long kept line: a million findings for --check.
    block = "犬\r\n　わん\r\n"
    files["sjis_15mib_duplicate_blocks.dat"] = (
        "猫\r\n　" + "あ" * (2 * 1024 * 1024) + "\r\n" + block * ((11 * 1024 * 1024) // 12)).encode("cp932")
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
