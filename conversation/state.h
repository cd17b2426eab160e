#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pecharin::conversation {

inline constexpr int MemorySlots = 15;
inline constexpr int MemoryLengthCap = 100;
inline constexpr int MaxWords = 50;

// State shared by the engine for the whole run. Text is code page 932.
extern std::string AppDir;             // ends with "/"; every file is looked up there
extern std::string UserName;           // four characters
extern std::string PartnerName;        // four characters
extern std::string KnowledgeFilePath;  // the current partner's knowledge file
extern std::string HelpFilePath;       // "pecha01.hlp", then AppDir + "pecha01.hlp"
extern bool SaveLearning;
extern bool WaitDone;
extern std::string InputSentence;
extern std::string ReplySentence;
extern std::string PreviousInput;
extern std::int16_t RepeatCount;
extern bool LearnFlag;

// Slots 1..MemorySlots; "" marks a free slot. Slot 0 is never used.
extern std::array<std::string, MemorySlots + 1> StatementMemory;

// Positions 1..MaxWords; position 0 is never used.
extern std::array<std::string, MaxWords + 1> WordList;
extern std::int16_t WordCount;
extern std::array<std::string, MaxWords + 1> KeywordList;
extern std::int16_t KeywordCount;
extern std::int16_t MainKeyword;

// Puts every variable back to its value at program start (for tests).
void ResetState();

}  // namespace pecharin::conversation
