// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pecharin::text {

// The parts of speech the conversation tells apart.
enum class PartOfSpeech : std::uint8_t {
  Noun,                // a common or proper noun, or one that takes する (試験, 会社, スマホ)
  AdjectivalNoun,      // the stem of an adjectival noun (好き, 元気, 心配)
  AdverbialNoun,       // a noun that can stand as an adverb (今日, 最近)
  Pronoun,             // (何, それ)
  Number,              // (３, 二)
  NounSuffix,          // (さん, 屋, 時)
  DependentNoun,       // (こと, もの, の)
  Prefix,              // (お, ご)
  Verb,                // an independent verb
  DependentVerb,       // a verb after another (いる of ている, しまう, くる of てくる)
  VerbSuffix,          // (れる, られる, させる)
  Adjective,           // an independent adjective (痛い, ない)
  DependentAdjective,  // (ほしい of てほしい, ない of じゃない)
  Auxiliary,           // (た, たい, ない, ます, だ)
  Particle,            // (が, を, て)
  FinalParticle,       // a particle that ends a sentence (か, ね, よ)
  Adverb,
  Adnominal,           // (この, 大きな)
  Conjunction,         // (でも, また)
  Interjection,        // (おはよう, ねえ)
  Filler,              // (えーと)
  Symbol,              // (？, 、, 　)
  Other,
};

// One word of a line as a dictionary reads it: where it stands in the line (bytes of
// code page 932), its part of speech, its base form and its reading in katakana
// (both code page 932). A word the dictionary does not know has its own spelling as
// its base form and no reading.
struct AnalysedWord {
  std::size_t offset = 0;
  std::size_t length = 0;
  PartOfSpeech partOfSpeech = PartOfSpeech::Other;
  bool known = true;
  std::string base;
  std::string reading;

  std::string_view In(std::string_view line) const { return line.substr(offset, length); }
};

using AnalysedLine = std::vector<AnalysedWord>;

}  // namespace pecharin::text
