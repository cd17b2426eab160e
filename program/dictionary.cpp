// SPDX-License-Identifier: MIT
// The word analyser on MeCab: the line goes to the dictionary in UTF-8, and each word
// comes back at its place in the engine's code page 932 line.

#include "program/dictionary.h"

#include "program/bridge.h"
#include "text/sjis.h"

#include <mecab.h>

#include <array>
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
    // The line in UTF-8, with the place in the line of every UTF-8 byte.
    utf8_.clear();
    placeOf_.clear();
    text::CharReader reader(line);
    for (text::SjisChar c; reader.Next(c);) {
      const std::size_t at = reader.Position() - c.bytes.size();
      AppendSjisToUtf8(c.bytes, utf8_);
      placeOf_.resize(utf8_.size(), at);
    }
    placeOf_.push_back(line.size());

    lattice_->set_sentence(utf8_.data(), utf8_.size());
    if (!tagger_->parse(lattice_)) return;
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

 private:
  MeCab::Tagger* tagger_;
  MeCab::Lattice* lattice_;
  std::string utf8_;
  std::vector<std::size_t> placeOf_;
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
