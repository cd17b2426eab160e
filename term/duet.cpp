// SPDX-License-Identifier: MIT
#include "term/duet.h"

#include "conversation/log_line.h"
#include "conversation/random.h"
#include "knowledge/knowledge_file.h"
#include "knowledge/marked_lines.h"
#include "knowledge/store.h"
#include "knowledge/write_all.h"
#include "program/bridge.h"
#include "program/control_characters.h"
#include "program/data_folder.h"
#include "program/dictionary.h"
#include "program/duet.h"
#include "program/exit_status.h"
#include "program/file_codec.h"
#include "program/session.h"
#include "term/line_editor.h"
#include "term/terminal_ui.h"

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace pecharin::term {

namespace {

// With a fixed time the clock stands still for the whole duet; without one, each call reads the
// system again, so a long talk sees time pass.
class DuetClock : public conversation::Clock {
 public:
  explicit DuetClock(std::optional<conversation::LocalTime> fixed) : fixed_(fixed) {}
  conversation::LocalTime LocalNow() override { return fixed_ ? *fixed_ : SystemLocalTime(); }

 private:
  std::optional<conversation::LocalTime> fixed_;
};

// The message goes to the descriptor directly, past stdio, so it does not wait in a buffer.
void Complain(const std::string& utf8) {
  knowledge::WriteAll(STDERR_FILENO, program::Shown("pecharin-term: " + utf8 + "\n"));
}

// The partner's knowledge as a conversation starts with it; a refused file is named.
void Load(knowledge::KnowledgeFile& file, knowledge::KnowledgeBase& store, const std::string& path) {
  // A refusal is only reported. RunDuet goes on with the store as the load left it.
  if (const text::FixedText* refused = program::LoadKnowledge(file, store, path)) {
    Complain(std::string(text::KnowledgeRefusedTitle.readable) + "：" + std::string(refused->readable));
  }
}

}  // namespace

int RunDuet(const Options& options) {
  const program::DataFolders folders = options.directory.empty()
                                           ? program::InstalledDataFolders(ExecutableDirectory())
                                           : program::DataFolders{options.directory, options.directory};
  // With the slash in place, file names can simply be appended: "data" becomes "data/". An empty
  // folder stays empty, since a slash alone would mean the root directory.
  const std::string appDir =
      folders.user.empty() || folders.user.back() == '/' ? folders.user : folders.user + "/";
  // Both knowledge files below are given the address of this codec, so it has to be declared
  // before them and outlive them.
  program::FileCodec codec;
  const program::PartnerListRead read = program::ReadPartners(appDir, &codec);
  if (read.notice != nullptr) {
    Complain(std::string(read.notice->readable));
    return program::UnusableFilesStatus;
  }
  // The caller must have made sure that duet is set. ParseArguments lets only numbers from 1
  // through, so the upper end is all that is left to test, and partner 1 is entry 0.
  const auto [first, second] = *options.duet;
  const int count = static_cast<int>(read.partners.size());
  if (first > count || second > count) {
    Complain("--duet: the partner list has partners 1 to " + std::to_string(count));
    return program::UnusableArgumentsStatus;
  }
  const program::PartnerEntry& a = read.partners[static_cast<std::size_t>(first - 1)];
  const program::PartnerEntry& b = read.partners[static_cast<std::size_t>(second - 1)];
  // Loaded and learnt into, never saved.
  knowledge::KnowledgeFile fileA(knowledge::FileOps(), &codec);
  // Each side has its own file object and store, even for "--duet 2 2", where the same file is
  // loaded twice and the two sides share no store.
  knowledge::KnowledgeFile fileB(knowledge::FileOps(), &codec);
  knowledge::KnowledgeBase storeA;
  knowledge::KnowledgeBase storeB;
  Load(fileA, storeA, appDir + a.file);
  Load(fileB, storeB, appDir + b.file);

  // A partner whose file asks for the dictionary reads words in a duet as with a
  // user; without a dictionary to open it is said once, and both read as before.
  program::Dictionary dictionary;
  const auto analyserFor = [&](const knowledge::KnowledgeBase& store) -> std::unique_ptr<conversation::WordAnalyser> {
    // A store that does not ask for the dictionary returns before Open is called, so a duet
    // without such a partner never tries to open it.
    if (!knowledge::ReadsWithDictionary(store)) return nullptr;
    if (dictionary.Open()) return dictionary.NewAnalyser();
    return nullptr;
  };
  const std::unique_ptr<conversation::WordAnalyser> wordsA = analyserFor(storeA);
  const std::unique_ptr<conversation::WordAnalyser> wordsB = analyserFor(storeB);
  if ((knowledge::ReadsWithDictionary(storeA) || knowledge::ReadsWithDictionary(storeB)) && !dictionary.Open()) {
    Complain(std::string(text::DictionaryMissingText.readable));
  }

  conversation::Generator random(options.seed.value_or(ClockSeed()));
  DuetClock clock(options.clock);
  program::Duet duet(a, storeA, b, storeB, random, clock, options.turns.value_or(DefaultDuetTurns));
  // The duet gets plain pointers, while wordsA and wordsB keep the ownership. They and the
  // dictionary are declared before the duet and so are destroyed after it.
  duet.UseWordAnalysers(wordsA.get(), wordsB.get());
  std::string shown;
  while (const std::optional<program::Duet::Line> line = duet.Next()) {
    // The conversion appends to the string, so the line before has to be cleared first.
    shown.clear();
    program::AppendSjisToUtf8(conversation::MakeLogLine(line->speaker, line->text), shown);
    shown.push_back('\n');
    program::MarkControlCharacters(shown);
    if (std::fwrite(shown.data(), 1, shown.size(), stdout) != shown.size()) break;
  }
  // Output may still sit in the buffer, and a full disk may show only at the flush. A write that
  // failed in the loop is remembered by the stream and found by ferror.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? program::NormalEndStatus
                                                          : program::LostOutputStatus;
}

}  // namespace pecharin::term
