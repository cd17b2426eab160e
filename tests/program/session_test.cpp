// SPDX-License-Identifier: MIT
#include "program/session.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::program {
namespace {

using test::Sjis;

class SessionTest : public ::testing::Test {
 protected:
  test::ScriptedUi ui;
};

// What a new conversation forgets (its statements, its repetitions) is the
// conversation object's own; the program's sequence test shows it.
TEST_F(SessionTest, StartSessionClearsTheLogAndAsksAboutSaving) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    ui.AppendLogLine(Sjis("あなた"), Sjis("前の会話"));
    ui.events.clear();
    ui.answers = {yes};

    EXPECT_EQ(StartSession(ui, Sjis("あ　　　")), yes);

    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"clearlog:", "ask:会話学習する/知識ファイルに学習結果を保存",
                                        "caption:あ　　　の発言"}));
    EXPECT_TRUE(ui.log.empty());
  }
}

TEST_F(SessionTest, ConfirmQuitGoesOnOnNo) {
  ui.answers = {true, false};
  EXPECT_FALSE(ConfirmQuit(ui));
  EXPECT_TRUE(ConfirmQuit(ui));
  EXPECT_EQ(ui.events, (std::vector<std::string>{"ask:終了？/ぺちゃりんを終了しますか？",
                                                 "ask:終了？/ぺちゃりんを終了しますか？"}));
}

}  // namespace
}  // namespace pecharin::program
