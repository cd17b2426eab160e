/*
 * Holds conversation and application settings as namespace-wide variables and puts them back to
 * their starting values on request. ResetState assigns every variable defined here, so a new one
 * needs a line there too, or its value survives a reset.
 */
#include "conversation/state.h"

namespace pecharin::conversation {

std::string AppDir;
std::string UserName;
std::string PartnerName;
std::string KnowledgeFilePath;
std::string HelpFilePath = "pecha01.hlp";
bool SaveLearning = false;
bool WaitDone = false;
std::string InputSentence;
std::string ReplySentence;
std::string PreviousInput;
std::int16_t RepeatCount = 0;
bool LearnFlag = false;
std::array<std::string, MemorySlots + 1> StatementMemory;
std::array<std::string, MaxWords + 1> WordList;
std::int16_t WordCount = 0;
std::array<std::string, MaxWords + 1> KeywordList;
std::int16_t KeywordCount = 0;
std::int16_t MainKeyword = 0;

void ResetState() {
  AppDir.clear();
  UserName.clear();
  PartnerName.clear();
  KnowledgeFilePath.clear();
  // The one string that does not start empty; this literal must match the initializer above.
  HelpFilePath = "pecha01.hlp";
  SaveLearning = false;
  WaitDone = false;
  InputSentence.clear();
  ReplySentence.clear();
  PreviousInput.clear();
  RepeatCount = 0;
  LearnFlag = false;
  // A fixed array cannot shrink, so each slot is emptied instead.
  StatementMemory.fill(std::string());
  WordList.fill(std::string());
  WordCount = 0;
  KeywordList.fill(std::string());
  KeywordCount = 0;
  MainKeyword = 0;
}

}  // namespace pecharin::conversation
