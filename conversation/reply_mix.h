// SPDX-License-Identifier: MIT
#pragma once

namespace pecharin::conversation {

// How the draws of RandomPick are shared among the kinds of a composed reply. Each
// kind takes the draws from the one after the last of the kind before it up to its
// own last; the counts and the edges are what every reply of a seed depends on.

// A line that no category answers: one draw of OrdinaryReplyKinds.
inline constexpr int OrdinaryReplyKinds = 35;
inline constexpr int LastRecallDraw = 3;          // 1-3: a statement of the user's recalled
inline constexpr int LastWordQuestionDraw = 7;    // 4-7: a question about the main keyword
inline constexpr int LastStoreQuestionDraw = 11;  // 8-11: a question about a word of the store
inline constexpr int DateRemarkDraw = 12;         // 12: a remark on the date; the rest a parry

// An empty line: one draw of EmptyReplyKinds.
inline constexpr int EmptyReplyKinds = 20;
inline constexpr int LastEmptyRecallDraw = 4;          // 1-4: a statement recalled
inline constexpr int LastEmptyDateDraw = 8;            // 5-8: the hour, year, month or day
inline constexpr int LastEmptyStoreQuestionDraw = 12;  // 9-12: a word of the store; the rest the tag's

// A repetition: one draw of RepetitionReplyKinds.
inline constexpr int RepetitionReplyKinds = 4;
inline constexpr int LastRepetitionTagDraw = 3;  // 1-3: the tag's response; the rest an echo

}  // namespace pecharin::conversation
