// SPDX-License-Identifier: MIT
#include "fuzz/fuzz_support.h"

#include "knowledge/knowledge_file.h"
#include "knowledge/knowledge_parse.h"
#include "knowledge/store.h"
#include "text/fixed_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>

namespace pecharin::fuzz {

// The abort ends the process without running exit handlers, so after a failed check the scratch
// directory stays on disk.
void Fail(const char* file, int line, std::string_view what) {
  // A string_view need not end in a null byte, so its length goes along as the precision, which
  // printf takes as an int.
  std::fprintf(stderr, "%s:%d: invariant broken: %.*s\n", file, line, static_cast<int>(what.size()),
               what.data());
  std::abort();
}

// The static local runs its initializer on the first call only; later calls return the same path.
const std::string& ScratchDirectory() {
  static const std::string directory = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/pecharin-fuzz-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so the pattern must be a writable
    // string that ends in them.
    if (mkdtemp(pattern.data()) == nullptr) Fail(__FILE__, __LINE__, "no scratch directory");
    // Static so that the captureless exit handler can reach it. It is constructed before the
    // handler is registered, hence destroyed after the handler has run.
    static const std::string made = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return pattern + "/";
  }();
  return directory;
}

void WriteFileBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush pushes buffered bytes out, so a failed open, write or flush shows up here and not
  // unnoticed in the destructor.
  if (!out.flush()) Fail(__FILE__, __LINE__, "cannot write a scratch file");
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Empty lines in the middle are kept, but a final LF adds none: "a\n\nb\n" gives "a", "" and "b".
// Empty input gives no lines.
std::deque<std::string> SplitLines(std::string_view data) {
  std::deque<std::string> lines;
  // LF is never a trail byte, so a byte search finds only line ends.
  for (std::size_t start = 0; start < data.size();) {
    const std::size_t end = data.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(data.substr(start));
      break;
    }
    lines.emplace_back(data.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::uint64_t HashBytes(std::string_view data) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and the hash
  // would differ between platforms.
  for (const char c : data) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

int SkipSync(int) { return 0; }

void FillTableWithStaleText(knowledge::KnowledgeBase& store) {
  for (int row = 1; row <= 20; ++row) {
    for (int column = 1; column < knowledge::MaxColumn; ++column) {
      store.AddResponse("stale" + std::to_string(row), "stale" + std::to_string(column));
    }
  }
}

std::vector<CategorySnapshot> SnapshotTable(const knowledge::KnowledgeBase& store) {
  std::vector<CategorySnapshot> table;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    CategorySnapshot category{store.CategoryName(row), {}};
    for (int column = 1; column <= store.CountResponses(row); ++column) {
      category.responses.push_back(store.Response(row, column));
    }
    table.push_back(std::move(category));
  }
  return table;
}

// Only the NotText refusal counts, so a save that fails for another reason is still reported by
// the callers.
bool IsUnwritable(const knowledge::KnowledgeBase& store) {
  const std::string content = knowledge::FormatKnowledge(store);
  return knowledge::RefusalOf(content, knowledge::FileEncoding::ShiftJis, content.size()) ==
         knowledge::Refusal::NotText;
}

void CheckTable(const knowledge::KnowledgeBase& store) {
  PECHARIN_FUZZ_CHECK(store.CategoryCount() >= 0 && store.CategoryCount() <= knowledge::MaxCategory,
                      "CategoryCount outside 0..500");
  std::unordered_set<std::string_view> names;
  for (std::int16_t row = 1; row <= store.CategoryCount(); ++row) {
    const std::string& name = store.CategoryName(row);
    PECHARIN_FUZZ_CHECK(names.insert(name).second, "two categories of one name");
    PECHARIN_FUZZ_CHECK(store.FindCategory(name) == row, "FindCategory misses a category");
    // A name is a prefix of itself, so its own row is the latest acceptable match; an earlier row
    // may match first.
    PECHARIN_FUZZ_CHECK(store.FindCategoryPrefix(name) <= row, "FindCategoryPrefix passes a category");
    PECHARIN_FUZZ_CHECK(store.Response(row, knowledge::MaxColumn).empty(), "column 30 holds a response");
    const int count = store.CountResponses(row);
    PECHARIN_FUZZ_CHECK(count <= knowledge::MaxColumn - 1, "more than 29 responses");
    // The check above keeps count + 1 within MaxColumn, so this never asks for a column past the
    // last.
    PECHARIN_FUZZ_CHECK(store.Response(row, count + 1).empty(),
                        "the response list is not ended by an empty cell");
    std::unordered_set<std::string_view> responses;
    for (int column = 1; column <= count; ++column) {
      PECHARIN_FUZZ_CHECK(responses.insert(store.Response(row, column)).second,
                          "one response twice in a category");
    }
  }
}

void ScriptUi::AppendLogLine(const std::string& speaker) {
  PECHARIN_FUZZ_CHECK(std::find(speakers.begin(), speakers.end(), speaker) != speakers.end(),
                      "a log line of someone else");
}

int ScriptUi::ChoosePartner(std::size_t count) {
  std::string line;
  if (!lines.empty()) {
    line = lines.front();
    lines.pop_front();
  }
  // Under six digits, stoi cannot overflow. With three entries, "2" gives index 1, "0" and "7"
  // give -1, and "abc", "" or "1000000" fall through to the first entry.
  if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos && line.size() < 6) {
    const int number = std::stoi(line);
    return number >= 1 && static_cast<std::size_t>(number) <= count ? number - 1 : -1;
  }
  return count > 0 ? 0 : -1;
}

bool ScriptUi::AnswerYes() {
  if (lines.empty()) return true;
  // An empty line counts as No, and is tested before its first character is read.
  const bool yes = !lines.front().empty() && lines.front()[0] == 'y';
  lines.pop_front();
  return yes;
}

std::string ScriptUi::NextLine() {
  if (lines.empty()) {
    // A farewell always ends a conversation, so a second one is a hang.
    PECHARIN_FUZZ_CHECK(++farewellsTyped <= 2, "a farewell did not end the conversation");
    return std::string(text::FarewellWord4.sjis);
  }
  std::string line = lines.front();
  lines.pop_front();
  return line;
}

}  // namespace pecharin::fuzz
