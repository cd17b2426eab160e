// SPDX-License-Identifier: MIT
// SplitWords and SelectKeywords on arbitrary bytes, as typed and as normalized: at
// most 50 words, which joined give back the start of the sentence (all of it when
// it has fewer than 50), and keywords that are words of the sentence.

#include "fuzz/fuzz_support.h"
#include "text/normalize.h"
#include "text/sjis.h"
#include "text/words.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace pecharin;

void CheckSentence(const std::string& sentence) {
  const text::Words words = text::SplitWords(sentence);
  if (sentence.empty()) {
    PECHARIN_FUZZ_CHECK(words.count == 0, "words in an empty sentence");
  } else {
    PECHARIN_FUZZ_CHECK(words.count >= 1 && words.count <= text::MaxWords, "a word count outside 1..50");
    std::string joined;
    for (std::size_t i = 0; i < words.count; ++i) {
      PECHARIN_FUZZ_CHECK(!words.list[i].empty(), "an empty word");
      joined += words.list[i];
    }
    PECHARIN_FUZZ_CHECK(sentence.compare(0, joined.size(), joined) == 0, "the words are not the sentence");
    PECHARIN_FUZZ_CHECK(text::CharsFrom(sentence, text::CharCount(joined)) == sentence.substr(joined.size()),
                        "a word ends inside a character");
    PECHARIN_FUZZ_CHECK(joined.size() == sentence.size() || words.count == text::MaxWords,
                        "a word was dropped");
  }

  const text::Keywords keywords = text::SelectKeywords(sentence, words);
  const std::size_t most = words.count < 1 ? 1 : words.count;
  PECHARIN_FUZZ_CHECK(!keywords.list.empty() && keywords.list.size() <= most,
                      "a keyword count outside 1..words");
  PECHARIN_FUZZ_CHECK(keywords.main < keywords.list.size(), "the main keyword outside the keywords");
  for (const std::string& keyword : keywords.list) {
    bool found = words.count < 1 && keyword == sentence;
    for (std::size_t i = 0; i < words.count && !found; ++i) found = words.list[i] == keyword;
    PECHARIN_FUZZ_CHECK(found, "a keyword that is no word of the sentence");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckSentence(input);
  // What the pipeline really hands over: the line after normalization.
  CheckSentence(text::NormalizeText(input));
  return 0;
}
