#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the code page 932 bytes of every fixed text from its readable spelling.

Run after adding or changing a text in text/fixed_texts.h:
    python3 tools/fixed_texts.py
"""
import pathlib
import re

HEADER = pathlib.Path(__file__).resolve().parent.parent / "text" / "fixed_texts.h"
ENTRY = re.compile(r'(inline constexpr FixedText \w+\{)"([^"]*)", (?:"[^"]*"\s*)+(\};)')
HEX = set("0123456789abcdefABCDEF")


def escape(readable: str) -> str:
    """The bytes as C string literals; a literal is split where a hex digit follows an escape."""
    pieces, current, after_escape = [], "", False
    for byte in readable.encode("cp932"):
        char = chr(byte)
        if byte >= 0x80 or byte < 0x20:
            current += "\\x%02x" % byte
            after_escape = True
            continue
        if after_escape and char in HEX:
            pieces.append(current)
            current = ""
        current += "\\" + char if char in '"\\' else char
        after_escape = False
    pieces.append(current)
    return " ".join('"%s"' % p for p in pieces)


def main() -> None:
    text = HEADER.read_text(encoding="utf-8")
    text = ENTRY.sub(lambda m: '%s"%s", %s%s' % (m.group(1), m.group(2), escape(m.group(2)), m.group(3)), text)
    names = re.findall(r"inline constexpr FixedText (\w+)\{", text)
    listing = "".join("    %s,\n" % n for n in names)
    text = re.sub(r"(inline constexpr FixedText AllFixedTexts\[\] = \{\n).*?(\};)", lambda m: m.group(1) + listing + m.group(2), text, flags=re.S)
    HEADER.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
