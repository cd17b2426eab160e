#pragma once

#include <string>
#include <string_view>

namespace pecharin::conversation {

// One whole conversation, from the greeting to the closing reply.
void RunConversation();

// Decides the turn for InputSentence and sets ReplySentence; true when the
// conversation has ended.
bool MakeReply();

// Waits for Enter and returns the input box's text without the line break it added.
std::string WaitForInput();

bool IsFarewell(std::string_view sentence);
bool IsRepetition();
std::string RepetitionReply(std::string_view sentence);

// The entered line with half-width spaces removed at both ends.
std::string TrimEnteredLine(std::string_view line);

}  // namespace pecharin::conversation
