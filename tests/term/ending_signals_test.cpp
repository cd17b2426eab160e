// SPDX-License-Identifier: MIT
// pecharin-term ended by a signal, by Ctrl-C or by its terminal going away in the
// middle of a conversation: it ends as at the end of input, saving what the user
// chose to keep.

#include "term/line_editor.h"
#include "tests/term/term_process.h"

#include <poll.h>
#include <pty.h>
#include <termios.h>

namespace pecharin::term {
namespace {

using test::Contains;
using test::ReadFile;
using test::Ended;
using test::Sjis;
using test::Stream;

// How the conversation is ended.
enum class Ending { Signal, SignalTwice, CtrlC, TerminalCloses };

// The program on a terminal; its input typed there, or from a pipe.
class Terminal {
 public:
  Terminal(const std::vector<std::string>& arguments, bool pipedInput) {
    int feed[2] = {-1, -1};
    if (pipedInput && pipe2(feed, O_CLOEXEC) != 0) return;
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      for (const int signal : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(signal, SIG_DFL);
      if (pipedInput) dup2(feed[0], STDIN_FILENO);
      std::vector<char*> argv{const_cast<char*>(PECHARIN_TERM_PROGRAM)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(PECHARIN_TERM_PROGRAM, argv.data());
      _exit(127);
    }
    if (pipedInput) {
      close(feed[0]);
      feed_ = feed[1];
    }
  }
  ~Terminal() {
    CloseTerminal();
    if (feed_ >= 0) close(feed_);
    if (child_ > 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
  }

  bool Started() const { return child_ > 0 && master_ >= 0; }
  pid_t Child() const { return child_; }

  // Keys on the terminal, or lines into the pipe.
  void Type(const std::string& keys) { (void)!write(feed_ >= 0 ? feed_ : master_, keys.data(), keys.size()); }

  // Reads until what the program wrote holds the text after what was waited for before.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::size_t found = output_.find(text, seen_);
      if (found != std::string::npos) {
        seen_ = found + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
  }

  void CloseTerminal() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  // Reads to the end; the exit status, and the terminal's settings as the program left them.
  int Finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (master_ >= 0 && std::chrono::steady_clock::now() < deadline && ReadSome(100)) {
    }
    termios settings{};
    if (master_ >= 0 && tcgetattr(master_, &settings) == 0) finalLocalFlags_ = settings.c_lflag;
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done != child_) return -1;
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Output() const { return output_; }
  tcflag_t FinalLocalFlags() const { return finalLocalFlags_; }

 private:
  // False at the end of the program's output.
  bool ReadSome(int milliseconds) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return true;
    char bytes[4096];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count <= 0) return false;
    output_.append(bytes, static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  int feed_ = -1;
  pid_t child_ = -1;
  std::string output_;
  std::size_t seen_ = 0;
  tcflag_t finalLocalFlags_ = 0;
};

class EndingSignalsTest : public test::TermProcessTest {};

TEST_F(EndingSignalsTest, TheConversationEndsAsAtTheEndOfInputAndSavesWhatWasChosen) {
  struct Case {
    const char* name;
    Ending ending;
    int signal;
    bool pipedInput;
  };
  const Case cases[] = {
      {"SIGTERM", Ending::Signal, SIGTERM, false},
      {"SIGHUP", Ending::Signal, SIGHUP, false},
      {"SIGINT", Ending::Signal, SIGINT, false},
      {"SIGTERM twice", Ending::SignalTwice, SIGTERM, false},
      {"Ctrl-C", Ending::CtrlC, 0, false},
      {"the terminal closes", Ending::TerminalCloses, 0, false},
      {"SIGTERM, input from a pipe", Ending::Signal, SIGTERM, true},
      {"SIGHUP, input from a pipe", Ending::Signal, SIGHUP, true},
      {"SIGINT, input from a pipe", Ending::Signal, SIGINT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(Folder() / "miki.dat", MikiKnowledge);
    Terminal terminal(Arguments(), c.pipedInput);
    ASSERT_TRUE(terminal.Started());

    terminal.Type(c.pipedInput ? "ゆうき\n1\ny\nねこが好きなんだ\n" : "ゆうき\r");
    if (!c.pipedInput) {
      ASSERT_TRUE(terminal.WaitFor("[1]: ")) << terminal.Output();
      terminal.Type("\r");
      ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
      terminal.Type("y\r");
      ASSERT_TRUE(terminal.WaitFor("［ゆうき　］　")) << terminal.Output();
      terminal.Type("ねこが好きなんだ\r");
    }
    // The reply is shown: the line is learnt, and the program waits for the next one.
    ASSERT_TRUE(terminal.WaitFor("［ゆうき　］　ねこが好きなんだ\r\n")) << terminal.Output();
    ASSERT_TRUE(terminal.WaitFor("［みき　　］　")) << terminal.Output();
    ASSERT_TRUE(terminal.WaitFor(c.pipedInput ? "\r\n" : "［ゆうき　］　")) << terminal.Output();
    switch (c.ending) {
      case Ending::Signal:
        kill(terminal.Child(), c.signal);
        break;
      case Ending::SignalTwice:
        kill(terminal.Child(), c.signal);
        kill(terminal.Child(), c.signal);
        break;
      case Ending::CtrlC:
        terminal.Type("\x03");
        break;
      case Ending::TerminalCloses:
        terminal.CloseTerminal();
        break;
    }

    EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
    EXPECT_TRUE(Contains(ReadFile(Folder() / "miki.dat"), Sjis("　こんにちは、みきです\r\n　ねこが好きなんだ\r\n")))
        << terminal.Output();
    if (c.ending != Ending::TerminalCloses) {
      EXPECT_TRUE(Contains(terminal.Output(), "知識ファイルに保存中です")) << terminal.Output();
      EXPECT_TRUE(Contains(terminal.Output(), "ばいばぁ～い、またねぇ～")) << terminal.Output();
      EXPECT_TRUE(terminal.FinalLocalFlags() & ICANON) << "the terminal was left in editing mode";
      EXPECT_TRUE(terminal.FinalLocalFlags() & ECHO) << "the terminal was left without echo";
    }
  }
}

TEST_F(EndingSignalsTest, ASignalBeforeTheSaveQuestionIsAnsweredKeepsNothing) {
  Terminal terminal(Arguments(), false);
  ASSERT_TRUE(terminal.Started());
  terminal.Type("ゆうき\r");
  ASSERT_TRUE(terminal.WaitFor("[1]: ")) << terminal.Output();
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  kill(terminal.Child(), SIGTERM);

  EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
  EXPECT_TRUE(Contains(terminal.Output(), "ばいばぁ～い、またねぇ～")) << terminal.Output();
  EXPECT_EQ(ReadFile(Folder() / "miki.dat"), MikiKnowledge);
}

// A log that nobody reads fills its pipe, and the program waits for room to write
// it; an ending signal still ends the program as at the end of input, with what was
// learnt saved and the status of a log that is not complete.
TEST_F(EndingSignalsTest, ASignalEndsTheProgramWhileTheLogWaitsForAReader) {
  std::string input = "ゆうき\n\ny\n";
  for (int i = 0; i < 4000; ++i) input += "きょうは雨がふってさむかったです。" + std::to_string(i) + "\n";
  Start(Arguments(), input, {Stream::File, Stream::UnreadPipe, Stream::File});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // A pipe holds 64 KiB: the program waits once that much lies unread.
  while (UnreadBytes() < 60000 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(UnreadBytes(), 60000);
  Signal(SIGTERM);

  const Ended ended = Finish();
  EXPECT_EQ(ended.status, 3) << ended.err;
  EXPECT_TRUE(Contains(ended.err, "standard output took nothing more before the program was asked to end"))
      << ended.err;
  EXPECT_TRUE(Contains(ended.err, "ばいばぁ～い、またねぇ～")) << ended.err;
  // The first line answers the greeting, so it is learnt as one, and saved.
  EXPECT_TRUE(Contains(ReadFile(Folder() / "miki.dat"), Sjis("　きょうは雨がふってさむかったです。０\r\n")))
      << test::Utf8(ReadFile(Folder() / "miki.dat"));
}

TEST(LineInput, AReadEndsAsAtTheEndOfInputOnceTheEndingPipeIsReadable) {
  int input[2];
  int ending[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(ending), 0);
  LineInput lines(input[0]);
  lines.EndWhenReadable(ending[0]);
  std::string line;
  ASSERT_EQ(write(input[1], "one\n", 4), 4);
  ASSERT_TRUE(lines.ReadLine("", line));
  EXPECT_EQ(line, "one");
  ASSERT_EQ(write(ending[1], "x", 1), 1);
  ASSERT_EQ(write(input[1], "two\n", 4), 4);
  EXPECT_FALSE(lines.ReadLine("", line));
  EXPECT_FALSE(lines.ReadLine("", line)) << "the end stays";
  for (const int fd : {input[0], input[1], ending[0], ending[1]}) close(fd);
}

}  // namespace
}  // namespace pecharin::term
