// SPDX-License-Identifier: MIT
// The size limit of a knowledge file is one rule, said the same way wherever it is
// said, and it is the rule the load and the checker keep.
#include <gtest/gtest.h>

#include "knowledge/knowledge_check.h"
#include "program/message_language.h"
#include "term/arguments.h"
#include "term/file_check.h"
#include "text/fixed_texts.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pecharin::term {
namespace {

// Searches the raw text of documents, help, notices and checker output for one sentence about the
// largest knowledge file. SourceFile reads documents from the source tree, while help, notice and
// checker text come from the linked code, and a single table pairs each text with the wording it
// must hold.
std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(PECHARIN_SOURCE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* Japanese = "Shift-JIS で改行を CR LF として数えて 16 MB";
constexpr const char* English = "16 MB, counted in Shift-JIS with CR LF line ends";

TEST(SizeLimitTest, TheRuleIsSaidTheSameWayEverywhere) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<const char*> says;
  };
  knowledge::KnowledgeCheck refused;
  // One finding of this kind is enough for FormatCheck to print the size message, so no file of 16
  // MB has to be built.
  refused.findings.emplace_back().kind = knowledge::FindingKind::TooLarge;
  const std::vector<Case> cases = {
      {"README", SourceFile("README.md"), {Japanese, English}},
      {"help", SourceFile("data/pecha01.hlp"), {"Shift-JIS で改行を CR LF として数えて <b>16 MB</b>"}},
      {"--help",
       HelpText(program::MessageLanguage::English),
       {"16 MB, counted in Shift-JIS with CR LF line ends\n(a UTF-8 or LF file is counted so too"}},
      {"--help in Japanese", HelpText(program::MessageLanguage::Japanese), {Japanese}},
      {"manual page", SourceFile("docs/man/pecharin-term.6.in"), {English}},
      {"Japanese manual page",
       SourceFile("docs/man/ja/pecharin-term.6.in"),
       {"Shift\\-JIS\\~で改行を CR\\~LF\\~として数えて 16\\~MB"}},
      {"the notice of a load", std::string(text::KnowledgeTooLargeText.readable), {Japanese}},
      {"--check", FormatCheck("k.dat", refused), {Japanese}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A document that cannot be opened reads as an empty string and fails here, so a moved file
    // cannot pass unnoticed.
    for (const char* says : c.says) EXPECT_NE(c.text.find(says), std::string::npos) << says << "\n" << c.text;
    // The second spelling is for manual page sources, which are searched unrendered and write the
    // unbreakable space as \~.
    for (const char* other : {"48 MB", "48\\~MB"}) {
      EXPECT_EQ(c.text.find(other), std::string::npos) << "a second limit that is no rule of its own";
    }
  }
}

}  // namespace
}  // namespace pecharin::term
