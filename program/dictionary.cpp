// SPDX-License-Identifier: MIT
// The word analyser on MeCab: the line goes to the dictionary in UTF-8, and each word
// comes back at its place in the engine's code page 932 line.

#include "program/dictionary.h"

#include "program/bridge.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"
#include "text/word_reading.h"

#include <mecab.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::program {

namespace {

using text::PartOfSpeech;

// The fields of a word's features that are read: the part of speech, its first
// sub-class, the base form and the reading. A word the dictionary does not know
// has fewer fields.
struct Features {
  std::array<std::string_view, 8> fields{};
  std::size_t count = 0;
};

Features Split(std::string_view feature) {
  Features split;
  std::size_t from = 0;
  while (split.count < split.fields.size()) {
    const std::size_t comma = feature.find(',', from);
    split.fields[split.count++] = feature.substr(from, comma == std::string_view::npos ? comma : comma - from);
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return split;
}

PartOfSpeech PartOf(std::string_view pos, std::string_view sub) {
  if (pos == "名詞") {
    if (sub == "形容動詞語幹") return PartOfSpeech::AdjectivalNoun;
    if (sub == "副詞可能") return PartOfSpeech::AdverbialNoun;
    if (sub == "代名詞") return PartOfSpeech::Pronoun;
    if (sub == "数") return PartOfSpeech::Number;
    if (sub == "接尾") return PartOfSpeech::NounSuffix;
    if (sub == "非自立") return PartOfSpeech::DependentNoun;
    return PartOfSpeech::Noun;
  }
  if (pos == "動詞") {
    if (sub == "非自立") return PartOfSpeech::DependentVerb;
    if (sub == "接尾") return PartOfSpeech::VerbSuffix;
    return PartOfSpeech::Verb;
  }
  if (pos == "形容詞") return sub == "自立" ? PartOfSpeech::Adjective : PartOfSpeech::DependentAdjective;
  if (pos == "助動詞") return PartOfSpeech::Auxiliary;
  if (pos == "助詞") {
    return sub.find("終助詞") != std::string_view::npos ? PartOfSpeech::FinalParticle : PartOfSpeech::Particle;
  }
  if (pos == "副詞") return PartOfSpeech::Adverb;
  if (pos == "連体詞") return PartOfSpeech::Adnominal;
  if (pos == "接続詞") return PartOfSpeech::Conjunction;
  if (pos == "感動詞") return PartOfSpeech::Interjection;
  if (pos == "フィラー") return PartOfSpeech::Filler;
  if (pos == "記号") return PartOfSpeech::Symbol;
  if (pos == "接頭詞") return PartOfSpeech::Prefix;
  return PartOfSpeech::Other;
}

class MecabAnalyser : public conversation::WordAnalyser {
 public:
  explicit MecabAnalyser(MeCab::Model& model) : tagger_(model.createTagger()), lattice_(model.createLattice()) {}
  ~MecabAnalyser() override {
    delete lattice_;
    delete tagger_;
  }
  MecabAnalyser(const MecabAnalyser&) = delete;
  MecabAnalyser& operator=(const MecabAnalyser&) = delete;

  void Analyse(std::string_view line, text::AnalysedLine& words) override {
    words.clear();
    if (tagger_ == nullptr || lattice_ == nullptr) return;
    // The line in UTF-8, with the place in the line of every UTF-8 byte, and where
    // each character of a kana line begins in UTF-8.
    utf8_.clear();
    placeOf_.clear();
    smallKana_.clear();
    text::CharReader reader(line);
    for (text::SjisChar c; reader.Next(c);) {
      const std::size_t at = reader.Position() - c.bytes.size();
      if (IsSmallKana(c.code) && !utf8_.empty()) smallKana_.push_back(utf8_.size());
      AppendSjisToUtf8(c.bytes, utf8_);
      placeOf_.resize(utf8_.size(), at);
    }
    placeOf_.push_back(line.size());

    cuts_.clear();
    if (!Parse(line, words)) return;
    CutUnknownKana(line, words);
    MendStrayKana(line, words);
    ReadItaiByWhatComesBefore(line, words);
    text::ReadHomographsByContext(line, words);
  }

 private:
  // ぁぃぅぇぉゃゅょゎ and their katakana, which no word begins with; っ begins って.
  static bool IsSmallKana(unsigned code) {
    static constexpr unsigned Small[] = {0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82E1, 0x82E3, 0x82E5, 0x82EC,
                                         0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x838E};
    return std::find(std::begin(Small), std::end(Small), code) != std::end(Small);
  }

  // The characters of the line in words the dictionary does not know, all hiragana.
  static std::size_t UnknownKana(std::string_view line, const text::AnalysedLine& words) {
    std::size_t chars = 0;
    for (const text::AnalysedWord& word : words) {
      if (!word.known && text::IsAllHiragana(word.In(line))) chars += word.length / 2;
    }
    return chars;
  }

  // A long hiragana run the dictionary does not know (ぱぱかえってこない) is cut once
  // where the dictionary then knows most of it, so that its words still come out.
  void CutUnknownKana(std::string_view line, text::AnalysedLine& words) {
    constexpr std::size_t ShortestRun = 4;
    constexpr std::size_t MostTries = 24;
    const std::size_t before = UnknownKana(line, words);
    if (before < ShortestRun) return;
    const auto run = std::find_if(words.begin(), words.end(), [&](const text::AnalysedWord& word) {
      return !word.known && word.length / 2 >= ShortestRun && text::IsAllHiragana(word.In(line));
    });
    if (run == words.end()) return;
    // The UTF-8 place of each character of the run: three bytes a kana.
    std::size_t from = 0;
    while (from < placeOf_.size() && placeOf_[from] < run->offset) ++from;
    const std::size_t chars = run->length / 2;
    std::size_t bestCut = 0;
    std::size_t best = before;
    for (std::size_t k = 1; k < chars && k <= MostTries; ++k) {
      cuts_.assign(1, from + 3 * k);
      Parse(line, scratch_);
      const std::size_t unknown = UnknownKana(line, scratch_);
      if (unknown < best) {
        best = unknown;
        bestCut = k;
      }
    }
    cuts_.clear();
    if (bestCut != 0) {
      cuts_.assign(1, from + 3 * bestCut);
      Parse(line, words);
      cuts_.clear();
    }
  }

  // A one-kana noun, filler or unknown word inside a kana run, which the dictionary
  // falls back on where the line meant a longer word (すきない・ろ, え・ん・そく); not
  // the ん of 行く・ん・だ.
  static bool IsStray(std::string_view line, const text::AnalysedLine& words, std::size_t i) {
    const text::AnalysedWord& word = words[i];
    const std::string_view surface = word.In(line);
    if (text::CharCount(surface) != 1 || !text::IsAllHiragana(surface)) return false;
    const bool kanaBefore = i > 0 && text::IsAllHiragana(words[i - 1].In(line));
    const bool kanaAfter = i + 1 < words.size() && text::IsAllHiragana(words[i + 1].In(line));
    if (!kanaBefore && !kanaAfter) return false;
    switch (word.partOfSpeech) {
      case PartOfSpeech::Noun:
      case PartOfSpeech::Filler:
      case PartOfSpeech::Other:
        return true;
      case PartOfSpeech::DependentNoun:  // ん after a stray (え・ん・そく), not the の of どんな・の
        return i > 0 && IsStray(line, words, i - 1);
      default:
        return !word.known;
    }
  }

  static std::size_t Strays(std::string_view line, const text::AnalysedLine& words) {
    std::size_t strays = 0;
    for (std::size_t i = 0; i < words.size(); ++i) strays += IsStray(line, words, i) ? 1 : 0;
    return strays;
  }

  // Stray kana are mended first by reading the kana nouns around one as one word
  // (え・ん・そく → えんそく, which the search then finds by its reading), then by the
  // next readings of the line (the one with the fewest: すき・な・いろ).
  void MendStrayKana(std::string_view line, text::AnalysedLine& words) {
    if (Strays(line, words) == 0) return;
    JoinAroundAStray(line, words);
    if (Strays(line, words) != 0) TakeLeastStrayReading(line, words);
  }

  // Reads the kana nouns, fillers and unknown words around the first stray kana as one
  // word, when that leaves fewer strays.
  void JoinAroundAStray(std::string_view line, text::AnalysedLine& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (!IsStray(line, words, i)) continue;
      const auto joins = [&](std::size_t j) {
        const PartOfSpeech pos = words[j].partOfSpeech;
        return text::IsAllHiragana(words[j].In(line)) &&
               (pos == PartOfSpeech::Noun || pos == PartOfSpeech::DependentNoun || pos == PartOfSpeech::Filler ||
                pos == PartOfSpeech::Other || !words[j].known);
      };
      std::size_t first = i;
      std::size_t last = i;
      while (first > 0 && joins(first - 1)) --first;
      while (last + 1 < words.size() && joins(last + 1)) ++last;
      const std::size_t from = words[first].offset;
      const std::size_t to = words[last].offset + words[last].length;
      constexpr std::size_t ShortestJoined = 3;
      if (first == last || text::CharCount(line.substr(from, to - from)) < ShortestJoined) continue;
      insides_.clear();
      for (std::size_t u = 1; u + 1 < placeOf_.size(); ++u) {
        if (placeOf_[u] > from && placeOf_[u] < to && placeOf_[u] != placeOf_[u - 1]) insides_.push_back(u);
      }
      Parse(line, scratch_);
      insides_.clear();
      // An unknown run may go on past the kana joined (えんそくたのしみ); then the join is no word.
      const bool oneWord = std::any_of(scratch_.begin(), scratch_.end(), [&](const text::AnalysedWord& w) {
        return w.offset == from && w.offset + w.length == to;
      });
      if (oneWord && Strays(line, scratch_) < Strays(line, words)) words.swap(scratch_);
      return;
    }
  }

  // Replaces words with the reading among the next few that has the fewest stray kana,
  // when it has fewer than they do.
  void TakeLeastStrayReading(std::string_view line, text::AnalysedLine& words) {
    constexpr int MostReadings = 6;
    std::size_t fewest = Strays(line, words);
    lattice_->set_sentence(utf8_.data(), utf8_.size());
    lattice_->set_request_type(MECAB_NBEST);
    for (const std::size_t at : smallKana_) lattice_->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    if (tagger_->parse(lattice_)) {
      for (int reading = 1; reading < MostReadings && fewest > 0 && lattice_->next(); ++reading) {
        ReadNodes(line, scratch_);
        const std::size_t strays = Strays(line, scratch_);
        if (strays < fewest) {
          fewest = strays;
          words.swap(scratch_);
        }
      }
    }
    lattice_->set_request_type(MECAB_ONE_BEST);
  }

  // Parses the UTF-8 line into words. A word never begins at a small kana: without
  // that, a kana line splits as き・ょうはがっこうで… and the rest is one unknown run.
  // No word runs across a place of cuts_, and none ends at a place of insides_.
  bool Parse(std::string_view line, text::AnalysedLine& words) {
    words.clear();
    lattice_->set_sentence(utf8_.data(), utf8_.size());
    for (const std::size_t at : smallKana_) lattice_->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    for (const std::size_t at : cuts_) lattice_->set_boundary_constraint(at, MECAB_TOKEN_BOUNDARY);
    for (const std::size_t at : insides_) lattice_->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    if (!tagger_->parse(lattice_)) return false;
    ReadNodes(line, words);
    return true;
  }

  // The words of the lattice's current parse.
  void ReadNodes(std::string_view line, text::AnalysedLine& words) {
    words.clear();
    for (const MeCab::Node* node = lattice_->bos_node(); node != nullptr; node = node->next) {
      if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE || node->length == 0) continue;
      const auto from = static_cast<std::size_t>(node->surface - utf8_.data());
      const std::size_t to = from + node->length;
      if (to >= placeOf_.size()) break;
      text::AnalysedWord word;
      word.offset = placeOf_[from];
      word.length = placeOf_[to] - word.offset;
      const Features features = Split(node->feature != nullptr ? node->feature : "");
      word.partOfSpeech = PartOf(features.fields[0], features.fields[1]);
      word.known = node->stat != MECAB_UNK_NODE && features.count > 7;
      const std::string_view base = word.known ? features.fields[6] : std::string_view("*");
      if (base != "*") {
        AppendUtf8ToSjis(base, word.base);
      } else {
        word.base.assign(line.substr(word.offset, word.length));
      }
      if (word.known && features.fields[7] != "*") AppendUtf8ToSjis(features.fields[7], word.reading);
      words.push_back(std::move(word));
    }
  }

  // いたい in kana is 痛い or the wish ending, and the dictionary often takes the other:
  // いぬかいたい (飼い・たい) as 痛い after か, あたまがいたい as い・たい (to stay) after
  // が. After が, は, も, て, a mark or at the start it is 痛い; after another kana
  // word, the wish. When the best reading has the other, the next readings are looked
  // at for the one wanted.
  void ReadItaiByWhatComesBefore(std::string_view line, text::AnalysedLine& words) {
    const std::string_view itai = text::ItaiInKana.sjis;
    const std::string_view i = itai.substr(0, 2);
    for (std::size_t at = 0; at < words.size(); ++at) {
      const text::AnalysedWord& word = words[at];
      const bool pain = word.partOfSpeech == PartOfSpeech::Adjective && word.In(line) == itai;
      const bool wish = word.partOfSpeech == PartOfSpeech::Verb && word.In(line) == i && at + 1 < words.size() &&
                        words[at + 1].partOfSpeech == PartOfSpeech::Auxiliary &&
                        line.substr(word.offset, itai.size()) == itai;
      // あたまいたい read as あ・たまい・たい: いたい after a kana word that ends in い.
      const std::string_view surface = word.In(line);
      const bool stem = word.partOfSpeech == PartOfSpeech::Verb && surface.size() > i.size() &&
                        text::IsAllHiragana(surface) && surface.substr(surface.size() - i.size()) == i &&
                        at + 1 < words.size() && words[at + 1].partOfSpeech == PartOfSpeech::Auxiliary &&
                        line.substr(word.offset + surface.size() - i.size(), itai.size()) == itai;
      if (stem) {
        // Taken only where いたい is the pain there (after a noun: あ・たま・いたい), not after
        // か (いぬ・か・いたい).
        const std::size_t painAt = word.offset + surface.size() - i.size();
        TakeNextReading(line, words, [&](const text::AnalysedLine& next) {
          for (std::size_t j = 1; j < next.size(); ++j) {
            if (next[j].offset == painAt && next[j].partOfSpeech == PartOfSpeech::Adjective &&
                next[j].In(line) == itai)
              return PainComesAfter(line, next, j);
          }
          return false;
        });
        return;
      }
      if (!pain && !wish) continue;
      if (PainComesAfter(line, words, at) == pain) return;
      const std::size_t offset = word.offset;
      TakeNextReading(line, words, [&](const text::AnalysedLine& next) {
        return std::any_of(next.begin(), next.end(), [&](const text::AnalysedWord& w) {
          if (pain) return w.offset == offset + 2 && w.partOfSpeech == PartOfSpeech::Auxiliary;
          return w.offset == offset && w.partOfSpeech == PartOfSpeech::Adjective && w.In(line) == itai;
        });
      });
      return;
    }
  }

  static bool PainComesAfter(std::string_view line, const text::AnalysedLine& words, std::size_t at) {
    if (at == 0 || words[at - 1].partOfSpeech == PartOfSpeech::Symbol) return true;
    const std::string_view before = words[at - 1].In(line);
    if (!text::IsAllHiragana(before)) return true;
    // おなか・いたい: a noun with no particle, as one says of what hurts.
    const PartOfSpeech pos = words[at - 1].partOfSpeech;
    if (pos == PartOfSpeech::Noun || pos == PartOfSpeech::AdjectivalNoun || pos == PartOfSpeech::AdverbialNoun)
      return true;
    bool subject = false;
    text::EachListedWord(text::PainSubjects.sjis, [&](std::string_view word) { subject = subject || word == before; });
    return subject;
  }

  // Replaces words with the first of the next few readings of the line that wanted
  // accepts; leaves them when none does.
  template <typename Wanted>
  void TakeNextReading(std::string_view line, text::AnalysedLine& words, Wanted wanted) {
    constexpr int MostReadings = 5;
    lattice_->set_sentence(utf8_.data(), utf8_.size());
    lattice_->set_request_type(MECAB_NBEST);
    for (const std::size_t at : smallKana_) lattice_->set_boundary_constraint(at, MECAB_INSIDE_TOKEN);
    if (tagger_->parse(lattice_)) {
      for (int reading = 1; reading < MostReadings && lattice_->next(); ++reading) {
        ReadNodes(line, scratch_);
        if (wanted(scratch_)) {
          words.swap(scratch_);
          break;
        }
      }
    }
    lattice_->set_request_type(MECAB_ONE_BEST);
  }

  MeCab::Tagger* tagger_;
  MeCab::Lattice* lattice_;
  std::string utf8_;
  std::vector<std::size_t> placeOf_;
  std::vector<std::size_t> smallKana_;  // UTF-8 places of the small kana after the first character
  std::vector<std::size_t> cuts_;       // UTF-8 places where a word must end
  std::vector<std::size_t> insides_;    // UTF-8 places inside a word
  text::AnalysedLine scratch_;
};

bool IsUtf8(const char* charset) {
  const std::string_view name = charset != nullptr ? charset : "";
  return name == "utf-8" || name == "utf8" || name == "UTF-8" || name == "UTF8";
}

}  // namespace

Dictionary::Dictionary() = default;

Dictionary::~Dictionary() { delete model_; }

bool Dictionary::Open() {
  if (tried_) return model_ != nullptr;
  tried_ = true;
  model_ = MeCab::createModel("");
  if (model_ == nullptr) return false;
  // A dictionary in another encoding would read every line as noise.
  const MeCab::DictionaryInfo* info = model_->dictionary_info();
  if (info == nullptr || !IsUtf8(info->charset)) {
    delete model_;
    model_ = nullptr;
  }
  return model_ != nullptr;
}

std::unique_ptr<conversation::WordAnalyser> Dictionary::NewAnalyser() const {
  if (model_ == nullptr) return nullptr;
  return std::make_unique<MecabAnalyser>(*model_);
}

}  // namespace pecharin::program
