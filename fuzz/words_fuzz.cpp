// SplitWords and SelectKeywords on arbitrary bytes, as typed and as normalized: at
// most 50 words, which joined give back the start of the sentence (all of it when
// it has fewer than 50), and keywords that are words of the sentence.

#include "conversation/state.h"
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
using conversation::KeywordCount;
using conversation::KeywordList;
using conversation::MainKeyword;
using conversation::MaxWords;
using conversation::WordCount;
using conversation::WordList;

void CheckSentence(const std::string& sentence) {
  conversation::InputSentence = sentence;
  text::SplitWords(sentence);
  if (sentence.empty()) {
    PECHARIN_FUZZ_CHECK(WordCount == -1, "an empty sentence without WordCount -1");
  } else {
    PECHARIN_FUZZ_CHECK(WordCount >= 1 && WordCount <= MaxWords, "WordCount outside 1..50");
    std::string joined;
    for (int i = 1; i <= WordCount; ++i) {
      PECHARIN_FUZZ_CHECK(!WordList[i].empty(), "an empty word");
      joined += WordList[i];
    }
    PECHARIN_FUZZ_CHECK(sentence.compare(0, joined.size(), joined) == 0, "the words are not the sentence");
    PECHARIN_FUZZ_CHECK(text::CharsFrom(sentence, text::CharCount(joined)) == sentence.substr(joined.size()),
                        "a word ends inside a character");
    PECHARIN_FUZZ_CHECK(joined.size() == sentence.size() || WordCount == MaxWords, "a word was dropped");
  }

  text::SelectKeywords();
  const int words = WordCount < 1 ? 1 : WordCount;
  PECHARIN_FUZZ_CHECK(KeywordCount >= 1 && KeywordCount <= words, "KeywordCount outside 1..WordCount");
  PECHARIN_FUZZ_CHECK(MainKeyword >= 1 && MainKeyword <= KeywordCount, "MainKeyword outside the keywords");
  for (int k = 1; k <= KeywordCount; ++k) {
    bool found = WordCount < 1 && KeywordList[k] == sentence;
    for (int i = 1; i <= WordCount && !found; ++i) found = WordList[i] == KeywordList[k];
    PECHARIN_FUZZ_CHECK(found, "a keyword that is no word of the sentence");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  conversation::ResetState();
  CheckSentence(input);
  // What the pipeline really hands over: the line after normalization.
  CheckSentence(text::NormalizeText(input));
  return 0;
}
