// SPDX-License-Identifier: MIT
#pragma once

#include "conversation/category_search.h"
#include "conversation/word_analyser.h"
#include "knowledge/store.h"
#include "text/analysed_word.h"
#include "text/word_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pecharin::conversation {

// A category that a line reaches, where, and how much that tells.
struct Candidate {
  std::int16_t row = 0;
  std::size_t offset = 0;  // the bytes of the line it covers
  std::size_t length = 0;
  std::size_t chars = 0;
  bool first = false;  // at a word of ＠優先
  bool whole = true;   // whole words, not a fragment inside one
  text::WordWeight weight = text::WordWeight::Topic;
};

// The choice among candidates: a word of ＠優先 first, a whole word before a fragment,
// news or feeling before the topic before light words, the longest, the earliest, the
// first row. True when a comes before b.
bool ComesBefore(const Candidate& a, const Candidate& b);

// The category names of a store (with their other names) as the dictionary reads
// them, and the word lists of the partner, kept up to date as rows come.
class WordSearch {
 public:
  // Brings the index up to the store: the rows added since, or all of them after the
  // store was emptied.
  void Update(const knowledge::KnowledgeBase& store, WordAnalyser& analyser);

  const text::WordLists& Lists() const { return lists_; }

  // The categories the line reaches, best first, each row once.
  std::vector<Candidate> Candidates(std::string_view line, const text::AnalysedLine& words,
                                    const knowledge::KnowledgeBase& store, const SearchWays& ways) const;

 private:
  struct Name {
    std::string text;
    std::int16_t row = 0;
    bool negated = false;  // its base key stands for a negated word (寝れなかった)
    std::string reading;   // the reading of a name of one word
    bool adjective = false;  // that word is an adjective
    // What the name tells as the dictionary reads it; a name of no content word takes
    // the weight of the words it covers in the line.
    bool weighed = false;
    text::WordWeight weight = text::WordWeight::Topic;
  };

  void AddName(std::string_view text, std::int16_t row, WordAnalyser& analyser);
  void AddRow(const knowledge::KnowledgeBase& store, std::int16_t row, WordAnalyser& analyser);
  void AddNewsWords(const knowledge::KnowledgeBase& store);

  std::vector<Name> names_;
  // The names by their first character, by base key and by reading in katakana.
  std::unordered_map<unsigned, std::vector<std::uint32_t>> byFirstChar_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> byBaseKey_;
  std::unordered_map<std::string, std::vector<std::uint32_t>> byReading_;
  text::WordLists lists_;
  text::AnalysedLine scratch_;
  std::int16_t indexedRows_ = 0;
  std::uint32_t generation_ = 0;
  bool built_ = false;
};

}  // namespace pecharin::conversation
