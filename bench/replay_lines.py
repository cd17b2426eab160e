#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the standard input of a replay: a name, the first partner, No to the save
question, COUNT ordinary lines about the partner's own topics, a farewell, Yes to quit.

    bench/replay_lines.py KNOWLEDGE_FILE COUNT > input.txt

The lines vary (topic, sentence pattern, a number), so that none repeats an earlier
one and the conversation runs its whole length.
"""
import random
import sys

TEMPLATES = [
    "{t}が好きなんだ、{n}回目だけど",
    "きのう{t}のことを{n}分も考えた",
    "{t}って{n}個もあるのかな",
    "友だちと{t}の話をした、{n}人で",
    "{t}はどうやって作るの？{n}番目の質問",
    "今日は{t}を{n}回見かけたよ",
    "{t}より{u}のほうがいいと思う、{n}点差で",
    "{t}と{u}の違いを教えて、{n}つくらい",
    "Study {n} about {t}",
    "ﾃﾞﾊﾟｰﾄで{t}を{n}個買った",
    "{n}年前から{t}が気になっている",
    "{t}について、もう{n}ページ読んだ",
]
FAREWELLS = ("ばいばい", "バイバイ", "さよなら", "さようなら")


def topics(path):
    with open(path, "rb") as knowledge:
        lines = knowledge.read().decode("cp932", errors="replace").splitlines()
    names = [line for line in lines if line and not line.startswith(("\u3000", "＠"))]
    names = [name for name in names if not any(word in name for word in FAREWELLS)]
    return names or ["ねこ", "天気", "音楽"]


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    pick = random.Random(932)
    names = topics(path)
    out = ["ベンチ", "", "n"]
    for i in range(count):
        template = TEMPLATES[i % len(TEMPLATES)]
        out.append(template.format(t=pick.choice(names), u=pick.choice(names), n=i + 1))
    out += ["ばいばい", "y"]
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
