/*
 * Checks how a session starts and how the question about quitting is answered. The conversation
 * state is global, so the fixture resets it before each test, while the scripted ui supplies the
 * answers and records events in order. One test dirties that state, starts a session and compares
 * both the events and what is left.
 */
#include "knowledge/session.h"

#include <gtest/gtest.h>

#include "conversation/state.h"
#include "knowledge/store.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/sjis_convert.h"

#include <string>
#include <vector>

namespace pecharin::knowledge {
namespace {

using test::Sjis;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conversation::ResetState();
    CategoryCount = 0;
  }

  test::ScriptedUi ui;
};

TEST_F(SessionTest, StartSessionResetsTheConversationAndAsksAboutSaving) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    conversation::AppDir = "/app/";
    conversation::PartnerName = Sjis("あ　　　");
    // Set to the opposite of the coming answer, so a flag that StartSession leaves alone fails in
    // both rounds.
    conversation::SaveLearning = !yes;
    conversation::RepeatCount = 7;
    for (std::string& slot : conversation::StatementMemory) slot = Sjis("覚えた発言");
    ui.AppendLogLine(Sjis("あなた"), Sjis("前の会話"));
    ui.events.clear();
    ui.answers = {yes};

    StartSession();

    EXPECT_EQ(ui.events,
              (std::vector<std::string>{"clearlog:", "ask:会話学習する/知識ファイルに学習結果を保存",
                                        "caption:あ　　　の発言"}));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(conversation::SaveLearning, yes);
    EXPECT_EQ(conversation::HelpFilePath, "/app/pecha01.hlp");
    EXPECT_EQ(conversation::RepeatCount, 0);
    for (int slot = 1; slot <= conversation::MemorySlots; ++slot) {
      EXPECT_EQ(conversation::StatementMemory[slot], "") << "slot " << slot;
    }
  }
}

TEST_F(SessionTest, ConfirmQuitGoesOnOnNo) {
  // The result is the reverse of the answer: Yes gives false, No gives true.
  ui.answers = {true, false};
  EXPECT_FALSE(ConfirmQuit());
  EXPECT_TRUE(ConfirmQuit());
  EXPECT_EQ(ui.events, (std::vector<std::string>{"ask:終了？/ぺちゃりんを終了しますか？",
                                                 "ask:終了？/ぺちゃりんを終了しますか？"}));
}

}  // namespace
}  // namespace pecharin::knowledge
