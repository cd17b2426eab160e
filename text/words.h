#pragma once

#include <string_view>

namespace pecharin::text {

// Cuts a sentence into runs of one character class into WordList and WordCount.
// Only the first MaxWords words are kept.
void SplitWords(std::string_view sentence);

// Chooses KeywordList, KeywordCount and MainKeyword from InputSentence and the words
// that SplitWords left.
void SelectKeywords();

}  // namespace pecharin::text
