// SPDX-License-Identifier: MIT
#include "tests/support/scripted_ui.h"

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"

#include "conversation/learnt_lines.h"
#include "conversation/log_line.h"
#include "conversation/reply_pipeline.h"
#include "text/fixed_texts.h"

#include <cstdlib>
#include <utility>

namespace pecharin::test {

// Plays the user's side of a conversation from a script and records what is shown. Run opens the
// conversation, then passes each line from NextLine to Respond until a turn reports its end. Type
// fills the input box and sets lineEntered, which NextLine waits for, so a replacement for
// onInputExhausted must call Type sooner or later. ScriptedPicks likewise replaces random draws
// with queued fractions.
ScriptedUi::ScriptedUi() {
  onInputExhausted = [this] { Type(TypedLine{Sjis("さようなら")}); };
}

void ScriptedUi::Record(const std::string& kind, const std::string& sjisText) {
  events.push_back(kind + ":" + Utf8(sjisText));
}

void ScriptedUi::ShowReply(const std::string& text) {
  replies.push_back(text);
  Record("reply", text);
}

void ScriptedUi::AppendLogLine(const std::string& speaker, const std::string& text) {
  log.push_back(conversation::MakeLogLine(speaker, text));
  Record("log", log.back());
}

void ScriptedUi::Type(const TypedLine& line) {
  // The caret is a byte offset into the text: "abc" with caret 1 becomes "a\r\nbc". One beyond the
  // text's end makes insert throw.
  const std::size_t caret = line.caret == std::string::npos ? line.text.size() : line.caret;
  inputBox = line.text;
  inputBox.insert(caret, line.lineBreak);
  lineEntered = true;
}

std::string ScriptedUi::NextLine() {
  // A conversation that never ends is a test fault; stop it loudly instead of hanging.
  for (lineEntered = false; !lineEntered;) {
    // The count runs over all calls on this object, and a handler that enters nothing uses it up
    // too.
    if (++lineWaits > 10'000'000) {
      ADD_FAILURE() << "the conversation goes on without end";
      std::abort();
    }
    if (lines.empty()) {
      inputExhausted = true;
      onInputExhausted();
    } else {
      // Copied, because pop_front destroys the element that front refers to.
      const TypedLine line = lines.front();
      lines.pop_front();
      Type(line);
    }
  }
  // Taking the line empties the box for the next one.
  std::string line = std::exchange(inputBox, std::string());
  conversation::RemoveEnterBreak(line);
  return line;
}

void ScriptedUi::Open(conversation::Conversation& conversation) {
  const std::string greeting = conversation.Open();
  AppendLogLine(conversation.Names().partner, greeting);
  ShowReply(greeting);
}

bool ScriptedUi::Respond(conversation::Conversation& conversation, std::string_view line) {
  const conversation::Conversation::Turn turn = conversation.Respond(line);
  AppendLogLine(conversation.Names().user, turn.line);
  AppendLogLine(conversation.Names().partner, turn.reply);
  // The reply that ends a conversation is therefore found in log but not in replies.
  if (!turn.ended) ShowReply(turn.reply);
  return turn.ended;
}

void ScriptedUi::Run(conversation::Conversation& conversation) {
  Open(conversation);
  for (bool ended = false; !ended;) {
    std::string line = NextLine();
    // The cut changes line in place, so Respond gets the shortened text.
    if (conversation::CutToLineLimit(line)) {
      notices.push_back(std::string(text::LineCutText.sjis));
      Record("notice", std::string(text::LineCutTitle.sjis) + "/" + std::string(text::LineCutText.sjis));
    }
    ended = Respond(conversation, line);
  }
}

conversation::LocalTime ScriptedUi::LocalNow() { return now; }

ScriptedPicks::ScriptedPicks(double otherwise) : otherwise(otherwise) {}

double ScriptedPicks::NextFraction() {
  ++draws;
  // An empty queue is no error, and the draw has already been counted.
  if (queued.empty()) return otherwise;
  const double fraction = queued.front();
  queued.pop_front();
  return fraction;
}

// The middle of the k-th of n equal parts of [0, 1).
void ScriptedPicks::Queue(int k, int n) { queued.push_back((k - 0.5) / n); }

// Stored unchecked, so keeping it within [0, 1) is up to the caller.
void ScriptedPicks::QueueFraction(double fraction) { queued.push_back(fraction); }

}  // namespace pecharin::test
