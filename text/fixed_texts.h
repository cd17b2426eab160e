// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "text/version.h"

namespace pecharin::text {

// A text of the program's own, in its readable spelling and in the code page 932
// bytes that the engine uses. The bytes are written by tools/fixed_texts.py from
// the readable spelling; a test converts every readable spelling and compares.
struct FixedText {
  // Both members are views into string literals, which live as long as the program, so a FixedText
  // owns nothing and copying one copies only pointers and lengths. The length is taken up to the
  // first zero byte, so a text with a zero byte inside would be cut short there.
  std::string_view readable;
  // The size of this view counts bytes, not characters: a full-width character takes two and an
  // ASCII one takes one. The second byte of a pair may lie in the ASCII range, as the 0x41 of 、
  // does, so searching or cutting must step by whole characters or it can land in the middle of
  // one.
  std::string_view sjis;
};

// Tags and their defaults.
inline constexpr FixedText TagMark{"＠", "\x81\x97"};
// The bytes are split before the last A because a hex escape takes in every hex digit that follows
// it. Written in one piece, \x8eA would be a single escape too large for a char; the break ends it
// at 0x8E and leaves A as 0x41, the second byte of 拶. The same rule explains each break before a
// letter from A to F or a to f below.
inline constexpr FixedText GreetingTag{"＠最初の挨拶",
                                       "\x81\x97\x8d\xc5\x8f\x89\x82\xcc\x88\xa5\x8e"
                                       "A"};
// Differs from GreetingTag in its third character alone, 後 (0x8C 0xE3) against 初 (0x8F 0x89), and
// both take twelve bytes. Neither a common front nor an equal length tells the two apart.
inline constexpr FixedText FarewellTag{"＠最後の挨拶",
                                       "\x81\x97\x8d\xc5\x8c\xe3\x82\xcc\x88\xa5\x8e"
                                       "A"};
// The escapes end by themselves here, since a backslash follows each one until the closing quote.
// Five characters, the mark included, make ten bytes.
inline constexpr FixedText ParryTag{"＠受け流し", "\x81\x97\x8e\xf3\x82\xaf\x97\xac\x82\xb5"};
inline constexpr FixedText EmptyLineTag{"＠空文", "\x81\x97\x8b\xf3\x95\xb6"};
// The J after \x8c is the second byte of 繰, 0x4A. It is no hex digit, so the escape ends before it
// and no break in the literal is needed.
inline constexpr FixedText RepetitionTag{"＠繰り返し", "\x81\x97\x8cJ\x82\xe8\x95\xd4\x82\xb5"};
// A tag of its own beside FarewellTag: this one reads ＠別れの挨拶, that one ＠最後の挨拶. They share the
// leading mark and the ending の挨拶, so only the characters between tell which of the two stands in
// a file.
inline constexpr FixedText PartingTag{"＠別れの挨拶",
                                      "\x81\x97\x95\xca\x82\xea\x82\xcc\x88\xa5\x8e"
                                      "A"};
// The partner's own wording of word questions and callbacks: templates with the
// mark where the word or the quoted statement goes.
inline constexpr FixedText QuestionVoiceTag{"＠質問", "\x81\x97\x8e\xbf\x96\xe2"};
// Has the same leading ＠ as the other voice tags. The p is 0x70, the second byte of 用, and is part
// of the text rather than a stray letter.
inline constexpr FixedText QuoteVoiceTag{"＠引用", "\x81\x97\x88\xf8\x97p"};
// This is the full-width asterisk; an ASCII * is a different character with a different byte. Its
// bytes, 0x81 0x96, are one below those of TagMark, 0x81 0x97, so a comparison of the first byte
// alone cannot tell a template's mark from the start of a tag.
inline constexpr FixedText TemplateMark{"＊", "\x81\x96"};
// With templates, the wording of a question about a word of the partner's own, not of
// the line (＠質問 then words only the questions about the line's words).
inline constexpr FixedText TopicVoiceTag{"＠話題", "\x81\x97\x98" "b\x91\xe8"};
// The partner's own wording of a remark on the date: templates with the mark where
// the value and its unit go (１２月, １５時).
inline constexpr FixedText DateVoiceTag{"＠日付", "\x81\x97\x93\xfa\x95t"};
// The units stand alone because a date template's single mark takes the value and the unit
// together. The program's own remarks carry the unit in their suffix instead, as in
// HourRemarkClose, 時だね; adding this text there would say 時 twice.
inline constexpr FixedText HourUnit{"時", "\x8e\x9e"};
inline constexpr FixedText YearUnit{"年", "\x94N"};
// The same character is also a word of its own in TimeWords, as are the hour, year and day units.
// There it is something to recognise in a line, here something to write after a number.
inline constexpr FixedText MonthUnit{"月", "\x8c\x8e"};
inline constexpr FixedText DayUnit{"日", "\x93\xfa"};
// How a partner looks for the category that answers a line: with the response
// WideSearch, also by the line's other keywords and by the front of its main keyword.
inline constexpr FixedText SearchTag{"＠言葉の探しかた",
                                     "\x81\x97\x8c\xbe\x97t\x82\xcc\x92T\x82\xb5\x82\xa9\x82\xbd"};
// Must match the response in the file as a whole. The capital L is 0x4C, the second byte of 広.
inline constexpr FixedText WideSearch{"広く", "\x8dL\x82\xad"};
// With FollowingText, a keyword is read with what follows it in the line, so that the
// longest category name standing there answers (焼き芋 rather than 焼肉 for 焼).
inline constexpr FixedText FollowingText{"続きも", "\x91\xb1\x82\xab\x82\xe0"};
// With InsideLine, a category name of two or more characters anywhere in the line
// answers when no keyword found one: it reaches words written in hiragana.
inline constexpr FixedText InsideLine{"文中も", "\x95\xb6\x92\x86\x82\xe0"};
// With Dictionary, lines are cut into words with a dictionary, and the lines after an
// empty line under a category are its marked lines rather than skipped.
inline constexpr FixedText Dictionary{"辞書", "\x8e\xab\x8f\x91"};
// The marks at the front of a marked line: other names of the category, and the
// replies for the stance of a line.
inline constexpr FixedText OtherNamesMark{"【別名】", "\x81y\x95\xca\x96\xbc\x81z"};
// The bracketed mark 【質問】 at the front of a marked line. It shares the word 質問 with
// QuestionVoiceTag, ＠質問, and is not the punctuation mark ？, which is QuestionMarkChar.
inline constexpr FixedText QuestionMark{"【質問】", "\x81y\x8e\xbf\x96\xe2\x81z"};
// The brackets are part of the mark, the closing 】 included, so a comparison covers the whole of
// it and the reply begins right after its last byte.
inline constexpr FixedText GoodNewsMark{"【良い知らせ】", "\x81y\x97\xc7\x82\xa2\x92m\x82\xe7\x82\xb9\x81z"};
// Shares everything after its second character but the い with GoodNewsMark: 悪い and 良い differ only
// in their first character. A check that looks only at 知らせ would take good and bad news for the
// same thing.
inline constexpr FixedText BadNewsMark{"【悪い知らせ】", "\x81y\x88\xab\x82\xa2\x92m\x82\xe7\x82\xb9\x81z"};
inline constexpr FixedText NegationMark{"【否定】", "\x81y\x94\xdb\x92\xe8\x81z"};
// The second byte of 予 is 0x5C, the backslash itself, hence the doubled backslash before \x92.
// Taking one away would leave an escaped backslash followed by the plain letters x92, and 定 would
// be lost. Code that treats a 0x5C byte as an escape or a path separator would likewise break this
// character.
inline constexpr FixedText PlanMark{"【予定】", "\x81y\x97\\\x92\xe8\x81z"};
// 拶 ends in the letter A again, so the literal is broken before it; the escape after A starts
// afresh with its own backslash.
inline constexpr FixedText GreetingMark{"【挨拶】", "\x81y\x88\xa5\x8e" "A\x81z"};
// These two bytes, 0x81 0x79, open each of the marks above, so comparing them tells a line that
// may be marked from one that is not. Which mark it is still needs a comparison with the full
// texts, since a line may open with 【 and go on with something else.
inline constexpr FixedText MarkOpen{"【", "\x81y"};
// The program's own word lists for reading a line with a dictionary, each a list of
// words separated by WordSeparator. A word of a news list is matched by base form:
// the last word of it in base form, the words before it as written (うまくいく).
inline constexpr FixedText GoodNewsWords{"受かる、うかる、合格、勝つ、優勝、治る、なおる、治まる、生まれる、産まれる、うまれる、誕生、当たる、当選、内定、結婚、婚約、成功、褒める、ほめる、昇進、受賞、入賞、卒業、入学、就職、退院、回復、見つかる、うまくいく、上手くいく、間に合う、晴れる", "\x8e\xf3\x82\xa9\x82\xe9\x81" "A\x82\xa4\x82\xa9\x82\xe9\x81" "A\x8d\x87\x8ai\x81" "A\x8f\x9f\x82\xc2\x81" "A\x97" "D\x8f\x9f\x81" "A\x8e\xa1\x82\xe9\x81" "A\x82\xc8\x82\xa8\x82\xe9\x81" "A\x8e\xa1\x82\xdc\x82\xe9\x81" "A\x90\xb6\x82\xdc\x82\xea\x82\xe9\x81" "A\x8eY\x82\xdc\x82\xea\x82\xe9\x81" "A\x82\xa4\x82\xdc\x82\xea\x82\xe9\x81" "A\x92" "a\x90\xb6\x81" "A\x93\x96\x82\xbd\x82\xe9\x81" "A\x93\x96\x91I\x81" "A\x93\xe0\x92\xe8\x81" "A\x8c\x8b\x8d\xa5\x81" "A\x8d\xa5\x96\xf1\x81" "A\x90\xac\x8c\xf7\x81" "A\x96J\x82\xdf\x82\xe9\x81" "A\x82\xd9\x82\xdf\x82\xe9\x81" "A\x8f\xb8\x90i\x81" "A\x8e\xf3\x8f\xdc\x81" "A\x93\xfc\x8f\xdc\x81" "A\x91\xb2\x8b\xc6\x81" "A\x93\xfc\x8aw\x81" "A\x8f" "A\x90" "E\x81" "A\x91\xde\x89@\x81" "A\x89\xf1\x95\x9c\x81" "A\x8c\xa9\x82\xc2\x82\xa9\x82\xe9\x81" "A\x82\xa4\x82\xdc\x82\xad\x82\xa2\x82\xad\x81" "A\x8f\xe3\x8e\xe8\x82\xad\x82\xa2\x82\xad\x81" "A\x8a\xd4\x82\xc9\x8d\x87\x82\xa4\x81" "A\x90\xb0\x82\xea\x82\xe9"};
// Words are listed in each spelling that should count, such as 落ちる and おちる, because a kana
// spelling does not equal the kanji one. Entries have to be compared whole: 不合格 stands here and 合格
// in GoodNewsWords, and a search for the shorter word inside the longer would find good news in a
// failed exam.
inline constexpr FixedText BadNewsWords{"落ちる、おちる、負ける、壊れる、こわれる、壊す、こわす、死ぬ、亡くなる、なくす、無くす、失くす、落とす、割れる、割る、怪我、けが、骨折、風邪、熱、病気、入院、失敗、遅刻、寝坊、振られる、ふられる、別れる、喧嘩、けんか、事故、失業、倒産、不合格、赤点、転ぶ、ぶつける、困る、倒れる、痛める、盗む、なくなる", "\x97\x8e\x82\xbf\x82\xe9\x81" "A\x82\xa8\x82\xbf\x82\xe9\x81" "A\x95\x89\x82\xaf\x82\xe9\x81" "A\x89\xf3\x82\xea\x82\xe9\x81" "A\x82\xb1\x82\xed\x82\xea\x82\xe9\x81" "A\x89\xf3\x82\xb7\x81" "A\x82\xb1\x82\xed\x82\xb7\x81" "A\x8e\x80\x82\xca\x81" "A\x96S\x82\xad\x82\xc8\x82\xe9\x81" "A\x82\xc8\x82\xad\x82\xb7\x81" "A\x96\xb3\x82\xad\x82\xb7\x81" "A\x8e\xb8\x82\xad\x82\xb7\x81" "A\x97\x8e\x82\xc6\x82\xb7\x81" "A\x8a\x84\x82\xea\x82\xe9\x81" "A\x8a\x84\x82\xe9\x81" "A\x89\xf6\x89\xe4\x81" "A\x82\xaf\x82\xaa\x81" "A\x8d\x9c\x90\xdc\x81" "A\x95\x97\x8e\xd7\x81" "A\x94M\x81" "A\x95" "a\x8b" "C\x81" "A\x93\xfc\x89@\x81" "A\x8e\xb8\x94s\x81" "A\x92x\x8d\x8f\x81" "A\x90Q\x96V\x81" "A\x90U\x82\xe7\x82\xea\x82\xe9\x81" "A\x82\xd3\x82\xe7\x82\xea\x82\xe9\x81" "A\x95\xca\x82\xea\x82\xe9\x81" "A\x8c\x96\x89\xdc\x81" "A\x82\xaf\x82\xf1\x82\xa9\x81" "A\x8e\x96\x8c\xcc\x81" "A\x8e\xb8\x8b\xc6\x81" "A\x93|\x8eY\x81" "A\x95s\x8d\x87\x8ai\x81" "A\x90\xd4\x93_\x81" "A\x93]\x82\xd4\x81" "A\x82\xd4\x82\xc2\x82\xaf\x82\xe9\x81" "A\x8d\xa2\x82\xe9\x81" "A\x93|\x82\xea\x82\xe9\x81" "A\x92\xc9\x82\xdf\x82\xe9\x81" "A\x93\x90\x82\xde\x81" "A\x82\xc8\x82\xad\x82\xc8\x82\xe9"};
// Verbs that tell little of their own.
inline constexpr FixedText LightVerbs{"する、ある、いる、なる、行く、いく、来る、くる、やる、できる、思う、言う、いう、おる、しまう、みる、くれる、もらう、あげる、いただく、くださる、ござる、いらっしゃる", "\x82\xb7\x82\xe9\x81" "A\x82\xa0\x82\xe9\x81" "A\x82\xa2\x82\xe9\x81" "A\x82\xc8\x82\xe9\x81" "A\x8ds\x82\xad\x81" "A\x82\xa2\x82\xad\x81" "A\x97\x88\x82\xe9\x81" "A\x82\xad\x82\xe9\x81" "A\x82\xe2\x82\xe9\x81" "A\x82\xc5\x82\xab\x82\xe9\x81" "A\x8ev\x82\xa4\x81" "A\x8c\xbe\x82\xa4\x81" "A\x82\xa2\x82\xa4\x81" "A\x82\xa8\x82\xe9\x81" "A\x82\xb5\x82\xdc\x82\xa4\x81" "A\x82\xdd\x82\xe9\x81" "A\x82\xad\x82\xea\x82\xe9\x81" "A\x82\xe0\x82\xe7\x82\xa4\x81" "A\x82\xa0\x82\xb0\x82\xe9\x81" "A\x82\xa2\x82\xbd\x82\xbe\x82\xad\x81" "A\x82\xad\x82\xbe\x82\xb3\x82\xe9\x81" "A\x82\xb2\x82\xb4\x82\xe9\x81" "A\x82\xa2\x82\xe7\x82\xc1\x82\xb5\x82\xe1\x82\xe9"};
// Adjectives that tell no feeling.
inline constexpr FixedText PlainAdjectives{"ない、いい、よい、ほしい、欲しい、多い、少ない", "\x82\xc8\x82\xa2\x81" "A\x82\xa2\x82\xa2\x81" "A\x82\xe6\x82\xa2\x81" "A\x82\xd9\x82\xb5\x82\xa2\x81" "A\x97~\x82\xb5\x82\xa2\x81" "A\x91\xbd\x82\xa2\x81" "A\x8f\xad\x82\xc8\x82\xa2"};
// Short entries are also the beginnings of longer ones, such as 今 of 今日, 今年 and 今夜, and 昨日 is the
// end of 一昨日. An entry therefore stands for a whole word between separators; a comparison by
// beginning or ending would pick the wrong one.
inline constexpr FixedText TimeWords{"今日、明日、昨日、今、今年、去年、来年、今月、先月、来月、今週、先週、来週、毎日、最近、今朝、今夜、今晩、昨夜、朝、昼、夜、夕方、週末、午前、午後、時間、時、日、月、年、曜日、時計、日付、何時、何日、きょう、あした、きのう、いま、あさって、おととい、明後日、一昨日、深夜、夜中、さっき、今度", "\x8d\xa1\x93\xfa\x81" "A\x96\xbe\x93\xfa\x81" "A\x8d\xf0\x93\xfa\x81" "A\x8d\xa1\x81" "A\x8d\xa1\x94N\x81" "A\x8b\x8e\x94N\x81" "A\x97\x88\x94N\x81" "A\x8d\xa1\x8c\x8e\x81" "A\x90\xe6\x8c\x8e\x81" "A\x97\x88\x8c\x8e\x81" "A\x8d\xa1\x8fT\x81" "A\x90\xe6\x8fT\x81" "A\x97\x88\x8fT\x81" "A\x96\x88\x93\xfa\x81" "A\x8d\xc5\x8b\xdf\x81" "A\x8d\xa1\x92\xa9\x81" "A\x8d\xa1\x96\xe9\x81" "A\x8d\xa1\x94\xd3\x81" "A\x8d\xf0\x96\xe9\x81" "A\x92\xa9\x81" "A\x92\x8b\x81" "A\x96\xe9\x81" "A\x97[\x95\xfb\x81" "A\x8fT\x96\x96\x81" "A\x8c\xdf\x91O\x81" "A\x8c\xdf\x8c\xe3\x81" "A\x8e\x9e\x8a\xd4\x81" "A\x8e\x9e\x81" "A\x93\xfa\x81" "A\x8c\x8e\x81" "A\x94N\x81" "A\x97j\x93\xfa\x81" "A\x8e\x9e\x8cv\x81" "A\x93\xfa\x95t\x81" "A\x89\xbd\x8e\x9e\x81" "A\x89\xbd\x93\xfa\x81" "A\x82\xab\x82\xe5\x82\xa4\x81" "A\x82\xa0\x82\xb5\x82\xbd\x81" "A\x82\xab\x82\xcc\x82\xa4\x81" "A\x82\xa2\x82\xdc\x81" "A\x82\xa0\x82\xb3\x82\xc1\x82\xc4\x81" "A\x82\xa8\x82\xc6\x82\xc6\x82\xa2\x81" "A\x96\xbe\x8c\xe3\x93\xfa\x81" "A\x88\xea\x8d\xf0\x93\xfa\x81" "A\x90[\x96\xe9\x81" "A\x96\xe9\x92\x86\x81" "A\x82\xb3\x82\xc1\x82\xab\x81" "A\x8d\xa1\x93x"};
// Whole phrases with their variants side by side: いってきます, 行ってきます and 行って来ます are three entries for
// one greeting. Words of parting such as またね are here, but さようなら and ばいばい are not; those are
// FarewellWord1 to FarewellWord4.
inline constexpr FixedText GreetingWords{"おはよう、こんにちは、こんばんは、ただいま、いってきます、行ってきます、行って来ます、いってらっしゃい、おかえり、お帰り、おやすみ、お休み、はじめまして、初めまして、よろしく、宜しく、またね、じゃあね、またあした、また明日、いただきます、ごちそうさま、ご馳走様、おつかれ、お疲れ、ありがとう", "\x82\xa8\x82\xcd\x82\xe6\x82\xa4\x81" "A\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd\x81" "A\x82\xb1\x82\xf1\x82\xce\x82\xf1\x82\xcd\x81" "A\x82\xbd\x82\xbe\x82\xa2\x82\xdc\x81" "A\x82\xa2\x82\xc1\x82\xc4\x82\xab\x82\xdc\x82\xb7\x81" "A\x8ds\x82\xc1\x82\xc4\x82\xab\x82\xdc\x82\xb7\x81" "A\x8ds\x82\xc1\x82\xc4\x97\x88\x82\xdc\x82\xb7\x81" "A\x82\xa2\x82\xc1\x82\xc4\x82\xe7\x82\xc1\x82\xb5\x82\xe1\x82\xa2\x81" "A\x82\xa8\x82\xa9\x82\xa6\x82\xe8\x81" "A\x82\xa8\x8b" "A\x82\xe8\x81" "A\x82\xa8\x82\xe2\x82\xb7\x82\xdd\x81" "A\x82\xa8\x8bx\x82\xdd\x81" "A\x82\xcd\x82\xb6\x82\xdf\x82\xdc\x82\xb5\x82\xc4\x81" "A\x8f\x89\x82\xdf\x82\xdc\x82\xb5\x82\xc4\x81" "A\x82\xe6\x82\xeb\x82\xb5\x82\xad\x81" "A\x8bX\x82\xb5\x82\xad\x81" "A\x82\xdc\x82\xbd\x82\xcb\x81" "A\x82\xb6\x82\xe1\x82\xa0\x82\xcb\x81" "A\x82\xdc\x82\xbd\x82\xa0\x82\xb5\x82\xbd\x81" "A\x82\xdc\x82\xbd\x96\xbe\x93\xfa\x81" "A\x82\xa2\x82\xbd\x82\xbe\x82\xab\x82\xdc\x82\xb7\x81" "A\x82\xb2\x82\xbf\x82\xbb\x82\xa4\x82\xb3\x82\xdc\x81" "A\x82\xb2\x92y\x91\x96\x97l\x81" "A\x82\xa8\x82\xc2\x82\xa9\x82\xea\x81" "A\x82\xa8\x94\xe6\x82\xea\x81" "A\x82\xa0\x82\xe8\x82\xaa\x82\xc6\x82\xa4"};
// The base forms of the small words that tell a stance.
inline constexpr FixedText QuestionEndings{"か、かい、っけ", "\x82\xa9\x81" "A\x82\xa9\x82\xa2\x81" "A\x82\xc1\x82\xaf"};
// ない also stands in PlainAdjectives, so its spelling alone does not settle whether it negates a
// verb or is an adjective. A change to one of the two lists does not reach the other.
inline constexpr FixedText NegationWords{"ない、ぬ、ん、ず", "\x82\xc8\x82\xa2\x81" "A\x82\xca\x81" "A\x82\xf1\x81" "A\x82\xb8"};
// ほしい and 欲しい are in PlainAdjectives too: they count as a wish here and as an adjective without
// feeling there. 予定 brings in the backslash byte 0x5C, written doubled as in PlanMark.
inline constexpr FixedText PlanWords{"たい、つもり、予定、ほしい、欲しい", "\x82\xbd\x82\xa2\x81" "A\x82\xc2\x82\xe0\x82\xe8\x81" "A\x97\\\x92\xe8\x81" "A\x82\xd9\x82\xb5\x82\xa2\x81" "A\x97~\x82\xb5\x82\xa2"};
// う is also the last character of よう, so the two entries are kept apart only by comparing a whole
// word, not by looking at how it ends.
inline constexpr FixedText VolitionalEndings{"う、よう", "\x82\xa4\x81" "A\x82\xe6\x82\xa4"};
// Shows how the lists are cut: れる takes bytes 0 to 3, the separator bytes 4 and 5, and られる bytes 6
// to 11. れる is also the end of られる, so an ending test for the first entry holds for the second as
// well.
inline constexpr FixedText PassiveEndings{"れる、られる", "\x82\xea\x82\xe9\x81" "A\x82\xe7\x82\xea\x82\xe9"};
// A single word without a separator; cutting it like the lists would give just this one entry.
inline constexpr FixedText PastEnding{"た", "\x82\xbd"};
// The full-width question mark, 0x81 0x48. An ASCII ? is one byte, 0x3F, and does not equal it.
inline constexpr FixedText QuestionMarkChar{"？", "\x81H"};
// Told once when a partner's file asks for the dictionary and it cannot be opened.
inline constexpr FixedText DictionaryMissingText{"辞書（MeCab と IPA 辞書）が開けないので、辞書を使わずに話します。Debian では libmecab2 と mecab-ipadic-utf8 のパッケージで入ります", "\x8e\xab\x8f\x91\x81iMeCab \x82\xc6 IPA \x8e\xab\x8f\x91\x81j\x82\xaa\x8aJ\x82\xaf\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x81" "A\x8e\xab\x8f\x91\x82\xf0\x8eg\x82\xed\x82\xb8\x82\xc9\x98" "b\x82\xb5\x82\xdc\x82\xb7\x81" "BDebian \x82\xc5\x82\xcd libmecab2 \x82\xc6 mecab-ipadic-utf8 \x82\xcc\x83p\x83" "b\x83P\x81[\x83W\x82\xc5\x93\xfc\x82\xe8\x82\xdc\x82\xb7"};
// Has the same characters and bytes as Dictionary, but that one is matched in a partner's file
// while this is a title shown to the user. Keeping two texts lets the title be reworded without
// changing what files must contain.
inline constexpr FixedText DictionaryMissingTitle{"辞書", "\x8e\xab\x8f\x91"};
// Words that answer a line only when nothing else in it does, such as 今日 or 明日.
// A line of it may hold several, separated by WordSeparator.
inline constexpr FixedText LateWordsTag{"＠後回し", "\x81\x97\x8c\xe3\x89\xf1\x82\xb5"};
// The word lists above rely on exactly this character, 0x81 0x41. None of them begins or ends with
// it or has it twice in a row, so cutting at it gives no empty words; keep that so when adding an
// entry. The same two bytes, found at an odd place, can also be the second byte of one character
// and an ASCII A, so look for it only at character boundaries.
inline constexpr FixedText WordSeparator{"、", "\x81" "A"};
// Words that answer a line first wherever they stand in it, such as うかった or
// 亡くなった, which tell more than the topic they come with.
inline constexpr FixedText FirstWordsTag{"＠優先", "\x81\x97\x97" "D\x90\xe6"};
// The defaults from here to RepetitionDefault are a different set from the File ones below. The
// two greetings happen to be equal, while the parrying replies differ: そうだったの here, はいはい there.
// Editing one set leaves the other as it is.
inline constexpr FixedText GreetingDefault{"こんにちは", "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"};
// Also equal to FarewellWord4 and FilePartingDefault, byte for byte. The texts serve different
// ends, a reply here and a word to compare with there, so a new wording here does not change which
// words count as a farewell.
inline constexpr FixedText FarewellDefault{"さようなら", "\x82\xb3\x82\xe6\x82\xa4\x82\xc8\x82\xe7"};
// A reply that fits after nearly any statement, since it takes up no word of the line.
inline constexpr FixedText ParryDefault{"そうだったの", "\x82\xbb\x82\xa4\x82\xbe\x82\xc1\x82\xbd\x82\xcc"};
// Belongs with EmptyLineTag, ＠空文: a prompt to say something, which makes sense only when the user
// has said nothing.
inline constexpr FixedText EmptyLineDefault{"何か言ってね",
                                            "\x89\xbd\x82\xa9\x8c\xbe\x82\xc1\x82\xc4\x82\xcb"};
// One of three scoldings for repetition with different wordings; FileRepetitionDefault and
// RepetitionLimitReply are the others. They are separate texts and must be edited one by one.
inline constexpr FixedText RepetitionDefault{
    "同じことを言うな", "\x93\xaf\x82\xb6\x82\xb1\x82\xc6\x82\xf0\x8c\xbe\x82\xa4\x82\xc8"};

// The set a partner starts with when its knowledge file cannot be read.
inline constexpr FixedText FileParryDefault{"はいはい", "\x82\xcd\x82\xa2\x82\xcd\x82\xa2"};
// Equal to GreetingDefault at present, but read as part of the File set, so the two may come to
// differ without harm.
inline constexpr FixedText FileGreetingDefault{"こんにちは", "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd"};
// This set has a parting but no farewell, and the set from GreetingDefault on has a farewell but
// no parting. The two sets therefore do not line up member by member.
inline constexpr FixedText FilePartingDefault{"さようなら", "\x82\xb3\x82\xe6\x82\xa4\x82\xc8\x82\xe7"};
inline constexpr FixedText FileRepetitionDefault{
    "同じことばっかり", "\x93\xaf\x82\xb6\x82\xb1\x82\xc6\x82\xce\x82\xc1\x82\xa9\x82\xe8"};
inline constexpr FixedText FileEmptyLineDefault{"黙ってないで",
                                                "\x96\xd9\x82\xc1\x82\xc4\x82\xc8\x82\xa2\x82\xc5"};

// Knowledge file and partner list.
inline constexpr FixedText ResponseMarker{"　", "\x81@"};
// The same two bytes as ResponseMarker, 0x81 0x40, under a name for uses where the space is only a
// space. The second byte is the ASCII @, so a byte search for @ would stop inside it.
inline constexpr FixedText IdeographicSpace{"　", "\x81@"};
// The character shown in place of one that could not be converted: ConverterFailedText tells the
// user that Japanese turns into it, and holds the same bytes 0x81 0xAC. Once it has been put in,
// the character it replaced cannot be recovered from it.
inline constexpr FixedText GetaMark{"〓", "\x81\xac"};
// Two ideographic spaces, four bytes. It begins with ResponseMarker, so a test for the single
// space also holds on this separator; where both can occur, the longer has to be tested first.
inline constexpr FixedText EntrySeparator{"　　", "\x81@\x81@"};
// The literal is broken inside ファイル: イ is 0x83 0x43 and its second byte is the letter C, a hex
// digit. Most breaks in the messages below come from this one word.
inline constexpr FixedText LoadingStatus{
    "知識ファイルを読み込み中です",
    "\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdd\x92\x86\x82\xc5\x82\xb7"};
inline constexpr FixedText SavingStatus{"知識ファイルに保存中です",
                                        "\x92m\x8e\xaf\x83t\x83@\x83"
                                        "C\x83\x8b\x82\xc9\x95\xdb\x91\xb6\x92\x86\x82\xc5\x82\xb7"};
// Shows both cases side by side: the b of ッ and of 話 is a hex digit and needs a break, while v, {,
// [ and h, the second bytes of プ, ボ, ー and ド, do not.
inline constexpr FixedText CopyingStatus{"クリップボードに会話履歴をコピー中です",
                                         "\x83N\x83\x8a\x83"
                                         "b\x83v\x83{\x81[\x83h\x82\xc9\x89\xef\x98"
                                         "b\x97\x9a\x97\xf0\x82\xf0\x83R\x83s\x81[\x92\x86\x82\xc5\x82\xb7"};
// Says only that the save failed. The reason is one of the Cause texts below, which is why it
// names none itself and has no full stop.
inline constexpr FixedText SaveFailedText{
    "知識が保存できませんでした",
    "\x92m\x8e\xaf\x82\xaa\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"};
inline constexpr FixedText SaveFailedTitle{"知識保存", "\x92m\x8e\xaf\x95\xdb\x91\xb6"};
// Why a save, or the copy of a bundled file, failed: a line below the notice.
inline constexpr FixedText CauseLockHeld{"ほかのぺちゃりんが保存中です（5 秒待っても終わりませんでした）",
                                         "\x82\xd9\x82\xa9\x82\xcc\x82\xd8\x82\xbf\x82\xe1\x82\xe8\x82\xf1"
                                         "\x82\xaa\x95\xdb\x91\xb6\x92\x86\x82\xc5\x82\xb7\x81i5 \x95"
                                         "b\x91\xd2\x82\xc1\x82\xc4\x82\xe0\x8fI\x82\xed\x82\xe8\x82\xdc\x82"
                                         "\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81j"};
// Two breaks in a row, because both characters of ディ end in a hex digit: f for デ and B for ィ.
inline constexpr FixedText CauseDiskFull{
    "ディスクがいっぱいです",
    "\x83"
    "f\x83"
    "B\x83X\x83N\x82\xaa\x82\xa2\x82\xc1\x82\xcf\x82\xa2\x82\xc5\x82\xb7"};
// For a write that is not permitted on this file or folder. A disk that takes no writes at all has
// its own text, CauseReadOnlyDisk, since changing permissions would not help there.
inline constexpr FixedText CauseNotPermitted{"書き込みが許されていません",
                                             "\x8f\x91\x82\xab\x8d\x9e\x82\xdd\x82\xaa\x8b\x96\x82\xb3\x82"
                                             "\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1"};
// The 、 in the middle is 0x81 followed by A, so it causes a break of its own, besides those of ディ.
inline constexpr FixedText CauseReadOnlyDisk{"読み取り専用のディスクなので、書き込めません",
                                             "\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97p\x82\xcc\x83"
                                             "f\x83"
                                             "B\x83X\x83N\x82\xc8\x82\xcc\x82\xc5\x81"
                                             "A\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1"};
// Something that is not a file, such as a folder, already has the name. The way out is to move or
// rename it, unlike CauseFolderMissing, where the folder that should hold the file is not there.
inline constexpr FixedText CauseNotAFile{"同じ名前のフォルダなどがあって、ファイルを置けません",
                                         "\x93\xaf\x82\xb6\x96\xbc\x91O\x82\xcc\x83t\x83H\x83\x8b\x83_"
                                         "\x82\xc8\x82\xc7\x82\xaa\x82\xa0\x82\xc1\x82\xc4\x81"
                                         "A\x83t\x83@\x83"
                                         "C\x83\x8b\x82\xf0\x92u\x82\xaf\x82\xdc\x82\xb9\x82\xf1"};
inline constexpr FixedText CauseFolderMissing{"ファイルを置くフォルダがありません", "\x83t\x83@\x83" "C\x83\x8b\x82\xf0\x92u\x82\xad\x83t\x83H\x83\x8b\x83_\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1"};
// The file could not be read earlier, so the save leaves it alone: writing would replace its
// contents with knowledge that never included them. This is the counterpart at saving of the
// Knowledge texts below, which announce at loading that nothing learned will be saved.
inline constexpr FixedText CauseRefused{
    "読み込めなかったファイルなので、上書きしません",
    "\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xc8\x82\xa9\x82\xc1\x82\xbd\x83t\x83@\x83"
    "C\x83\x8b\x82\xc8\x82\xcc\x82\xc5\x81"
    "A\x8f\xe3\x8f\x91\x82\xab\x82\xb5\x82\xdc\x82\xb9\x82\xf1"};
// A save reads the file again before writing, and this is the failure of that second reading.
// CauseRefused is about a file that could not be read in the first place.
inline constexpr FixedText CauseUnreadable{
    "保存の前にファイルを読み直せませんでした",
    "\x95\xdb\x91\xb6\x82\xcc\x91O\x82\xc9\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x93\xc7\x82\xdd\x92\xbc\x82\xb9\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"};
// The file was readable before, but another program has rewritten it since and what is there now
// cannot be read. Unlike CauseUnreadable, the text names the other program's change as the reason.
inline constexpr FixedText CauseChangedUnusable{
    "ほかのプログラムがファイルを書き換えていて、それが読み込めません",
    "\x82\xd9\x82\xa9\x82\xcc\x83v\x83\x8d\x83O\x83\x89\x83\x80\x82\xaa\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc4\x82\xa2\x82\xc4\x81"
    "A\x82\xbb\x82\xea\x82\xaa\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1"};
// Speaks of the file as it would be after the save, not as it is now; the file in place may still
// be within the limit.
inline constexpr FixedText CauseTooLarge{
    "保存するとファイルが大きさの限度を超えます",
    "\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x82\xc6\x83t\x83@\x83"
    "C\x83\x8b\x82\xaa\x91\xe5\x82\xab\x82\xb3\x82\xcc\x8c\xc0\x93x\x82\xf0\x92\xb4\x82\xa6\x82\xdc\x82\xb7"};
// The result of the save would no longer be readable as text, so the save fails instead of leaving
// a file that the next start could not load.
inline constexpr FixedText CauseNotText{
    "保存すると、テキストとして読み込めないファイルになります",
    "\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x82\xc6\x81"
    "A\x83"
    "e\x83L\x83X\x83g\x82\xc6\x82\xb5\x82\xc4\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xc8\x82\xa2\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x82\xc8\x82\xe8\x82\xdc\x82\xb7"};
// The range of names is spelled out in the text, in both spellings, so it has to change together
// with the names a backup may take. Existing backups are not overwritten: when all the names are
// used, the save fails with this cause.
inline constexpr FixedText CauseBackupNamesTaken{
    "保存の前のファイルを残す名前（.bak から .bak99 まで）がすべて使われています",
    "\x95\xdb\x91\xb6\x82\xcc\x91O\x82\xcc\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x8e"
    "c\x82\xb7\x96\xbc\x91O\x81i.bak \x82\xa9\x82\xe7 .bak99 "
    "\x82\xdc\x82\xc5\x81j\x82\xaa\x82\xb7\x82\xd7\x82\xc4\x8eg\x82\xed\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82"
    "\xb7"};
// Followed by the name of the error (EIO, ...) and CauseSystemCallClose.
inline constexpr FixedText CauseSystemCallOpen{
    "ファイルの読み書きでエラーが起きました（",
    "\x83t\x83@\x83"
    "C\x83\x8b\x82\xcc\x93\xc7\x82\xdd\x8f\x91\x82\xab\x82\xc5\x83G\x83\x89\x81["
    "\x82\xaa\x8bN\x82\xab\x82\xdc\x82\xb5\x82\xbd\x81i"};
// Closes the bracket that CauseSystemCallOpen leaves open. With EIO the three pieces read
// ファイルの読み書きでエラーが起きました（EIO）.
inline constexpr FixedText CauseSystemCallClose{"）", "\x81j"};
// A bundled file that could not be copied to the user's folder: the file, the folder,
// then the cause on a line below.
inline constexpr FixedText CopyFailedOpen{"「", "\x81u"};
// Closes the quotation mark before it and opens the bracket after it, so the three pieces work
// only in this order. For namelist.dat the message begins 「namelist.dat」をデータフォルダ（ and goes on with
// the folder.
inline constexpr FixedText CopyFailedMiddle{"」をデータフォルダ（",
                                            "\x81v\x82\xf0\x83"
                                            "f\x81[\x83^\x83t\x83H\x83\x8b\x83_\x81i"};
// Begins with the bracket that CopyFailedMiddle opened, so the folder's name goes in bare, without
// brackets of its own.
inline constexpr FixedText CopyFailedClose{
    "）にコピーできませんでした",
    "\x81j\x82\xc9\x83R\x83s\x81[\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd"};
// ICU's converter could not be opened: shown by the front ends from the readable
// spelling, since no text of the engine can be converted then; followed by ICU's
// name of the error and ConverterFailedClose.
inline constexpr FixedText ConverterFailedText{
    "文字コードの変換に使う ICU の windows-31j が開けないので、日本語の文字はすべて〓になります（",
    "\x95\xb6\x8e\x9a\x83R\x81[\x83h\x82\xcc\x95\xcf\x8a\xb7\x82\xc9\x8eg\x82\xa4 ICU \x82\xcc windows-31j "
    "\x82\xaa\x8aJ\x82\xaf\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x81"
    "A\x93\xfa\x96{"
    "\x8c\xea\x82\xcc\x95\xb6\x8e\x9a\x82\xcd\x82\xb7\x82\xd7\x82\xc4\x81\xac\x82\xc9\x82\xc8\x82\xe8\x82\xdc"
    "\x82\xb7\x81i"};
// Ends the sentence after ICU's error name, for example （U_FILE_ACCESS_ERROR）. It equals
// CauseSystemCallClose, but it follows a text that is shown in its readable spelling, so that
// spelling matters most here.
inline constexpr FixedText ConverterFailedClose{"）", "\x81j"};
// Heads a message about the converter being missing, so the readable spelling is the one that can
// still be shown; the bytes would need the very conversion that failed.
inline constexpr FixedText ConverterFailedTitle{"文字コード", "\x95\xb6\x8e\x9a\x83R\x81[\x83h"};
// What a save could not keep, and where it kept what it would have dropped.
inline constexpr FixedText NotKeptText{
    "知識ファイルがいっぱいになっていたので、覚えたことのうち次のものは保存できませんでした：",
    "\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xaa\x82\xa2\x82\xc1\x82\xcf\x82\xa2\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xbd\x82"
    "\xcc\x82\xc5\x81"
    "A\x8ao\x82\xa6\x82\xbd\x82\xb1\x82\xc6\x82\xcc\x82\xa4\x82\xbf\x8e\x9f\x82\xcc\x82\xe0\x82\xcc\x82\xcd"
    "\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81"
    "F"};
inline constexpr FixedText NotKeptOpen{"「", "\x81u"};
// Ends the category's quotation and opens the reply's. With カレー and 好きだ the pieces NotKeptOpen,
// this one and NotKeptClose give 「カレー」の「好きだ」.
inline constexpr FixedText NotKeptJoin{"」の「", "\x81v\x82\xcc\x81u"};
inline constexpr FixedText NotKeptClose{"」", "\x81v"};
// Stands between the items of the list, so one item needs none and three need two. It has the same
// bytes as WordSeparator but is written for the user, not used for cutting.
inline constexpr FixedText NotKeptSeparator{"、",
                                            "\x81"
                                            "A"};
// The 29 is part of the text in both spellings, so a new limit of replies to a category must be
// entered here as well. This limit concerns the one word just named; other categories may still
// have room.
inline constexpr FixedText NotKeptCategoryFull{
    "（この言葉の返事は 29 個でいっぱいです）",
    "\x81i\x82\xb1\x82\xcc\x8c\xbe\x97t\x82\xcc\x95\xd4\x8e\x96\x82\xcd 29 "
    "\x8c\xc2\x82\xc5\x82\xa2\x82\xc1\x82\xcf\x82\xa2\x82\xc5\x82\xb7\x81j"};
// The limit on the number of categories, also written out as 500 in both spellings. A reply to an
// existing category does not run into it; only a new category does.
inline constexpr FixedText NotKeptTableFull{
    "（カテゴリが 500 個でいっぱいです）",
    "\x81i\x83J\x83"
    "e\x83S\x83\x8a\x82\xaa 500 \x8c\xc2\x82\xc5\x82\xa2\x82\xc1\x82\xcf\x82\xa2\x82\xc5\x82\xb7\x81j"};
// The size of the whole file is the limit here, so it can be met before either the 29 replies or
// the 500 categories are used up.
inline constexpr FixedText NotKeptTooLarge{
    "（知識ファイルが大きさの限度に達しています）",
    "\x81i\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xaa\x91\xe5\x82\xab\x82\xb3\x82\xcc\x8c\xc0\x93x\x82\xc9\x92"
    "B\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81j"};
// Makes two promises that the code showing it must keep: what was learned stays in memory, and the
// save is tried again at the next save of this partner's file or, failing that, on quitting. The
// readable spelling is broken in the middle of 終わる; adjacent literals join with nothing between
// them, so the word stays whole.
inline constexpr FixedText HeldUnsavedText{
    "覚えたことはなくさずに持っています。次にこの相手の知識ファイルを保存するとき（でなければ、ぺちゃりんを終"
    "わるとき）に、もう一度保存します",
    "\x8ao\x82\xa6\x82\xbd\x82\xb1\x82\xc6\x82\xcd\x82\xc8\x82\xad\x82\xb3\x82\xb8\x82\xc9\x8e\x9d\x82\xc1"
    "\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81"
    "B\x8e\x9f\x82\xc9\x82\xb1\x82\xcc\x91\x8a\x8e\xe8\x82\xcc\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x82\xc6\x82\xab\x81i\x82\xc5\x82\xc8\x82\xaf\x82\xea"
    "\x82\xce\x81"
    "A\x82\xd8\x82\xbf\x82\xe1\x82\xe8\x82\xf1\x82\xf0\x8fI\x82\xed\x82\xe9\x82\xc6\x82\xab\x81j\x82\xc9\x81"
    "A\x82\xe0\x82\xa4\x88\xea\x93x\x95\xdb\x91\xb6\x82\xb5\x82\xdc\x82\xb7"};
// A save writes back only what was read, so lines that could not be read would vanish; that is why
// the earlier file is kept first. The text stops at an open quotation mark, and the name of the
// kept file must follow directly.
inline constexpr FixedText BackupKeptOpen{
    "この相手の知識ファイルには読み込めなかった行があり、保存すると消えるので、保存の前のファイルを「",
    "\x82\xb1\x82\xcc\x91\x8a\x8e\xe8\x82\xcc\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x82\xcd\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xc8\x82\xa9\x82\xc1\x82\xbd\x8ds\x82\xaa"
    "\x82\xa0\x82\xe8\x81"
    "A\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x82\xc6\x8f\xc1\x82\xa6\x82\xe9\x82\xcc\x82\xc5\x81"
    "A\x95\xdb\x91\xb6\x82\xcc\x91O\x82\xcc\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x81u"};
// Completes the sentence after the file name: a backup ending in .bak gives 「….bak」として残しました. The c
// in the bytes is the second half of 残.
inline constexpr FixedText BackupKeptClose{"」として残しました",
                                           "\x81v\x82\xc6\x82\xb5\x82\xc4\x8e"
                                           "c\x82\xb5\x82\xdc\x82\xb5\x82\xbd"};
inline constexpr FixedText OpenFailedText{
    "ファイルがオープンできません",
    "\x83t\x83@\x83"
    "C\x83\x8b\x82\xaa\x83I\x81[\x83v\x83\x93\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"};
inline constexpr FixedText OpenFailedTitle{"オープンエラー", "\x83I\x81[\x83v\x83\x93\x83G\x83\x89\x81["};
// The limits of text/limits.h, as the user reads them.
inline constexpr FixedText KnowledgeNotTextText{
    "この相手の知識ファイルは Shift-JIS か UTF-8 "
    "のテキストではないので読み込めません。ファイルには手を付けず、既定の知識で話します（覚えたことは保存され"
    "ません）",
    "\x82\xb1\x82\xcc\x91\x8a\x8e\xe8\x82\xcc\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xcd Shift-JIS \x82\xa9 UTF-8 \x82\xcc\x83"
    "e\x83L\x83X\x83g\x82\xc5\x82\xcd\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc"
    "\x82\xb9\x82\xf1\x81"
    "B\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x82\xcd\x8e\xe8\x82\xf0\x95t\x82\xaf\x82\xb8\x81"
    "A\x8a\xf9\x92\xe8\x82\xcc\x92m\x8e\xaf\x82\xc5\x98"
    "b\x82\xb5\x82\xdc\x82\xb7\x81i\x8ao\x82\xa6\x82\xbd\x82\xb1\x82\xc6\x82\xcd\x95\xdb\x91\xb6\x82\xb3\x82"
    "\xea\x82\xdc\x82\xb9\x82\xf1\x81j"};
// The size is counted as Shift-JIS with CR LF line ends, not as the file lies on disk. A line of
// ten kana with a plain LF takes 31 bytes in UTF-8 but counts as 22, so a UTF-8 file above 16 MB
// may still load. A Shift-JIS file with LF line ends counts for more than its size, one byte for
// each line.
inline constexpr FixedText KnowledgeTooLargeText{
    "この相手の知識ファイルは、Shift-JIS で改行を CR LF として数えて 16 MB "
    "を超えているので読み込めません。ファイルには手を付けず、既定の知識で話します（覚えたことは保存されません"
    "）",
    "\x82\xb1\x82\xcc\x91\x8a\x8e\xe8\x82\xcc\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xcd\x81"
    "AShift-JIS \x82\xc5\x89\xfc\x8ds\x82\xf0 CR LF \x82\xc6\x82\xb5\x82\xc4\x90\x94\x82\xa6\x82\xc4 16 MB "
    "\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xe9\x82\xcc\x82\xc5\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc"
    "\x82\xb9\x82\xf1\x81"
    "B\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x82\xcd\x8e\xe8\x82\xf0\x95t\x82\xaf\x82\xb8\x81"
    "A\x8a\xf9\x92\xe8\x82\xcc\x92m\x8e\xaf\x82\xc5\x98"
    "b\x82\xb5\x82\xdc\x82\xb7\x81i\x8ao\x82\xa6\x82\xbd\x82\xb1\x82\xc6\x82\xcd\x95\xdb\x91\xb6\x82\xb3\x82"
    "\xea\x82\xdc\x82\xb9\x82\xf1\x81j"};
// Here the file itself may be in order; only memory ran out. The consequence is still the same as
// for the other two refusals: the file is untouched, the default knowledge is used and nothing
// learned is saved, since saving would replace a file that was never loaded.
inline constexpr FixedText KnowledgeOutOfMemoryText{
    "この相手の知識ファイルは、読み込むにはメモリが足りません。ファイルには手を付けず、既定の知識で話します（"
    "覚えたことは保存されません）",
    "\x82\xb1\x82\xcc\x91\x8a\x8e\xe8\x82\xcc\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xcd\x81"
    "A\x93\xc7\x82\xdd\x8d\x9e\x82\xde\x82\xc9\x82\xcd\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe8\x82"
    "\xdc\x82\xb9\x82\xf1\x81"
    "B\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x82\xcd\x8e\xe8\x82\xf0\x95t\x82\xaf\x82\xb8\x81"
    "A\x8a\xf9\x92\xe8\x82\xcc\x92m\x8e\xaf\x82\xc5\x98"
    "b\x82\xb5\x82\xdc\x82\xb7\x81i\x8ao\x82\xa6\x82\xbd\x82\xb1\x82\xc6\x82\xcd\x95\xdb\x91\xb6\x82\xb3\x82"
    "\xea\x82\xdc\x82\xb9\x82\xf1\x81j"};
// A title general enough for each of the three refusals above, as it names the loading of
// knowledge and not the reason.
inline constexpr FixedText KnowledgeRefusedTitle{"知識読込", "\x92m\x8e\xaf\x93\xc7\x8d\x9e"};
// A limit of its own for the list of partners, 1 MB against 16 MB for a knowledge file. The text
// promises no defaults to go on with, unlike those for a knowledge file.
inline constexpr FixedText PartnerListTooLargeText{
    "namelist.dat が 1 MB を超えているので読み込めません",
    "namelist.dat \x82\xaa 1 MB "
    "\x82\xf0\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xe9\x82\xcc\x82\xc5\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc"
    "\x82\xb9\x82\xf1"};
// An installed program without a folder of the user's own; the second is followed by
// the folder.
inline constexpr FixedText NoUserFolderText{
    "話し相手の一覧と知識ファイルを置くフォルダが決められません（HOME も XDG_DATA_HOME もありません）。"
    "インストールしたファイルは書き換えないので、ここで終わります",
    "\x98"
    "b\x82\xb5\x91\x8a\x8e\xe8\x82\xcc\x88\xea\x97\x97\x82\xc6\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x92u\x82\xad\x83t\x83H\x83\x8b\x83_"
    "\x82\xaa\x8c\x88\x82\xdf\x82\xe7\x82\xea\x82\xdc\x82\xb9\x82\xf1\x81iHOME \x82\xe0 XDG_DATA_HOME "
    "\x82\xe0\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81j\x81"
    "B\x83"
    "C\x83\x93\x83X\x83g\x81[\x83\x8b\x82\xb5\x82\xbd\x83t\x83@\x83"
    "C\x83\x8b\x82\xcd\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x81"
    "A\x82\xb1\x82\xb1\x82\xc5\x8fI\x82\xed\x82\xe8\x82\xdc\x82\xb7"};
// Ends in a full-width colon because the folder's name follows it. NoUserFolderText has no folder
// to name and so ends as a complete sentence. Both tell the user that the program stops here
// rather than write to the installed files.
inline constexpr FixedText UnusableUserFolderText{
    "話し相手の一覧と知識ファイルを置くフォルダが作れないか、書き込めません。"
    "インストールしたファイルは書き換えないので、ここで終わります：",
    "\x98"
    "b\x82\xb5\x91\x8a\x8e\xe8\x82\xcc\x88\xea\x97\x97\x82\xc6\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x92u\x82\xad\x83t\x83H\x83\x8b\x83_"
    "\x82\xaa\x8d\xec\x82\xea\x82\xc8\x82\xa2\x82\xa9\x81"
    "A\x8f\x91\x82\xab\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81"
    "B\x83"
    "C\x83\x93\x83X\x83g\x81[\x83\x8b\x82\xb5\x82\xbd\x83t\x83@\x83"
    "C\x83\x8b\x82\xcd\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc8\x82\xa2\x82\xcc\x82\xc5\x81"
    "A\x82\xb1\x82\xb1\x82\xc5\x8fI\x82\xed\x82\xe8\x82\xdc\x82\xb7\x81"
    "F"};
inline constexpr FixedText UserFolderTitle{"データフォルダ", "\x83" "f\x81[\x83^\x83t\x83H\x83\x8b\x83_"};
// The limit is in characters, not bytes: 1000 full-width characters take 2000 bytes in code page
// 932. A cut at 1000 bytes would contradict the text and, after an odd number of single-byte
// characters, could split a pair.
inline constexpr FixedText LineCutText{
    "1 行は 1000 文字までです。それより後ろは切りました。",
    "1 \x8ds\x82\xcd 1000 \x95\xb6\x8e\x9a\x82\xdc\x82\xc5\x82\xc5\x82\xb7\x81"
    "B\x82\xbb\x82\xea\x82\xe6\x82\xe8\x8c\xe3\x82\xeb\x82\xcd\x90\xd8\x82\xe8\x82\xdc\x82\xb5\x82\xbd\x81"
    "B"};
inline constexpr FixedText LineCutTitle{"入力", "\x93\xfc\x97\xcd"};

// Conversation set-up.
inline constexpr FixedText SaveQuestionText{
    "知識ファイルに学習結果を保存",
    "\x92m\x8e\xaf\x83t\x83@\x83"
    "C\x83\x8b\x82\xc9\x8aw\x8fK\x8c\x8b\x89\xca\x82\xf0\x95\xdb\x91\xb6"};
// Asks about learning, while SaveQuestionText speaks of saving what was learned to the file;
// together they make clear that the choice reaches beyond the present conversation.
inline constexpr FixedText SaveQuestionTitle{"会話学習する",
                                             "\x89\xef\x98"
                                             "b\x8aw\x8fK\x82\xb7\x82\xe9"};
inline constexpr FixedText QuitQuestionText{
    "ぺちゃりんを終了しますか？",
    "\x82\xd8\x82\xbf\x82\xe1\x82\xe8\x82\xf1\x82\xf0\x8fI\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81H"};
inline constexpr FixedText QuitQuestionTitle{"終了？", "\x8fI\x97\xb9\x81H"};
// Follows the partner's name directly, since it begins with the particle の.
inline constexpr FixedText PartnerCaptionSuffix{"の発言", "\x82\xcc\x94\xad\x8c\xbe"};

// The log line: "［" speaker "］　" text.
inline constexpr FixedText LogLineOpen{"［", "\x81m"};
inline constexpr FixedText LogLineClose{"］　", "\x81n\x81@"};

// Farewells and repetition.
inline constexpr FixedText FarewellWord1{"ばいばい", "\x82\xce\x82\xa2\x82\xce\x82\xa2"};
// The same farewell as FarewellWord1 in katakana. The two share no bytes that would make them
// equal, so both scripts have to be listed.
inline constexpr FixedText FarewellWord2{"バイバイ",
                                         "\x83o\x83"
                                         "C\x83o\x83"
                                         "C"};
// Not found inside FarewellWord4: さようなら has an う between よ and な. A search for either spelling
// misses the other, so both are needed.
inline constexpr FixedText FarewellWord3{"さよなら", "\x82\xb3\x82\xe6\x82\xc8\x82\xe7"};
inline constexpr FixedText FarewellWord4{"さようなら", "\x82\xb3\x82\xe6\x82\xa4\x82\xc8\x82\xe7"};
// Unlike the other repetition texts, this one closes with a full stop, which is the 0x81 and B at
// the end of its bytes.
inline constexpr FixedText RepetitionLimitReply{
    "同じことばかり言って。",
    "\x93\xaf\x82\xb6\x82\xb1\x82\xc6\x82\xce\x82\xa9\x82\xe8\x8c\xbe\x82\xc1\x82\xc4\x81"
    "B"};
// The quoted line goes between this and EchoClose: for ばいばい the reply is こっちも『ばいばい』. The double
// brackets 『』 set it apart from the recall replies, which quote with 「」.
inline constexpr FixedText EchoOpen{"こっちも『", "\x82\xb1\x82\xc1\x82\xbf\x82\xe0\x81w"};
inline constexpr FixedText EchoClose{"』", "\x81x"};

// Statement memory and word questions.
inline constexpr FixedText EmptyMemoryStatement{
    "誰がなんと言おうとカレーが好きだ",
    "\x92N\x82\xaa\x82\xc8\x82\xf1\x82\xc6\x8c\xbe\x82\xa8\x82\xa4\x82\xc6\x83J\x83\x8c\x81[\x82\xaa\x8d"
    "D\x82\xab\x82\xbe"};
// A word that fits the same frames as any other: in StoreQuestion8 it reads ところで「プロテイン」って何なの？.
inline constexpr FixedText UnknownStoreWord{"プロテイン",
                                            "\x83v\x83\x8d\x83"
                                            "e\x83"
                                            "C\x83\x93"};

// Replies on the fall-back path of an ordinary line: prefix and suffix.
inline constexpr FixedText RecallReply1Open{"ところで、「",
                                            "\x82\xc6\x82\xb1\x82\xeb\x82\xc5\x81"
                                            "A\x81u"};
// The quotation marks belong to the prefix and suffix, so the statement goes in bare. With
// EmptyMemoryStatement the reply is ところで、「誰がなんと言おうとカレーが好きだ」って言ったよね.
inline constexpr FixedText RecallReply1Close{"」って言ったよね",
                                             "\x81v\x82\xc1\x82\xc4\x8c\xbe\x82\xc1\x82\xbd\x82\xe6\x82\xcb"};
// Two sentences: the first announces the memory, the second quotes it and ends with
// RecallReply2Close. The break before B belongs to the full stop between them.
inline constexpr FixedText RecallReply2Open{"さっきこんなことを言ったね。「",
                                            "\x82\xb3\x82\xc1\x82\xab\x82\xb1\x82\xf1\x82\xc8\x82\xb1\x82\xc6"
                                            "\x82\xf0\x8c\xbe\x82\xc1\x82\xbd\x82\xcb\x81"
                                            "B\x81u"};
inline constexpr FixedText RecallReply2Close{"」ってさ", "\x81v\x82\xc1\x82\xc4\x82\xb3"};
inline constexpr FixedText RecallReply3Open{"「", "\x81u"};
inline constexpr FixedText RecallReply3Close{
    "」って発言は納得いかないよ",
    "\x81v\x82\xc1\x82\xc4\x94\xad\x8c\xbe\x82\xcd\x94[\x93\xbe\x82\xa2\x82\xa9\x82\xc8\x82\xa2\x82\xe6"};
// The numbers run on over the kinds of reply: recalls are 1 to 3, questions on a word 4 to 7 and
// questions on a stored word 8 to 11. Several prefixes are the same lone 「, but each keeps its own
// name so that one pair can be reworded without touching the rest.
inline constexpr FixedText WordQuestion4Open{"「", "\x81u"};
inline constexpr FixedText WordQuestion4Close{"」って何なの？",
                                              "\x81v\x82\xc1\x82\xc4\x89\xbd\x82\xc8\x82\xcc\x81H"};
inline constexpr FixedText WordQuestion5Open{"「", "\x81u"};
inline constexpr FixedText WordQuestion5Close{
    "」について教えてね", "\x81v\x82\xc9\x82\xc2\x82\xa2\x82\xc4\x8b\xb3\x82\xa6\x82\xc4\x82\xcb"};
inline constexpr FixedText WordQuestion6Open{"「", "\x81u"};
inline constexpr FixedText WordQuestion6Close{"」は知らないよ",
                                              "\x81v\x82\xcd\x92m\x82\xe7\x82\xc8\x82\xa2\x82\xe6"};
inline constexpr FixedText WordQuestion7Open{"「", "\x81u"};
inline constexpr FixedText WordQuestion7Close{
    "」の意味を教えて", "\x81v\x82\xcc\x88\xd3\x96\xa1\x82\xf0\x8b\xb3\x82\xa6\x82\xc4"};
// Changes the subject with ところで, since the word asked about is not one of the line just said. Its
// suffix equals that of WordQuestion4, so the prefix alone tells the two replies apart.
inline constexpr FixedText StoreQuestion8Open{"ところで「", "\x82\xc6\x82\xb1\x82\xeb\x82\xc5\x81u"};
inline constexpr FixedText StoreQuestion8Close{"」って何なの？",
                                               "\x81v\x82\xc1\x82\xc4\x89\xbd\x82\xc8\x82\xcc\x81H"};
inline constexpr FixedText StoreQuestion9Open{"あれっ、「",
                                              "\x82\xa0\x82\xea\x82\xc1\x81"
                                              "A\x81u"};
inline constexpr FixedText StoreQuestion9Close{
    "」ってなんだったっけ？",
    "\x81v\x82\xc1\x82\xc4\x82\xc8\x82\xf1\x82\xbe\x82\xc1\x82\xbd\x82\xc1\x82\xaf\x81H"};
inline constexpr FixedText StoreQuestion10Open{"話は変わるけど、「",
                                               "\x98"
                                               "b\x82\xcd\x95\xcf\x82\xed\x82\xe9\x82\xaf\x82\xc7\x81"
                                               "A\x81u"};
// Trails off in two full-width stops, each 0x81 followed by D, which is why the bytes break twice
// at the end.
inline constexpr FixedText StoreQuestion10Close{"」って言葉が気になって．．",
                                                "\x81v\x82\xc1\x82\xc4\x8c\xbe\x97t\x82\xaa\x8b"
                                                "C\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x81"
                                                "D\x81"
                                                "D"};
inline constexpr FixedText StoreQuestion11Open{"ねぇ、「",
                                               "\x82\xcb\x82\xa5\x81"
                                               "A\x81u"};
inline constexpr FixedText StoreQuestion11Close{"」を説明して",
                                                "\x81v\x82\xf0\x90\xe0\x96\xbe\x82\xb5\x82\xc4"};
// The value goes between prefix and suffix without its unit, which the suffix has: 15 gives 今は,
// the number, then 時だね.
inline constexpr FixedText HourRemarkOpen{"今は", "\x8d\xa1\x82\xcd"};
inline constexpr FixedText HourRemarkClose{"時だね", "\x8e\x9e\x82\xbe\x82\xcb"};
// Names the current year in words, so the value has to be this year's; the month and day remarks
// below speak of the present in the same way.
inline constexpr FixedText YearRemarkOpen{"確か今年は", "\x8am\x82\xa9\x8d\xa1\x94N\x82\xcd"};
inline constexpr FixedText YearRemarkClose{"年だよね", "\x94N\x82\xbe\x82\xe6\x82\xcb"};
inline constexpr FixedText MonthRemarkOpen{"ところで今月は",
                                           "\x82\xc6\x82\xb1\x82\xeb\x82\xc5\x8d\xa1\x8c\x8e\x82\xcd"};
inline constexpr FixedText MonthRemarkClose{"月だね", "\x8c\x8e\x82\xbe\x82\xcb"};
inline constexpr FixedText DayRemarkOpen{"今日は", "\x8d\xa1\x93\xfa\x82\xcd"};
inline constexpr FixedText DayRemarkClose{"日だね", "\x93\xfa\x82\xbe\x82\xcb"};

// Replies to an empty line: prefix and suffix.
inline constexpr FixedText EmptyRecall1Open{"確か「", "\x8am\x82\xa9\x81u"};
inline constexpr FixedText EmptyRecall1Close{"」って言ってたよ",
                                             "\x81v\x82\xc1\x82\xc4\x8c\xbe\x82\xc1\x82\xc4\x82\xbd\x82\xe6"};
inline constexpr FixedText EmptyRecall2Open{"「", "\x81u"};
inline constexpr FixedText EmptyRecall2Close{
    "」って言ってたの覚えてる？",
    "\x81v\x82\xc1\x82\xc4\x8c\xbe\x82\xc1\x82\xc4\x82\xbd\x82\xcc\x8ao\x82\xa6\x82\xc4\x82\xe9\x81H"};
inline constexpr FixedText EmptyRecall3Open{"この前の「", "\x82\xb1\x82\xcc\x91O\x82\xcc\x81u"};
inline constexpr FixedText EmptyRecall3Close{
    "」って発言は納得できないよ",
    "\x81v\x82\xc1\x82\xc4\x94\xad\x8c\xbe\x82\xcd\x94[\x93\xbe\x82\xc5\x82\xab\x82\xc8\x82\xa2\x82\xe6"};
inline constexpr FixedText EmptyRecall4Open{"「", "\x81u"};
inline constexpr FixedText EmptyRecall4Close{"」って発言を詳しく聞かせてよ",
                                             "\x81v\x82\xc1\x82\xc4\x94\xad\x8c\xbe\x82\xf0\x8f\xda\x82\xb5"
                                             "\x82\xad\x95\xb7\x82\xa9\x82\xb9\x82\xc4\x82\xe6"};
// A question rather than the statement of HourRemarkOpen, but built alike: もう, the hour, then 時なの？
// with the unit in front.
inline constexpr FixedText EmptyHourOpen{"もう", "\x82\xe0\x82\xa4"};
inline constexpr FixedText EmptyHourClose{"時なの？", "\x8e\x9e\x82\xc8\x82\xcc\x81H"};
inline constexpr FixedText EmptyYearOpen{"今年は", "\x8d\xa1\x94N\x82\xcd"};
inline constexpr FixedText EmptyYearClose{"年だったね", "\x94N\x82\xbe\x82\xc1\x82\xbd\x82\xcb"};
inline constexpr FixedText EmptyMonthOpen{"", ""};
inline constexpr FixedText EmptyMonthClose{"月って忙しいよね",
                                           "\x8c\x8e\x82\xc1\x82\xc4\x96Z\x82\xb5\x82\xa2\x82\xe6\x82\xcb"};
inline constexpr FixedText EmptyDayOpen{"あれ、今日は",
                                        "\x82\xa0\x82\xea\x81"
                                        "A\x8d\xa1\x93\xfa\x82\xcd"};
inline constexpr FixedText EmptyDayClose{"日なんですね", "\x93\xfa\x82\xc8\x82\xf1\x82\xc5\x82\xb7\x82\xcb"};
// The numbering starts at 9 here, not at 8 as for an ordinary line: four recalls come first, and
// the four date remarks stand between them and these questions. Numbers therefore do not carry
// over from one set of replies to the other.
inline constexpr FixedText EmptyStore9Open{"ところであなた、「",
                                           "\x82\xc6\x82\xb1\x82\xeb\x82\xc5\x82\xa0\x82\xc8\x82\xbd\x81"
                                           "A\x81u"};
inline constexpr FixedText EmptyStore9Close{"」って知ってる？",
                                            "\x81v\x82\xc1\x82\xc4\x92m\x82\xc1\x82\xc4\x82\xe9\x81H"};
inline constexpr FixedText EmptyStore10Open{"ねぇ、暇だったら「",
                                            "\x82\xcb\x82\xa5\x81"
                                            "A\x89\xc9\x82\xbe\x82\xc1\x82\xbd\x82\xe7\x81u"};
inline constexpr FixedText EmptyStore10Close{"」って教えてよ",
                                             "\x81v\x82\xc1\x82\xc4\x8b\xb3\x82\xa6\x82\xc4\x82\xe6"};
inline constexpr FixedText EmptyStore11Open{"「", "\x81u"};
inline constexpr FixedText EmptyStore11Close{"」について詳しく知りたいんだけど",
                                             "\x81v\x82\xc9\x82\xc2\x82\xa2\x82\xc4\x8f\xda\x82\xb5\x82\xad"
                                             "\x92m\x82\xe8\x82\xbd\x82\xa2\x82\xf1\x82\xbe\x82\xaf\x82\xc7"};
inline constexpr FixedText EmptyStore12Open{"お願いだから「",
                                            "\x82\xa8\x8a\xe8\x82\xa2\x82\xbe\x82\xa9\x82\xe7\x81u"};
inline constexpr FixedText EmptyStore12Close{"」を説明してよ",
                                             "\x81v\x82\xf0\x90\xe0\x96\xbe\x82\xb5\x82\xc4\x82\xe6"};

// Start-up and shut-down.
// The build's version follows both spellings, so tools/fixed_texts.py leaves this one be.
inline constexpr FixedText ProgramTitle{"ぺちゃりん ver" PECHARIN_VERSION,
                                        "\x82\xd8\x82\xbf\x82\xe1\x82\xe8\x82\xf1 ver" PECHARIN_VERSION};
// Code page 932 pairs 0x81 0x60 with the fullwidth tilde ～ (U+FF5E), not with the similar wave
// dash (U+301C). Keep the tilde when editing the readable spelling, or it and the bytes may no
// longer agree.
inline constexpr FixedText EndingTitle{"ばいばぁ～い、またねぇ～",
                                       "\x82\xce\x82\xa2\x82\xce\x82\x9f\x81`\x82\xa2\x81"
                                       "A\x82\xdc\x82\xbd\x82\xcb\x82\xa5\x81`"};
// The four characters asked for are full-width ones, eight bytes in code page 932. DefaultUserName
// and NameFiller are made to this width and have to change with it.
inline constexpr FixedText NamePrompt{
    "あなたの名前を入力して下さいね（４文字）",
    "\x82\xa0\x82\xc8\x82\xbd\x82\xcc\x96\xbc\x91O\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x89\xba\x82\xb3"
    "\x82\xa2\x82\xcb\x81i\x82S\x95\xb6\x8e\x9a\x81j"};
inline constexpr FixedText NameTitle{"ネームの設定", "\x83l\x81[\x83\x80\x82\xcc\x90\xdd\x92\xe8"};
// Three characters and one ideographic space, so that it fills the four places, eight bytes, of a
// name. Without the space, log lines under this name would start their text one character further
// left.
inline constexpr FixedText DefaultUserName{"あなた　", "\x82\xa0\x82\xc8\x82\xbd\x81@"};
// The caption of the partner window, in both front ends.
inline constexpr FixedText PartnerWindowTitle{"誰と会話しますか？",
                                              "\x92N\x82\xc6\x89\xef\x98"
                                              "b\x82\xb5\x82\xdc\x82\xb7\x82\xa9\x81H"};
// Four ideographic spaces, enough to fill a name that has no characters at all. For あなた, six
// bytes, the first two bytes of this text bring it to eight and give DefaultUserName; taking an
// odd number of bytes would leave half a space.
inline constexpr FixedText NameFiller{"　　　　", "\x81@\x81@\x81@\x81@"};

// Every text above, for the test that checks the bytes.
inline constexpr FixedText AllFixedTexts[] = {
    TagMark,
    GreetingTag,
    FarewellTag,
    ParryTag,
    EmptyLineTag,
    RepetitionTag,
    PartingTag,
    QuestionVoiceTag,
    QuoteVoiceTag,
    TemplateMark,
    TopicVoiceTag,
    DateVoiceTag,
    HourUnit,
    YearUnit,
    MonthUnit,
    DayUnit,
    SearchTag,
    WideSearch,
    FollowingText,
    InsideLine,
    Dictionary,
    OtherNamesMark,
    QuestionMark,
    GoodNewsMark,
    BadNewsMark,
    NegationMark,
    PlanMark,
    GreetingMark,
    MarkOpen,
    GoodNewsWords,
    BadNewsWords,
    LightVerbs,
    PlainAdjectives,
    TimeWords,
    GreetingWords,
    QuestionEndings,
    NegationWords,
    PlanWords,
    VolitionalEndings,
    PassiveEndings,
    PastEnding,
    QuestionMarkChar,
    DictionaryMissingText,
    DictionaryMissingTitle,
    LateWordsTag,
    WordSeparator,
    FirstWordsTag,
    GreetingDefault,
    FarewellDefault,
    ParryDefault,
    EmptyLineDefault,
    RepetitionDefault,
    FileParryDefault,
    FileGreetingDefault,
    FilePartingDefault,
    FileRepetitionDefault,
    FileEmptyLineDefault,
    ResponseMarker,
    IdeographicSpace,
    GetaMark,
    EntrySeparator,
    LoadingStatus,
    SavingStatus,
    CopyingStatus,
    SaveFailedText,
    SaveFailedTitle,
    CauseLockHeld,
    CauseDiskFull,
    CauseNotPermitted,
    CauseReadOnlyDisk,
    CauseNotAFile,
    CauseFolderMissing,
    CauseRefused,
    CauseUnreadable,
    CauseChangedUnusable,
    CauseTooLarge,
    CauseNotText,
    CauseBackupNamesTaken,
    CauseSystemCallOpen,
    CauseSystemCallClose,
    CopyFailedOpen,
    CopyFailedMiddle,
    CopyFailedClose,
    ConverterFailedText,
    ConverterFailedClose,
    ConverterFailedTitle,
    NotKeptText,
    NotKeptOpen,
    NotKeptJoin,
    NotKeptClose,
    NotKeptSeparator,
    NotKeptCategoryFull,
    NotKeptTableFull,
    NotKeptTooLarge,
    HeldUnsavedText,
    BackupKeptOpen,
    BackupKeptClose,
    OpenFailedText,
    OpenFailedTitle,
    KnowledgeNotTextText,
    KnowledgeTooLargeText,
    KnowledgeOutOfMemoryText,
    KnowledgeRefusedTitle,
    PartnerListTooLargeText,
    NoUserFolderText,
    UnusableUserFolderText,
    UserFolderTitle,
    LineCutText,
    LineCutTitle,
    SaveQuestionText,
    SaveQuestionTitle,
    QuitQuestionText,
    QuitQuestionTitle,
    PartnerCaptionSuffix,
    LogLineOpen,
    LogLineClose,
    FarewellWord1,
    FarewellWord2,
    FarewellWord3,
    FarewellWord4,
    RepetitionLimitReply,
    EchoOpen,
    EchoClose,
    EmptyMemoryStatement,
    UnknownStoreWord,
    RecallReply1Open,
    RecallReply1Close,
    RecallReply2Open,
    RecallReply2Close,
    RecallReply3Open,
    RecallReply3Close,
    WordQuestion4Open,
    WordQuestion4Close,
    WordQuestion5Open,
    WordQuestion5Close,
    WordQuestion6Open,
    WordQuestion6Close,
    WordQuestion7Open,
    WordQuestion7Close,
    StoreQuestion8Open,
    StoreQuestion8Close,
    StoreQuestion9Open,
    StoreQuestion9Close,
    StoreQuestion10Open,
    StoreQuestion10Close,
    StoreQuestion11Open,
    StoreQuestion11Close,
    HourRemarkOpen,
    HourRemarkClose,
    YearRemarkOpen,
    YearRemarkClose,
    MonthRemarkOpen,
    MonthRemarkClose,
    DayRemarkOpen,
    DayRemarkClose,
    EmptyRecall1Open,
    EmptyRecall1Close,
    EmptyRecall2Open,
    EmptyRecall2Close,
    EmptyRecall3Open,
    EmptyRecall3Close,
    EmptyRecall4Open,
    EmptyRecall4Close,
    EmptyHourOpen,
    EmptyHourClose,
    EmptyYearOpen,
    EmptyYearClose,
    EmptyMonthOpen,
    EmptyMonthClose,
    EmptyDayOpen,
    EmptyDayClose,
    EmptyStore9Open,
    EmptyStore9Close,
    EmptyStore10Open,
    EmptyStore10Close,
    EmptyStore11Open,
    EmptyStore11Close,
    EmptyStore12Open,
    EmptyStore12Close,
    ProgramTitle,
    EndingTitle,
    NamePrompt,
    NameTitle,
    DefaultUserName,
    PartnerWindowTitle,
    NameFiller,
};

}  // namespace pecharin::text
