#pragma once

#include <string>
#include <string_view>

namespace pecharin::conversation {

// The reply of an ordinary line; sets ReplySentence and LearnFlag.
void ComposeReply();

// The reply to an empty line; sets LearnFlag.
std::string EmptyInputReply();

// Keeps a sentence of eight or more characters in the statement memory.
void RememberStatement(std::string_view sentence);

// A remembered statement, which is forgotten; a fixed sentence when none is left.
std::string RecallStatement();

}  // namespace pecharin::conversation
