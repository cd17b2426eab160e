// SPDX-License-Identifier: MIT
// --check lists the first findings of each kind and counts the rest, so that a file of
// many repeated faults gives a short report that still counts every loss.
#include "term/file_check.h"

#include <gtest/gtest.h>

#include "knowledge/knowledge_check.h"
#include "program/file_codec.h"

#include <algorithm>
#include <string>

namespace pecharin::term {
namespace {

TEST(CheckReportTest, RepeatedFindingsAreCountedInOneLine) {
  // Enough kept to be a knowledge file, then a thousand blocks of one duplicate each.
  std::string content = "猫\n　" + std::string(8000, 'a') + "\n犬\n　わん\n";
  for (int i = 0; i < 1000; ++i) content += "犬\n　わん\n";
  const program::FileCodec codec;
  const knowledge::KnowledgeCheck check = knowledge::CheckKnowledge(content, codec);
  const std::string report = FormatCheck("k.dat", check);
  EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 2 * 10 + 6) << report;
  EXPECT_NE(report.find("k.dat:5: カテゴリ「犬」は3行目にもあります"), std::string::npos) << report;
  EXPECT_NE(report.find("k.dat: ほかにも同じ返事が 990 件あります（2004行目まで。読み込まれません）\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("k.dat: ほかにもひとつにまとめられるカテゴリが 990 件あります（2003行目まで）\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("k.dat: 読み込まれないものが 1000 件あります\n"), std::string::npos) << report;
  EXPECT_FALSE(knowledge::KeepsEverything(check));
}

}  // namespace
}  // namespace pecharin::term
