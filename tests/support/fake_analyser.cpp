// SPDX-License-Identifier: MIT
#include "tests/support/fake_analyser.h"

#include "tests/support/sjis_convert.h"
#include "text/char_class.h"
#include "text/sjis.h"
#include "text/word_reading.h"

#include <vector>

namespace pecharin::test {

namespace {

using text::PartOfSpeech;

// One row of the lexicon in UTF-8, as this source is written. The surface is the form met in a
// line and the base its dictionary form, so 行っ has the base 行く and the reading イッ. Rows are not
// compared with a line directly, because lines are in code page 932; SjisLexicon converts them
// first.
struct Entry {
  const char* surface;
  PartOfSpeech pos;
  const char* base;
  const char* reading;
};

// Enough words for the lines of the tests, spelled and classed as the IPA dictionary does.
const Entry Lexicon[] = {
    {"孫", PartOfSpeech::Noun, "孫", "マゴ"},
    {"頭", PartOfSpeech::Noun, "頭", "アタマ"},
    {"会社", PartOfSpeech::Noun, "会社", "カイシャ"},
    {"試験", PartOfSpeech::Noun, "試験", "シケン"},
    {"上司", PartOfSpeech::Noun, "上司", "ジョウシ"},
    {"上", PartOfSpeech::Noun, "上", "ウエ"},
    {"焼肉", PartOfSpeech::Noun, "焼肉", "ヤキニク"},
    {"天気", PartOfSpeech::Noun, "天気", "テンキ"},
    {"気", PartOfSpeech::Noun, "気", "キ"},
    {"ねこ", PartOfSpeech::Noun, "ねこ", "ネコ"},
    {"猫", PartOfSpeech::Noun, "猫", "ネコ"},
    {"画面", PartOfSpeech::Noun, "画面", "ガメン"},
    {"大学", PartOfSpeech::Noun, "大学", "ダイガク"},
    {"ケーキ", PartOfSpeech::Noun, "ケーキ", "ケーキ"},
    {"誕生日", PartOfSpeech::Noun, "誕生日", "タンジョウビ"},
    {"先生", PartOfSpeech::Noun, "先生", "センセイ"},
    {"話", PartOfSpeech::Noun, "話", "ハナシ"},
    {"学校", PartOfSpeech::Noun, "学校", "ガッコウ"},
    {"色", PartOfSpeech::Noun, "色", "イロ"},
    {"お金", PartOfSpeech::Noun, "お金", "オカネ"},
    {"自転車", PartOfSpeech::Noun, "自転車", "ジテンシャ"},
    {"映画", PartOfSpeech::Noun, "映画", "エイガ"},
    {"寝不足", PartOfSpeech::Noun, "寝不足", "ネブソク"},
    {"ペット", PartOfSpeech::Noun, "ペット", "ペット"},
    {"ハムスター", PartOfSpeech::Noun, "ハムスター", "ハムスター"},
    {"日本", PartOfSpeech::Noun, "日本", "ニッポン"},
    {"代表", PartOfSpeech::Noun, "代表", "ダイヒョウ"},
    {"何", PartOfSpeech::Pronoun, "何", "ナニ"},
    {"こと", PartOfSpeech::DependentNoun, "こと", "コト"},
    {"つもり", PartOfSpeech::DependentNoun, "つもり", "ツモリ"},
    {"時", PartOfSpeech::NounSuffix, "時", "ジ"},
    {"３", PartOfSpeech::Number, "３", "サン"},
    {"今日", PartOfSpeech::AdverbialNoun, "今日", "キョウ"},
    {"明日", PartOfSpeech::AdverbialNoun, "明日", "アシタ"},
    {"昨日", PartOfSpeech::AdverbialNoun, "昨日", "キノウ"},
    {"また", PartOfSpeech::Conjunction, "また", "マタ"},
    {"でも", PartOfSpeech::Conjunction, "でも", "デモ"},
    {"めっちゃ", PartOfSpeech::Adverb, "めっちゃ", "メッチャ"},
    {"生まれ", PartOfSpeech::Verb, "生まれる", "ウマレ"},
    {"飼い", PartOfSpeech::Verb, "飼う", "カイ"},
    {"飼う", PartOfSpeech::Verb, "飼う", "カウ"},
    {"行き", PartOfSpeech::Verb, "行く", "イキ"},
    {"行っ", PartOfSpeech::Verb, "行く", "イッ"},
    {"行こ", PartOfSpeech::Verb, "行く", "イコ"},
    {"死ん", PartOfSpeech::Verb, "死ぬ", "シン"},
    {"落とし", PartOfSpeech::Verb, "落とす", "オトシ"},
    {"落ち", PartOfSpeech::Verb, "落ちる", "オチ"},
    {"怒ら", PartOfSpeech::Verb, "怒る", "オコラ"},
    {"寝", PartOfSpeech::Verb, "寝る", "ネ"},
    {"受かっ", PartOfSpeech::Verb, "受かる", "ウカッ"},
    {"受から", PartOfSpeech::Verb, "受かる", "ウカラ"},
    {"食べ", PartOfSpeech::Verb, "食べる", "タベ"},
    {"盗ま", PartOfSpeech::Verb, "盗む", "ヌスマ"},
    {"割れ", PartOfSpeech::Verb, "割れる", "ワレ"},
    {"負け", PartOfSpeech::Verb, "負ける", "マケ"},
    {"釣れ", PartOfSpeech::Verb, "釣れる", "ツレ"},
    {"あげ", PartOfSpeech::Verb, "あげる", "アゲ"},
    {"あっ", PartOfSpeech::Verb, "ある", "アッ"},
    {"し", PartOfSpeech::Verb, "する", "シ"},
    {"い", PartOfSpeech::Verb, "いる", "イ"},
    {"れ", PartOfSpeech::VerbSuffix, "れる", "レ"},
    {"じゃっ", PartOfSpeech::DependentVerb, "じゃう", "ジャッ"},
    {"ちゃっ", PartOfSpeech::DependentVerb, "ちゃう", "チャッ"},
    {"き", PartOfSpeech::DependentVerb, "くる", "キ"},
    {"痛い", PartOfSpeech::Adjective, "痛い", "イタイ"},
    {"うれしい", PartOfSpeech::Adjective, "うれしい", "ウレシイ"},
    {"いい", PartOfSpeech::Adjective, "いい", "イイ"},
    {"ない", PartOfSpeech::Adjective, "ない", "ナイ"},
    {"好き", PartOfSpeech::AdjectivalNoun, "好き", "スキ"},
    {"た", PartOfSpeech::Auxiliary, "た", "タ"},
    {"たい", PartOfSpeech::Auxiliary, "たい", "タイ"},
    {"たら", PartOfSpeech::Auxiliary, "た", "タラ"},
    {"なかっ", PartOfSpeech::Auxiliary, "ない", "ナカッ"},
    {"まし", PartOfSpeech::Auxiliary, "ます", "マシ"},
    {"ます", PartOfSpeech::Auxiliary, "ます", "マス"},
    {"ませ", PartOfSpeech::Auxiliary, "ます", "マセ"},
    {"ん", PartOfSpeech::Auxiliary, "ん", "ン"},
    {"う", PartOfSpeech::Auxiliary, "う", "ウ"},
    {"だ", PartOfSpeech::Auxiliary, "だ", "ダ"},
    {"です", PartOfSpeech::Auxiliary, "です", "デス"},
    {"が", PartOfSpeech::Particle, "が", "ガ"},
    {"を", PartOfSpeech::Particle, "を", "ヲ"},
    {"に", PartOfSpeech::Particle, "に", "ニ"},
    {"で", PartOfSpeech::Particle, "で", "デ"},
    {"は", PartOfSpeech::Particle, "は", "ハ"},
    {"の", PartOfSpeech::Particle, "の", "ノ"},
    {"て", PartOfSpeech::Particle, "て", "テ"},
    {"か", PartOfSpeech::FinalParticle, "か", "カ"},
    {"ね", PartOfSpeech::FinalParticle, "ね", "ネ"},
    {"よ", PartOfSpeech::FinalParticle, "よ", "ヨ"},
    {"な", PartOfSpeech::FinalParticle, "な", "ナ"},
    {"おはよう", PartOfSpeech::Interjection, "おはよう", "オハヨウ"},
    {"ただいま", PartOfSpeech::Interjection, "ただいま", "タダイマ"},
    {"うん", PartOfSpeech::Interjection, "うん", "ウン"},
    {"合格", PartOfSpeech::Noun, "合格", "ゴウカク"},
    {"予定", PartOfSpeech::Noun, "予定", "ヨテイ"},
    {"髪", PartOfSpeech::Noun, "髪", "カミ"},
    {"定休日", PartOfSpeech::Noun, "定休日", "テイキュウビ"},
    {"風邪", PartOfSpeech::Noun, "風邪", "カゼ"},
    {"タバコ", PartOfSpeech::Noun, "タバコ", "タバコ"},
    {"家", PartOfSpeech::Noun, "家", "イエ"},
    {"鍵", PartOfSpeech::Noun, "鍵", "カギ"},
    {"雨", PartOfSpeech::Noun, "雨", "アメ"},
    {"パン", PartOfSpeech::Noun, "パン", "パン"},
    {"パンク", PartOfSpeech::Noun, "パンク", "パンク"},
    {"受かる", PartOfSpeech::Verb, "受かる", "ウカル"},
    {"行く", PartOfSpeech::Verb, "行く", "イク"},
    {"思う", PartOfSpeech::Verb, "思う", "オモウ"},
    {"切り", PartOfSpeech::Verb, "切る", "キリ"},
    {"切れ", PartOfSpeech::Verb, "切れる", "キレ"},
    {"ひい", PartOfSpeech::Verb, "ひく", "ヒイ"},
    {"吸っ", PartOfSpeech::Verb, "吸う", "スッ"},
    {"かけ", PartOfSpeech::Verb, "かける", "カケ"},
    {"覚え", PartOfSpeech::Verb, "覚える", "オボエ"},
    {"選ば", PartOfSpeech::Verb, "選ぶ", "エラバ"},
    {"驚か", PartOfSpeech::Verb, "驚く", "オドロカ"},
    {"言わ", PartOfSpeech::Verb, "言う", "イワ"},
    {"晴れ", PartOfSpeech::Verb, "晴れる", "ハレ"},
    {"られ", PartOfSpeech::VerbSuffix, "られる", "ラレ"},
    {"ほしい", PartOfSpeech::DependentAdjective, "ほしい", "ホシイ"},
    {"よかっ", PartOfSpeech::Adjective, "よい", "ヨカッ"},
    {"でしょ", PartOfSpeech::Auxiliary, "です", "デショ"},
    {"けど", PartOfSpeech::Particle, "けど", "ケド"},
    {"から", PartOfSpeech::Particle, "から", "カラ"},
    {"と", PartOfSpeech::Particle, "と", "ト"},
    {"って", PartOfSpeech::Particle, "って", "ッテ"},
    {"歯医者", PartOfSpeech::Noun, "歯医者", "ハイシャ"},
    {"虫歯", PartOfSpeech::Noun, "虫歯", "ムシバ"},
    {"財布", PartOfSpeech::Noun, "財布", "サイフ"},
    {"熱", PartOfSpeech::Noun, "熱", "ネツ"},
    {"株", PartOfSpeech::Noun, "株", "カブ"},
    {"息子", PartOfSpeech::Noun, "息子", "ムスコ"},
    {"卒業", PartOfSpeech::Noun, "卒業", "ソツギョウ"},
    {"アルバム", PartOfSpeech::Noun, "アルバム", "アルバム"},
    {"ラーメン", PartOfSpeech::Noun, "ラーメン", "ラーメン"},
    {"仕事", PartOfSpeech::Noun, "仕事", "シゴト"},
    {"判定", PartOfSpeech::Noun, "判定", "ハンテイ"},
    {"オール", PartOfSpeech::Noun, "オール", "オール"},
    {"見つかっ", PartOfSpeech::Verb, "見つかる", "ミツカッ"},
    {"下がっ", PartOfSpeech::Verb, "下がる", "サガッ"},
    {"推し", PartOfSpeech::Verb, "推す", "オシ"},  // as the dictionary takes it
    {"辛い", PartOfSpeech::Adjective, "辛い", "ツライ"},
    {"Ａ", PartOfSpeech::Symbol, "Ａ", "エイ"},  // a letter, classed with the marks
    {"？", PartOfSpeech::Symbol, "？", "？"},
    {"！", PartOfSpeech::Symbol, "！", "！"},
    {"、", PartOfSpeech::Symbol, "、", "、"},
    {"。", PartOfSpeech::Symbol, "。", "。"},
};

// The same row in code page 932. It owns its strings, since the converted texts have no literal
// behind them to point to.
struct SjisEntry {
  std::string surface;
  PartOfSpeech pos;
  std::string base;
  std::string reading;
};

// Converts the table on the first call and keeps it for the rest of the run, so later lines pay
// nothing for it. The vector does not change after that, which lets Analyse hold a pointer to one
// of its entries while it goes on searching.
const std::vector<SjisEntry>& SjisLexicon() {
  static const std::vector<SjisEntry> entries = [] {
    std::vector<SjisEntry> converted;
    for (const Entry& e : Lexicon) converted.push_back({Sjis(e.surface), e.pos, Sjis(e.base), Sjis(e.reading)});
    return converted;
  }();
  return entries;
}

// The parts of speech after which ない is taken as an ending. In 受からない it follows the verb 受から and
// becomes an auxiliary; in 食べられない it follows the suffix られ, with the same result. After the
// particle が in お金がない it stays an adjective.
bool IsVerbal(PartOfSpeech pos) {
  return pos == PartOfSpeech::Verb || pos == PartOfSpeech::VerbSuffix || pos == PartOfSpeech::DependentVerb;
}

}  // namespace

// Cuts the line from left to right without ever going back: the longest lexicon word at the
// position, or else a run of one character class. The words cover the line with no gaps, so each
// offset plus its length is the next word's offset. An empty line gives no words.
void FakeAnalyser::Analyse(std::string_view line, text::AnalysedLine& words) {
  // Counts every call, empty lines included, and is not set back here; a test that wants the calls
  // of one step has to compare two readings or reset it.
  ++calls;
  // The caller's list may still hold an earlier line. It must be empty before the loop, as the ない
  // rule looks at the last word in it.
  words.clear();
  std::size_t length = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    const SjisEntry* best = nullptr;
    // The search goes through the whole lexicon instead of stopping at the first match, so the
    // order of the rows does not decide between 上 and 上司: at 上司 both fit, and the one of 4 bytes
    // beats the one of 2. For two rows with an equal surface the earlier would win.
    for (const SjisEntry& entry : SjisLexicon()) {
      // In code page 932 the second byte of a character can have the value of a first byte or of
      // an ASCII letter, so a comparison has to begin at the start of a character. The position is
      // one each time, because it moves on by whole words.
      if (text::StartsWithChars(line.substr(pos), entry.surface) &&
          (best == nullptr || entry.surface.size() > best->surface.size()))
        best = &entry;
    }
    text::AnalysedWord word;
    // Offsets and lengths count bytes of the code page 932 line, not characters: 会社 is 4 long.
    word.offset = pos;
    if (best != nullptr) {
      word.length = best->surface.size();
      word.partOfSpeech = best->pos;
      word.base = best->base;
      word.reading = best->reading;
      // ない after a verb is its ending; after a noun, an adjective of its own.
      if (best->base == Sjis("ない") && best->pos == PartOfSpeech::Adjective && !words.empty() &&
          IsVerbal(words.back().partOfSpeech))
        word.partOfSpeech = PartOfSpeech::Auxiliary;
    } else {
      // NextChar also puts the byte length of the character into length, which the next line
      // needs, so this call has to come first.
      const int kind = text::CharClass(text::NextChar(line, pos, length));
      // The run ends only where the class changes; the lexicon is not asked again inside it. In
      // わらうねこ nothing fits at わ, so the hiragana run is taken as one unknown word although ねこ has
      // a row of its own.
      std::size_t end = pos + length;
      while (end < line.size() && text::CharClass(text::NextChar(line, end, length)) == kind) end += length;
      word.length = end - pos;
      // Characters of no particular class become symbols, which the の rule below skips at the end
      // of a line; a run of another class is taken for a noun.
      word.partOfSpeech = kind == text::OtherClass ? PartOfSpeech::Symbol : PartOfSpeech::Noun;
      word.known = false;
      // With no row to give a dictionary form, the surface serves as the base. It is copied out,
      // since line is only a view of the caller's text. The reading is not set for such a word.
      word.base = std::string(line.substr(pos, word.length));
    }
    // The length is read before the word is moved into the list. It is at least one character, so
    // the loop comes to an end.
    pos += word.length;
    words.push_back(std::move(word));
  }
  // の that ends a line ends a sentence (何してたの), as the dictionary reads it.
  std::size_t last = words.size();
  while (last > 0 && words[last - 1].partOfSpeech == PartOfSpeech::Symbol) --last;
  // Closing symbols have been stepped over, so in 何してたの？ the six words leave last at 5 and の is
  // words[4]. A の further inside the line stays a plain particle. A line of symbols alone brings
  // last to 0, and the test for that keeps the index from going below the list.
  if (last > 0 && words[last - 1].base == Sjis("の")) words[last - 1].partOfSpeech = PartOfSpeech::FinalParticle;
  // Comes last so that it gets the complete list, with the parts of ない and の already settled.
  text::ReadHomographsByContext(line, words);
}

// The line must be the one the words were made from, since each surface is cut out of it by offset
// and length. The part is shown as the number of its enumerator, so expected texts change if the
// enumeration is reordered. No words give an empty string.
std::string FakeAnalyser::Show(std::string_view line, const text::AnalysedLine& words) {
  std::string shown;
  for (const text::AnalysedWord& word : words) {
    if (!shown.empty()) shown += " ";
    shown += Utf8(word.In(line)) + "/" + std::to_string(static_cast<int>(word.partOfSpeech)) + "/" + Utf8(word.base);
  }
  return shown;
}

}  // namespace pecharin::test
