#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes a full knowledge file: the five tags the replay meets and everyday topics,
500 categories of 29 responses each, in code page 932 with CR LF, as a partner who
has talked for a long time would have it.

    bench/full_table.py OUT [CATEGORIES [RESPONSES]]

The topics are single words (kanji and katakana) and then pairs of kanji words, so
that some names begin with others, as in a real file; the order is fixed.
"""
import random
import sys

TAGS = {
    "＠最初の挨拶": "こんにちは、今日もよろしくね",
    "＠最後の挨拶": "またお話ししようね",
    "＠受け流し": "うんうん、それで？",
    "＠繰り返し": "それ、さっきも聞いたよ",
    "＠空文": "どうしたの？　なにか言って",
}
KANJI = (
    "天気 音楽 映画 料理 旅行 学校 仕事 電車 友達 家族 季節 写真 読書 散歩 野菜 果物 "
    "動物 植物 宇宙 歴史 科学 数学 美術 温泉 花火 海岸 山道 図書館 公園 病院 試験 宿題 "
    "部活 朝食 夕食 雑誌 漫画 新聞 自転車 飛行機"
).split()
KATAKANA = (
    "コーヒー ケーキ サッカー テニス ピアノ ギター カメラ パソコン ゲーム アニメ ドラマ "
    "ニュース スポーツ ラーメン カレー ピザ チョコ ドーナツ バス タクシー ホテル デパート "
    "コンビニ スマホ メール ネコ イヌ ウサギ パンダ キャンプ"
).split()
RESPONSES = [
    "{t}の話なら、いくらでも聞くよ",
    "{t}って、どんなところが好き？",
    "わたしも{t}のこと、よく考えるんだ",
    "{t}か……なつかしいなあ",
    "{t}について、もっと教えて",
    "{t}は奥が深いよね",
    "こんど{t}のこと、いっしょに調べようよ",
]


def topics(count):
    names = KANJI + KATAKANA
    pairs = [a + b for a in KANJI for b in KANJI if a != b]
    random.Random(500).shuffle(pairs)
    return (names + pairs)[:count]


def main():
    out = sys.argv[1]
    categories = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    responses = int(sys.argv[3]) if len(sys.argv) > 3 else 29
    names = list(TAGS) + topics(categories - len(TAGS))
    lines = []
    for name in names:
        lines.append(name)
        for j in range(responses):
            said = TAGS.get(name) or RESPONSES[j % len(RESPONSES)].format(t=name)
            # The number keeps the responses of a category apart.
            lines.append("\u3000" + said + f"（{j + 1}）")
    with open(out, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
