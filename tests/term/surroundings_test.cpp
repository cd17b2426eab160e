// SPDX-License-Identifier: MIT
// pecharin-term among what it finds around it: closed standard streams, a log that
// names a FIFO or one of the program's own files, and files whose bytes hold
// control characters.

#include "tests/term/term_process.h"

#include <algorithm>

#include <sys/stat.h>

namespace pecharin::term {
namespace {

using test::Contains;
using test::Ended;
using test::ReadFile;
using test::Sjis;
using test::Stream;
using test::WriteFile;
namespace fs = std::filesystem;

// Name, みき, keep the learning, one line learnt, goodbye, quit.
const std::string Conversation = "ゆうき\n1\ny\nねこが好きなんだ\nさようなら\ny\n";
// The name comes from the first line of Conversation and the time from the --clock value in
// Arguments(), so a change to either must be repeated here.
const std::string LogHeader = "ぺちゃりん 会話の記録　相手: みき　あなた: ゆうき　2026-03-05 09:00\n";

// Whether the UTF-8 text holds a control character other than LF.
bool HasControlCharacter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n') || b == 0x7F) return true;
    // U+0080 to U+009F are two bytes in UTF-8, C2 80 to C2 9F. For example C2 9B is the
    // one-character form of ESC [ and is reported, while C2 A0 is not.
    if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
  }
  return false;
}

class SurroundingsTest : public test::TermProcessTest {
 protected:
  // Looks for the whole stored response line: the full-width space that marks a response, the
  // text, and CR LF, all in Shift-JIS like the file itself.
  bool Learnt() const { return Contains(ReadFile(Folder() / "miki.dat"), Sjis("　ねこが好きなんだ\r\n")); }
};

// Opening a FIFO for writing normally blocks until a reader comes. A program stuck there would be
// killed by Finish after 20 seconds and give status -1; the 5 second bound also catches a shorter
// wait.
TEST_F(SurroundingsTest, ALogFifoWithoutAReaderIsSkippedAtOnce) {
  const fs::path fifo = Path("log.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const Ended run = Run(Arguments({"--log", fifo.string()}), Conversation);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LT(run.seconds, 5.0);
  EXPECT_TRUE(Contains(run.err, "pecharin-term: " + fifo.string() + ": nobody reads this pipe")) << run.err;
  EXPECT_TRUE(Contains(run.out, "［ゆうき　］　ねこが好きなんだ\n")) << run.out;
  EXPECT_TRUE(Learnt());
}

TEST_F(SurroundingsTest, TheLogIsNeverOneOfTheProgramsOwnFiles) {
  fs::create_symlink(Folder() / "miki.dat", Path("link.txt"));
  // A symbolic link can be resolved to its target's path, but a hard link is an equal second name,
  // which only the identity of the file gives away.
  fs::create_hard_link(Folder() / "namelist.dat", Path("hard.txt"));
  WriteFile(Folder() / "pecha01.hlp", "<html></html>");
  struct Case {
    const char* name;
    fs::path log;
    fs::path own;
  };
  const Case cases[] = {
      {"the partner list", Folder() / "namelist.dat", Folder() / "namelist.dat"},
      {"a knowledge file", Folder() / "miki.dat", Folder() / "miki.dat"},
      {"a link to a knowledge file", Path("link.txt"), Folder() / "miki.dat"},
      {"a second name of the partner list", Path("hard.txt"), Folder() / "namelist.dat"},
      {"the help file", Folder() / "pecha01.hlp", Folder() / "pecha01.hlp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restored before the bytes are taken as the reference, so that each case starts from the same
    // knowledge.
    WriteFile(Folder() / "miki.dat", MikiKnowledge);
    const std::string before = ReadFile(c.own);
    // The n declines saving. The program then has no reason of its own to write miki.dat, and any
    // change to it would come from the log.
    const Ended run = Run(Arguments({"--log", c.log.string()}), "ゆうき\n1\nn\nさようなら\ny\n");

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "pecharin-term: " + c.log.string() + ": one of the program's own files"))
        << run.err;
    EXPECT_EQ(ReadFile(c.own), before);
  }
}

TEST_F(SurroundingsTest, AsRootALogNobodyMayWriteStaysAsItWas) {
  // Permission bits do not stop root from opening a file, so the refusal expected below cannot
  // come from a plain open and needs a check by the program.
  if (geteuid() != 0) GTEST_SKIP() << "only root may write a file without a write bit";
  const fs::path log = Path("log.txt");
  WriteFile(log, "kept\n");
  fs::permissions(log, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Ended run = Run(Arguments({"--log", log.string()}), Conversation);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "pecharin-term: " + log.string() + ": Permission denied")) << run.err;
  EXPECT_EQ(ReadFile(log), "kept\n");
  EXPECT_TRUE(Learnt());
}

// An open takes the lowest free descriptor, so with standard output closed a log file could become
// descriptor 1 and receive everything printed there. The reference run has all its streams and no
// log; seed and clock are fixed, so its output is what each log must hold after the header.
TEST_F(SurroundingsTest, ClosedStandardStreamsAreNeverTakenByTheLog) {
  const Ended reference = Run(Arguments(), Conversation);
  ASSERT_EQ(reference.status, 0) << reference.err;
  struct Case {
    const char* name;
    test::Streams streams;
    int status;
  };
  const Case cases[] = {
      {"standard output closed", {Stream::File, Stream::Closed, Stream::File}, 3},
      {"standard error closed", {Stream::File, Stream::File, Stream::Closed}, 0},
      {"both closed", {Stream::File, Stream::Closed, Stream::Closed}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path log = Path("log.txt");
    // The log is compared whole and conversations are added to an existing file, so the one from
    // the case before has to go. The knowledge is reset too, because the reference run and each
    // case learn a line.
    fs::remove(log);
    WriteFile(Folder() / "miki.dat", MikiKnowledge);
    const Ended run = Run(Arguments({"--log", log.string()}), Conversation, c.streams);

    EXPECT_EQ(run.status, c.status) << run.err;
    // Compared with the reference, not with run.out, which is empty when standard output is
    // closed.
    EXPECT_EQ(ReadFile(log), LogHeader + reference.out);
    EXPECT_TRUE(Learnt());
  }
}

TEST_F(SurroundingsTest, AnswersIntoAClosedPipeEndWithStatusThree) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"--help", {"--help"}},
      {"--version", {"--version"}},
      {"--check", {"--check", (Folder() / "miki.dat").string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Start closes the reading end before the fork and gives SIGPIPE its default action in the
    // child. A program that let the signal end it would show 128 + 13 = 141 instead of 3.
    const Ended run = Run(c.arguments, "", {Stream::File, Stream::ClosedReader, Stream::File});
    EXPECT_EQ(run.status, 3) << run.err;
  }
}

TEST_F(SurroundingsTest, ControlCharactersOfFilesNeverReachTheTerminalOrTheLog) {
  // A reply that would retitle and clear the terminal, a partner name with BEL and
  // C1 controls, a category with DEL.
  const std::string reply = Sjis("　ようこそ") + "\x1b]0;pwned\x07\x1b[2J" + Sjis("です");
  // The control bytes are joined on outside Sjis(), so they reach the file exactly as written
  // here.
  const std::string knowledge = Sjis("＠最初の挨拶\r\n") + reply + "\r\n" + Sjis("＠最後の挨拶\r\n　またね\r\n") +
                                "\x7f" + Sjis("ねこ\r\n　にゃ") + "\x1b[31m\r\n\x1b[2J" + Sjis("から\r\n");
  WriteFile(Folder() / "namelist.dat", "\x07" + Sjis("みき") + "\x1b[2J,miki.dat\r\n");
  WriteFile(Folder() / "miki.dat", knowledge);
  const fs::path log = Path("log.txt");
  const Ended run = Run(Arguments({"--log", log.string()}), Conversation);

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(HasControlCharacter(run.out)) << run.out;
  EXPECT_FALSE(HasControlCharacter(run.err)) << run.err;
  EXPECT_FALSE(HasControlCharacter(ReadFile(log))) << ReadFile(log);
  // Each control character becomes one geta mark and the printable rest stays: ESC before ]0;,
  // then BEL and ESC side by side before [2J.
  EXPECT_TRUE(Contains(run.out, "ようこそ〓]0;pwned〓〓[2Jです\n")) << run.out;
  // What is stored is not rewritten by being shown.
  EXPECT_TRUE(Contains(ReadFile(Folder() / "miki.dat"), reply + "\r\n")) << ReadFile(Folder() / "miki.dat");

  const Ended check = Run({"--check", (Folder() / "miki.dat").string(), (Folder() / "namelist.dat").string()}, "");
  // Without this, a checker that printed nothing would pass the next expectation.
  EXPECT_FALSE(check.out.empty());
  EXPECT_FALSE(HasControlCharacter(check.out)) << check.out;
}

TEST_F(SurroundingsTest, TypedControlCharactersAreNeverLearntNorEchoed) {
  struct Case {
    const char* name;
    std::string knowledge;
  };
  const std::string utf8 = "＠最初の挨拶\n　こんにちは、みきです\n＠最後の挨拶\n　またね\n";
  const Case cases[] = {{"Shift-JIS", MikiKnowledge}, {"UTF-8", utf8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Folder() / "miki.dat", c.knowledge);
    // The NUL is added as a string of length one, since a literal would end there. Typed controls
    // are dropped, not replaced: NUL, ESC, U+009B and DEL vanish, and the [2J left over from the
    // sequence is kept as full-width text.
    const std::string typed = "ね" + std::string(1, '\0') + "こ\x1b[2Jが\xc2\x9b好き\x7fなんだ\n";
    const Ended run = Run(Arguments(), "ゆうき\n1\ny\n" + typed + "さようなら\ny\n");

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "［ゆうき　］　ねこ［２Ｊが好きなんだ\n")) << run.out;
    EXPECT_FALSE(HasControlCharacter(run.out)) << run.out;
    const std::string saved = ReadFile(Folder() / "miki.dat");
    // The saved line follows the file: LF and UTF-8 for the one, CR LF and Shift-JIS for the
    // other.
    const std::string learnt = c.knowledge == utf8 ? "　ねこ［２Ｊが好きなんだ\n" : Sjis("　ねこ［２Ｊが好きなんだ\r\n");
    EXPECT_TRUE(Contains(saved, learnt)) << saved;
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\0'), 0);
  }
}

}  // namespace
}  // namespace pecharin::term
