// SPDX-License-Identifier: MIT
// The built pecharin-term, run as a process over a temporary data folder.

#include <gtest/gtest.h>

#include "tests/support/sjis_convert.h"
#include "text/version.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace pecharin::term {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process over a fresh temporary folder and compares its exit
// status, output, messages and files with exact expectations. Start launches it on the file at
// InputPath(), which has to be written first, and Finish waits and gathers an Outcome; Run and
// RunWith do all of this in one call. Fixed seed and clock arguments make the replies repeatable.
// The later tests use Terminal instead, which puts the program on a pseudo-terminal, waits for a
// prompt and then types keys.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  long peakKilobytes = 0;  // the largest resident set of the program
};

#ifdef __SANITIZE_ADDRESS__
// The sanitizer reserves terabytes of address space and holds freed memory back:
// neither a limit nor the peak says anything about the program itself there.
constexpr bool MemoryIsTheProgramsOwn = false;
#else
// Decides whether the long-line test sets an address space limit and checks the peak; the rest of
// that test runs either way.
constexpr bool MemoryIsTheProgramsOwn = true;
#endif

// How a run's standard streams are set up, and its memory limited.
struct Launch {
  // Without the program's name, which Start puts in front.
  std::vector<std::string> arguments;
  // The descriptor stays the caller's to close. Finish reads the stdout file in any case, so
  // Outcome::out does not hold what went into a pipe.
  int outputPipe = -1;                  // standard output: this pipe's end, or a file
  // In bytes, unlike the kilobytes of ulimit -v; RLIM_INFINITY leaves the inherited limit as it
  // is.
  rlim_t addressSpace = RLIM_INFINITY;  // as ulimit -v
};

// Expected at the very start of --help and somewhere in the message for unusable arguments.
const std::string Usage =
    "usage: pecharin-term [--dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM] [--log FILE]";

// みき greets, answers ａｂｃ from its knowledge, and says goodbye.
const std::string MikiKnowledge =
    "＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\nａｂｃ\r\n　えーびーしーだね\r\n";

// A file that is missing or cannot be opened gives an empty string, not an error, so a test that
// needs the file has to expect some content.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The folder must exist already, as a stream creates only the file.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class TermProgramTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the X characters in place, which is why the pattern is a writable string, and
  // gives each test a folder of its own. The captured streams lie beside the app folder, not in
  // it, so the folder's entries are only the program's data. taro.dat is listed but not created:
  // tests use たろう as the partner without a knowledge file.
  TermProgramTest() {
    std::string pattern = (fs::temp_directory_path() / "term-program-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    appDir_ = root_ / "app";
    fs::create_directory(appDir_);
    WriteSjis("namelist.dat", "みき,miki.dat\r\nたろう,taro.dat\r\n");
    WriteSjis("miki.dat", MikiKnowledge);
  }
  ~TermProgramTest() override {
    // The overload with an error code does not throw for a failed removal, which in a destructor
    // would end the whole test program.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Lets the tests write their data as UTF-8 literals while the file holds Shift-JIS; ReadUtf8 is
  // the way back.
  void WriteSjis(const std::string& name, const std::string& utf8) {
    WriteAll(appDir_ / name, test::Sjis(utf8));
  }
  std::string ReadUtf8(const std::string& name) const { return test::Utf8(ReadAll(appDir_ / name)); }
  fs::path AppPath(const std::string& name) const { return appDir_ / name; }

  // The duet test overwrites the seed by its position, index 3, so the order of these entries
  // matters.
  std::vector<std::string> DefaultArguments() const {
    return {"--dir", appDir_.string(), "--seed", "1", "--clock", "2026-03-05T09:00"};
  }

  // Runs the program with the input as its standard input, to its end.
  Outcome Run(const std::string& input) { return RunWith(DefaultArguments(), input); }

  Outcome RunWith(const std::vector<std::string>& arguments, const std::string& input) {
    // Has to come before Start, which opens this file for the child.
    WriteAll(InputPath(), input);
    return Finish(Start({arguments}));
  }

  // The file Start gives the program as its standard input.
  fs::path InputPath() const { return root_ / "stdin"; }

  // Starts the program on InputPath(), its standard error to a file; -1 when it cannot.
  pid_t Start(const Launch& launch) {
    // Built before the fork. The pointers lead into launch.arguments, which the child has in its
    // own copy of the memory until execv replaces it.
    std::vector<char*> argv{const_cast<char*>(PECHARIN_TERM_PROGRAM)};
    for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The close-on-exec flag drops the original descriptors at execv. The copies made by dup2 do
    // not carry the flag, so the program starts with just 0, 1 and 2 from here.
    const int in = open(InputPath().c_str(), O_RDONLY | O_CLOEXEC);
    const int out = launch.outputPipe >= 0
                        ? launch.outputPipe
                        : open((root_ / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open((root_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t child = fork();
    if (child == 0) {
      // Soft and hard limit are the same, so the program cannot raise it again. It is set in the
      // child, after the fork, and leaves the test process unlimited.
      const rlimit limit{launch.addressSpace, launch.addressSpace};
      if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
      if (launch.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
      execv(PECHARIN_TERM_PROGRAM, argv.data());
      // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
      // from the test process; 127 is also what a shell reports for a command it cannot find.
      _exit(127);
    }
    close(in);
    // Closes only a descriptor opened here; a pipe end given in Launch is left to the caller.
    if (out != launch.outputPipe) close(out);
    close(err);
    if (child < 0) ADD_FAILURE() << "cannot start " << PECHARIN_TERM_PROGRAM;
    return child;
  }

  // Waits for the program to end.
  Outcome Finish(pid_t child) {
    Outcome outcome;
    if (child < 0) return outcome;
    int status = 0;
    rusage usage{};
    // wait4 reports the resource use of this one child, where getrusage for children would give
    // the largest of all children so far.
    wait4(child, &status, 0, &usage);
    // An end by a signal is told apart from an exit as a shell does it: signal 11 gives 139.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux counts ru_maxrss in kilobytes.
    outcome.peakKilobytes = usage.ru_maxrss;
    outcome.out = ReadAll(root_ / "stdout");
    outcome.err = ReadAll(root_ / "stderr");
    return outcome;
  }

  fs::path root_;
  fs::path appDir_;
};

// Two partners talk with each other: the whole log, for a fixed seed and clock;
// what they learnt stays in memory, so the folder is left as it was.
TEST_F(TermProgramTest, ADuetPrintsTheTalkOfTwoPartnersAndSavesNothing) {
  WriteSjis(
      "miki.dat",
      "＠最初の挨拶\r\n　こんにちは、みきです\r\n＠最後の挨拶\r\n　またね\r\n猫\r\n　猫はかわいいよね\r\n"
      "＠受け流し\r\n　ふーん\r\n　それで？\r\n");
  WriteSjis("taro.dat",
            "＠最初の挨拶\r\n　やあ、たろうだよ\r\n＠最後の挨拶\r\n　じゃあね\r\nみき\r\n"
            "　みきちゃんは猫が好きなんだって\r\n＠受け流し\r\n　なるほどね\r\n");
  const std::string miki = ReadAll(AppPath("miki.dat"));
  const std::string taro = ReadAll(AppPath("taro.dat"));
  std::vector<std::string> arguments = DefaultArguments();
  // Replaces the 1 that follows --seed in DefaultArguments().
  arguments[3] = "3";  // the seed
  for (const char* more : {"--duet", "1", "2", "--turns", "8"}) arguments.push_back(more);

  const Outcome outcome = RunWith(arguments, "");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // Ten lines for --turns 8: the two greetings are not counted as turns. The choice of replies
  // depends on the seed.
  EXPECT_EQ(outcome.out,
            "［みき　　］　こんにちは、みきです\n"
            "［たろう　］　やあ、たろうだよ\n"
            "［みき　　］　ふーん\n"
            "［たろう　］　なるほどね\n"
            "［みき　　］　ふーん\n"
            "［たろう　］　同じことを言うな\n"
            "［みき　　］　「やあ」は知らないよ\n"
            "［たろう　］　「みき」って何なの？\n"
            "［みき　　］　それで？\n"
            "［たろう　］　なるほどね\n");
  EXPECT_EQ(ReadAll(AppPath("miki.dat")), miki);
  EXPECT_EQ(ReadAll(AppPath("taro.dat")), taro);
  // The partner list and the two knowledge files. A leftover temporary or backup file would make
  // it more.
  EXPECT_EQ(std::distance(fs::directory_iterator(appDir_), fs::directory_iterator()), 3);

  // A partner the list does not have is no talk.
  arguments.back() = "1";
  // The arguments end in --duet 1 2 --turns 8, so the third from the end is the second partner.
  // With 3 there, the list of two has no such entry.
  arguments[arguments.size() - 3] = "3";
  const Outcome missing = RunWith(arguments, "");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(Contains(missing.err, "the partner list has partners 1 to 2")) << missing.err;
}

TEST_F(TermProgramTest, AWholeConversationIsLoggedExactly) {
  // Name, the first partner by Enter, keep the learning, two lines, quit.
  const Outcome run = Run("ゆうこ\r\n\ny\nabc 123\nばいばい\ny\n");

  EXPECT_EQ(run.status, 0) << run.err;
  // Only the conversation goes to standard output, so it can be compared whole. The typed
  // half-width abc 123 is logged full-width and finds the category ａｂｃ.
  EXPECT_EQ(run.out,
            "［みき　　］　こんにちは、みきです\n"
            "［ゆうこ　］　ａｂｃ　１２３\n"
            "［みき　　］　えーびーしーだね\n"
            "［ゆうこ　］　ばいばい\n"
            "［みき　　］　またね\n");
  // Questions, notices and the farewell are looked for on standard error, each on its own, without
  // fixing their order.
  for (const char* shown :
       {"ぺちゃりん ver" PECHARIN_VERSION, "ネームの設定：あなたの名前を入力して下さいね（４文字）",
        "誰と会話しますか？", "1  みき　　　　miki.dat", "2  たろう　　　taro.dat",
        "会話学習する：知識ファイルに学習結果を保存", "みき　　の発言", "知識ファイルを読み込み中です",
        "終了？：ぺちゃりんを終了しますか？", "知識ファイルに保存中です", "ばいばぁ～い、またねぇ～"}) {
    EXPECT_TRUE(Contains(run.err, shown)) << shown << " missing from:\n" << run.err;
  }
}

TEST_F(TermProgramTest, LearningIsWrittenOnlyWhenTheSaveQuestionIsAnsweredYes) {
  struct Case {
    const char* answer;
    bool saved;
  };
  for (const Case& c :
       {Case{"y", true}, Case{"はい", true}, Case{"", true}, Case{"n", false}, Case{"いいえ", false}}) {
    SCOPED_TRACE(c.answer);
    // The cases that save change this file, so each one starts from the original.
    WriteSjis("miki.dat", MikiKnowledge);
    // The first line after the greeting is learnt under the greeting.
    const Outcome run = Run(std::string("ゆうこ\n1\n") + c.answer + "\nねこが好き\nばいばい\ny\n");

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string knowledge = ReadUtf8("miki.dat");
    // A No must leave the knowledge unchanged and also leave out the list of what was learnt, as
    // nothing is about to be saved.
    if (c.saved) {
      EXPECT_TRUE(Contains(knowledge, "＠最初の挨拶\r\n　こんにちは、みきです\r\n　ねこが好き\r\n"))
          << knowledge;
      // What is about to be saved is listed first.
      EXPECT_TRUE(Contains(
          run.err, "覚えたこと（保存します）:\n  ＠最初の挨拶: ねこが好き\n知識ファイルに保存中です\n"))
          << run.err;
    } else {
      EXPECT_EQ(knowledge, MikiKnowledge);
      EXPECT_FALSE(Contains(run.err, "覚えたこと")) << run.err;
    }
  }
}

TEST_F(TermProgramTest, TheEndOfInputInAConversationClosesTheWindowAndSaves) {
  // The input stops after one conversation line: neither a goodbye nor an answer to a quit
  // question follows.
  const Outcome run = Run("ゆうこ\n\ny\nねこが好き\n");

  EXPECT_EQ(run.status, 0) << run.err;
  // The greeting, the line, and the reply to it: nothing after.
  EXPECT_EQ(run.out.rfind("［みき　　］　こんにちは、みきです\n［ゆうこ　］　ねこが好き\n［みき　　］　", 0),
            0u)
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
  EXPECT_FALSE(Contains(run.err, "終了？")) << "closing the window asks no quit question";
  EXPECT_TRUE(Contains(run.err, "ばいばぁ～い、またねぇ～"));
  // The y given before the conversation still holds, so the learnt line is saved although the
  // input broke off.
  EXPECT_TRUE(Contains(ReadUtf8("miki.dat"), "　ねこが好き\r\n"));
}

TEST_F(TermProgramTest, AnEndOfInputAnswersForAUserWhoIsGone) {
  struct Case {
    const char* why;
    std::string input;
    std::string log;
  };
  // Each case cuts the input one question later than the one before, apart from the last, which
  // goes through a whole conversation first.
  const Case cases[] = {
      {"at the name: cancelled, then no partner is chosen", "", ""},
      {"at the partner choice: no partner is chosen", "ゆうこ\n", ""},
      {"at the save question: No, and the window closes", "ゆうこ\n\n",
       "［みき　　］　こんにちは、みきです\n"},
      {"at the quit question: Yes", "ゆうこ\n\nn\nばいばい\n",
       "［みき　　］　こんにちは、みきです\n［ゆうこ　］　ばいばい\n［みき　　］　またね\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome run = Run(c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.log);
    // Holds for every case, which is also why the loop does not need to restore the file.
    EXPECT_EQ(ReadUtf8("miki.dat"), MikiKnowledge);
    EXPECT_TRUE(Contains(run.err, "ばいばぁ～い、またねぇ～"));
  }
}

TEST_F(TermProgramTest, UnusableAnswersAreAskedAgain) {
  // 3 and x are no partner, ２ is; maybe is no answer, Ｙｅｓ is; たろう has no file,
  // starts with the defaults, and saving creates its file.
  const Outcome run = Run("ゆうこ\n3\nx\n２\nmaybe\nＹｅｓ\nばいばい\nＹ\n");

  EXPECT_EQ(run.status, 0) << run.err;
  // Greeting and farewell are the built-in ones, since taro.dat does not exist when the
  // conversation starts.
  EXPECT_EQ(run.out, "［たろう　］　こんにちは\n［ゆうこ　］　ばいばい\n［たろう　］　さようなら\n");
  EXPECT_TRUE(Contains(run.err, "1 から 2 までの番号を入力してください"));
  EXPECT_TRUE(Contains(run.err, "y（はい）か n（いいえ）で答えてください"));
  EXPECT_TRUE(fs::exists(AppPath("taro.dat"))) << "Ｙｅｓ was not taken for Yes";
  // Only the text from the quit question on is searched, because the same hint was rightly printed
  // earlier for the answer maybe.
  EXPECT_FALSE(Contains(run.err.substr(run.err.find("終了？")), "答えてください"))
      << "Ｙ was not taken for Yes";
}

TEST_F(TermProgramTest, AMissingPartnerListEndsWithItsMessageAndStatusOne) {
  // The list is the one file the program cannot do without: a missing knowledge file gives
  // defaults, a missing list ends the run with status 1.
  fs::remove(AppPath("namelist.dat"));

  const Outcome run = Run("ゆうこ\n\ny\n");

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Contains(run.err, "オープンエラー：ファイルがオープンできません")) << run.err;
  EXPECT_TRUE(Contains(run.err, "ばいばぁ～い、またねぇ～"));
}

TEST_F(TermProgramTest, AFailedSaveShowsItsMessageKeepsWhatWasThereAndEndsWithStatusOne) {
  // The knowledge path is a folder: it cannot be read, nor replaced by a file.
  fs::remove(AppPath("miki.dat"));
  fs::create_directory(AppPath("miki.dat"));
  // A folder with something in it can neither be removed by rmdir nor replaced by renaming a file
  // onto it, so the save has to fail even for root.
  WriteAll(AppPath("miki.dat") / "inside", "kept");

  const Outcome run = Run("ゆうこ\n\ny\nねこが好き\nばいばい\ny\n");

  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "知識保存：知識が保存できませんでした")) << run.err;
  EXPECT_TRUE(fs::is_directory(AppPath("miki.dat")));
  EXPECT_EQ(ReadAll(AppPath("miki.dat") / "inside"), "kept");
  // The failure comes at the save, after the talk: the log is complete up to the goodbye.
  EXPECT_TRUE(Contains(run.out, "［ゆうこ　］　ばいばい\n"));
}

TEST_F(TermProgramTest, ALostOutputStopsTheLogButTheProgramStillAsksSavesAndEndsWithStatusThree) {
  // Lines long enough that the log fills the output buffer and the pipe many times over.
  std::string longConversation = "ゆうこ\n1\ny\nねこが好き\n";
  // Each line is at most 907 characters (4, up to 3 digits, 900 x), below the 1000 at which it
  // would be cut. Logged as full-width text at three bytes a character, 300 lines make more than
  // 810,000 bytes, about twelve times the usual 65,536 byte pipe of Linux.
  for (int i = 0; i < 300; ++i)
    longConversation += "ねこの話" + std::to_string(i) + std::string(300 * 3, 'x') + "\n";
  longConversation += "ばいばい\ny\n";
  struct Case {
    const char* name;
    std::string input;
    std::size_t readBytes;  // what the reader takes before it goes away
    bool lostBeforeTheQuitQuestion;
  };
  const Case cases[] = {
      {"a reader that takes 100 bytes, as | head -c 100", longConversation, 100, true},
      {"a reader gone before the program starts", "ゆうこ\n1\ny\nねこが好き\nばいばい\ny\n", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSjis("miki.dat", MikiKnowledge);
    WriteAll(InputPath(), c.input);
    int pipeEnds[2];
    // Close-on-exec keeps the program from inheriting the reading end. Holding it, the program
    // would be a reader of its own pipe and its writes would never fail.
    ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
    if (c.readBytes == 0) close(pipeEnds[0]);
    const pid_t child = Start({DefaultArguments(), pipeEnds[1]});
    // The test's copy of the writing end has to go, or the loop below would wait for ever if the
    // program ended early.
    close(pipeEnds[1]);
    std::string read;
    if (c.readBytes > 0) {
      char bytes[100];
      ssize_t count = 0;
      // A pipe may hand over fewer bytes than asked for, so reading goes on until 100 are there or
      // the writer is gone. The :: is needed because the local string read hides the function.
      while (read.size() < c.readBytes &&
             (count = ::read(pipeEnds[0], bytes, c.readBytes - read.size())) > 0) {
        read.append(bytes, static_cast<std::size_t>(count));
      }
      close(pipeEnds[0]);
      // The greeting line is 17 characters of three bytes and a line feed, 52 bytes, so it fits in
      // the 100 that were read.
      EXPECT_EQ(read.rfind("［みき　　］　こんにちは、みきです\n", 0), 0u) << read;
    }
    const Outcome run = Finish(child);

    EXPECT_EQ(run.status, 3) << run.err;
    const std::string lostMessage =
        "pecharin-term: standard output: Broken pipe; the log is no longer written\n";
    const std::size_t lost = run.err.find(lostMessage);
    ASSERT_NE(lost, std::string::npos) << run.err;
    // Looks only behind the first message, so a second report of the same loss would be found.
    EXPECT_FALSE(Contains(run.err.substr(lost + lostMessage.size()), "standard output")) << "said once:\n"
                                                                                         << run.err;
    const std::size_t quitQuestion = run.err.find("終了？：ぺちゃりんを終了しますか？");
    EXPECT_NE(quitQuestion, std::string::npos) << run.err;
    // Compares positions in standard error. In the long talk the loss must be noticed while the
    // talk still runs; in the short one the message comes after the quit question.
    EXPECT_EQ(lost < quitQuestion, c.lostBeforeTheQuitQuestion) << run.err;
    EXPECT_TRUE(Contains(ReadUtf8("miki.dat"), "＠最初の挨拶\r\n　こんにちは、みきです\r\n　ねこが好き\r\n"))
        << "the learnt line was not saved";
  }
}

TEST_F(TermProgramTest, AFiftyMillionCharacterLineAfterFiftyKeywordsIsCutAndKeepsMemoryAndFileSmall) {
  // Fifty keywords: kanji and katakana words in turn, each a word of its own.
  const char* const kanji[] = {"天気", "散歩", "電車", "学校", "先生", "友達", "映画", "音楽", "料理",
                               "写真", "旅行", "季節", "花火", "海岸", "山道", "図書", "新聞", "時計",
                               "公園", "動物", "野菜", "果物", "宿題", "家族", "週末"};
  const char* const katakana[] = {"ネコ",     "イヌ",   "パン",   "ケーキ",   "ピアノ", "ギター",   "カメラ",
                                  "テレビ",   "ラジオ", "バス",   "タクシー", "ホテル", "コーヒー", "ミルク",
                                  "ジュース", "トマト", "レモン", "メロン",   "バナナ", "リンゴ",   "ノート",
                                  "ペン",     "ボール", "ゲーム", "ドア"};
  std::string keywords;
  // One index runs over both tables, so they must have the same length, 25 each. Alternating kanji
  // and katakana changes the script at every word, which keeps neighbours from running together.
  for (std::size_t i = 0; i < std::size(kanji); ++i) keywords.append(kanji[i]).append(katakana[i]);
  constexpr std::size_t LineChars = 50'000'000;
  {
    // Streamed to the file, a megabyte at a time.
    std::ofstream input(InputPath(), std::ios::binary | std::ios::trunc);
    input << "ゆうこ\n1\ny\n" << keywords << "\n";
    const std::string block(1'000'000, 'x');
    for (std::size_t written = 0; written < LineChars; written += block.size()) input << block;
    input << "\nばいばい\ny\n";
  }

  // The seed makes みき ask about a keyword, so the long line is learnt under all fifty.
  const rlim_t addressSpace = MemoryIsTheProgramsOwn ? rlim_t{4'000'000} * 1024 : RLIM_INFINITY;
  const Outcome run = Finish(Start({DefaultArguments(), -1, addressSpace}));

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.err, "1 行は 1000 文字までです。それより後ろは切りました。")) << run.err;
  RecordProperty("peak_kilobytes", std::to_string(run.peakKilobytes));
  if (MemoryIsTheProgramsOwn) {
    // In kilobytes, so 128 MB. The typed line held whole in full-width UTF-8 would take
    // 150,000,000 bytes, about 146,484 kilobytes, and go over it.
    EXPECT_LT(run.peakKilobytes, 128 * 1024);
  }
  // The speaker's label followed by exactly 1000 full-width characters. With the line feed added
  // in the search, a longer line would not match.
  const std::string kept = "［ゆうこ　］　" + [] {
    std::string line;
    for (int i = 0; i < 1000; ++i) line += "ｘ";
    return line;
  }();
  EXPECT_TRUE(Contains(run.out, kept + "\n")) << "the log shows the line as it was cut";
  RecordProperty("knowledge_bytes", std::to_string(fs::file_size(AppPath("miki.dat"))));
  EXPECT_LT(fs::file_size(AppPath("miki.dat")), 32u * 1024 * 1024);
  const std::string knowledge = ReadUtf8("miki.dat");
  // Drops the label and keeps the x characters, then frames them with the response mark and the
  // line ends around them, so only a complete response line counts.
  const std::string learnt = "\r\n　" + kept.substr(kept.find("ｘ")) + "\r\n";
  std::size_t times = 0;
  // Moves on by one byte, not by the length of the match, because two neighbouring matches would
  // share the CR LF between them.
  for (std::size_t at = knowledge.find(learnt); at != std::string::npos;
       at = knowledge.find(learnt, at + 1)) {
    ++times;
  }
  EXPECT_EQ(times, 50u) << "learnt once under each keyword";
}

TEST_F(TermProgramTest, InputMethodCharactersLandOnTheirCodePage932Twins) {
  // 〜 U+301C and − U+2212 as a Linux input method types them, and an emoji.
  const Outcome run = Run("ゆうこ\n\nn\n〜−😀¢\nばいばい\ny\n");

  EXPECT_EQ(run.status, 0) << run.err;
  // Shown back from code page 932: ～ U+FF5E, － U+FF0D, the geta mark, ￠ U+FFE0.
  EXPECT_TRUE(Contains(run.out, "［ゆうこ　］　～－〓￠\n")) << run.out;
}

TEST_F(TermProgramTest, UnusableArgumentsGiveTheUsageAndStatusTwo) {
  // The cases differ in kind: a value that does not parse, a missing value, a date that is well
  // formed but not in the calendar, an unknown option, an empty folder name, a value for an option
  // that takes none, and words that belong to no option, also after --.
  const std::vector<std::vector<std::string>> cases = {
      {"--seed", "x"}, {"--seed"},    {"--clock", "2026-02-30T10:00"},
      {"--bogus"},     {"--dir", ""}, {"--seed=x"},
      {"--help=yes"},  {"--log"},     {"extra"},
      {"--", "extra"}, {"-"},         {"--bogus=1"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments[0]);
    const Outcome run = RunWith(arguments, "ゆうこ\n");
    EXPECT_EQ(run.status, 2);
    // The input offers a name, but no conversation may start, so nothing reaches standard output.
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, Usage)) << run.err;
  }
}

TEST_F(TermProgramTest, TheHelpListsEveryExitStatusAndTheLineLimit) {
  const Outcome run = RunWith({"--help"}, "");

  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind(Usage, 0), 0u) << run.out;
  // The line feed, the indent and the spaces behind tie the digit to the status table; a bare
  // digit would be found elsewhere in the help.
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
    EXPECT_TRUE(Contains(run.out, status)) << status << " missing from:\n" << run.out;
  }
  for (const char* option :
       {"--dir DIR", "--seed N", "--clock YYYY-MM-DDTHH:MM", "--log FILE", "--version"}) {
    EXPECT_TRUE(Contains(run.out, option)) << option << " missing from:\n" << run.out;
  }
  EXPECT_TRUE(Contains(run.out, "a line is at most 1000 characters")) << run.out;
}

TEST_F(TermProgramTest, TheVersionIsTheBuildsAndNothingElseRuns) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--version"}, {"--seed=1", "--version", "--"}}) {
    const Outcome run = RunWith(arguments, "ゆうこ\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "pecharin-term " PECHARIN_VERSION "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(TermProgramTest, ValuesAfterAnEqualsSignAndTheEndOfOptionsAreAccepted) {
  // Saving is declined, so the first run leaves the knowledge as it was and the second can be
  // compared with it word for word.
  const std::string input = "ゆうこ\n\nn\nabc\nばいばい\ny\n";
  const Outcome separate = Run(input);
  // The same values as DefaultArguments(), each joined to its option, with a closing -- that has
  // nothing after it.
  const Outcome joined =
      RunWith({"--dir=" + appDir_.string(), "--seed=1", "--clock=2026-03-05T09:00", "--"}, input);
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, separate.out);
  EXPECT_TRUE(Contains(joined.out, "えーびーしーだね")) << joined.out;
}

// Two conversations in one run, then a second run: each conversation is added to
// the file with its own header, exactly as the log shows it.
TEST_F(TermProgramTest, TheLogOptionAddsEveryConversationToTheFile) {
  // Lies outside the app folder, and its name is not ASCII, so the path has to pass through the
  // program unchanged.
  const fs::path record = root_ / "会話.txt";
  std::vector<std::string> arguments = DefaultArguments();
  arguments.insert(arguments.end(), {"--log", record.string()});
  // みき, then たろう (no knowledge file), then quit.
  const std::string input = "ゆうこ\n\nn\nabc\nばいばい\nn\n2\nn\nばいばい\ny\n";

  const Outcome first = RunWith(arguments, input);
  ASSERT_EQ(first.status, 0) << first.err;
  // The part of たろう is taken from the program's own output, so this checks that file and log
  // agree, not which words he uses. The headers must stand in the file only, as the next
  // comparison shows.
  const std::string once =
      "ぺちゃりん 会話の記録　相手: みき　あなた: ゆうこ　2026-03-05 09:00\n"
      "［みき　　］　こんにちは、みきです\n"
      "［ゆうこ　］　ａｂｃ\n"
      "［みき　　］　えーびーしーだね\n"
      "［ゆうこ　］　ばいばい\n"
      "［みき　　］　またね\n"
      "ぺちゃりん 会話の記録　相手: たろう　あなた: ゆうこ　2026-03-05 09:00\n" +
      first.out.substr(first.out.find("［たろう"));
  EXPECT_EQ(ReadAll(record), once);
  // The file holds exactly the log's lines, each conversation after its header.
  EXPECT_EQ(first.out,
            "［みき　　］　こんにちは、みきです\n"
            "［ゆうこ　］　ａｂｃ\n"
            "［みき　　］　えーびーしーだね\n"
            "［ゆうこ　］　ばいばい\n"
            "［みき　　］　またね\n" +
                first.out.substr(first.out.find("［たろう")));

  const Outcome second = RunWith(arguments, input);
  ASSERT_EQ(second.status, 0) << second.err;
  // The second run adds to the file. Its text is the same because seed and clock are fixed and
  // neither conversation was saved.
  EXPECT_EQ(ReadAll(record), once + once);
}

TEST_F(TermProgramTest, ALogFileThatCannotBeWrittenIsReportedOnceAndTheConversationGoesOn) {
  std::vector<std::string> arguments = DefaultArguments();
  // The parent folder does not exist, so the file cannot be created, whoever runs the test.
  arguments.insert(arguments.end(), {"--log", (root_ / "missing" / "log.txt").string()});
  // Two conversations in one run: a log tried anew for each would be reported twice.
  const Outcome run = RunWith(arguments, "ゆうこ\n\nn\nabc\nばいばい\nn\n1\nn\nばいばい\ny\n");

  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "［みき　　］　えーびーしーだね\n")) << run.out;
  std::size_t reports = 0;
  // Counts every mention of the file name on standard error, whatever the wording around it.
  for (std::size_t at = run.err.find("log.txt"); at != std::string::npos;
       at = run.err.find("log.txt", at + 1)) {
    ++reports;
  }
  EXPECT_EQ(reports, 1u) << run.err;
  EXPECT_TRUE(Contains(run.err, "the conversations are no longer saved there")) << run.err;
}

// The file checker's whole report on each fixture: what a load skips, merges or
// cannot read, line by line, then the encoding, the counts and the verdict.
TEST_F(TermProgramTest, TheCheckerReportsEachFixtureWhole) {
  struct Case {
    const char* fixture;
    // 1 as soon as anything is not loaded. Remarks alone keep it 0, as with the half-width space
    // or the characters that Shift-JIS lacks.
    int status;
    // The free places are counted from 500, so 2 categories leave 498. The last line counts
    // findings, not file lines: a finding that covers several lines, such as two responses before
    // the first category, adds one.
    std::vector<std::string> report;  // each line after the file's name
  };
  const Case cases[] = {
      {"blank_lines_between_blocks.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":3: 空行です（読み込まれません）",
        ":6: 空行です（読み込まれません）", ":7: カテゴリ「鳥」に返事がありません（読み込まれません）",
        ":8: 空行です（読み込まれません）", ": カテゴリ 2（空き 498）、返事 2",
        ": 読み込まれないものが 4 件あります"}},
      // Text all the same: read, though as Shift-JIS nothing of it is kept.
      {"broken_utf8_read_as_shift_jis.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":1: Shift-JIS の文字ではないバイトがあります（1バイト目。会話では〓になります）",
        ":1: カテゴリ「〓〓譛〓蛻昴〓謖ｨ諡ｶ」に返事がありません（読み込まれません）",
        ":2: Shift-JIS の文字ではないバイトがあります（3バイト目。会話では〓になります）",
        ":2: カテゴリ「縲〓縺薙ｓ縺ｫ縺｡縺ｯ」に返事がありません（読み込まれません）",
        ":3: カテゴリ「迥ｬ」に返事がありません（読み込まれません）",
        ":4: Shift-JIS の文字ではないバイトがあります（3バイト目。会話では〓になります）",
        ":4: UTF-8 として正しくないバイトがあるので（4バイト目）、Shift-JIS として読みます",
        ":4: カテゴリ「縲〓〓」に返事がありません（読み込まれません）", ": カテゴリ 0（空き 500）、返事 0",
        ": 読み込まれないものが 7 件あります"}},
      {"duplicate_responses.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":3: 同じ返事が2行目にあります（読み込まれません）",
        ": カテゴリ 1（空き 499）、返事 1", ": 読み込まれないものが 1 件あります"}},
      {"empty.dat",
       0,
       {": 文字コード Shift-JIS、改行 なし", ": カテゴリ 0（空き 500）、返事 0",
        ": 読み込まれない行はありません"}},
      {"empty_category_line_skips_responses.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":4: 空行のあとの返事です（読み込まれません。5行目までの2行）",
        ": カテゴリ 2（空き 498）、返事 2", ": 読み込まれないものが 1 件あります"}},
      {"five_hundred_and_two_categories.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":1001: カテゴリが500を超えています（「話題501」から後の2カテゴリは読み込まれません）",
        ": カテゴリ 500（空き 0）、返事 500", ": 読み込まれないものが 1 件あります"}},
      {"half_width_space_is_not_the_marker.dat",
       0,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":1: カテゴリ「 犬」は半角の空白で始まっています（返事の印は全角の空白です）",
        ": カテゴリ 1（空き 499）、返事 1", ": 読み込まれない行はありません"}},
      {"last_line_without_line_end.dat",
       0,
       {": 文字コード Shift-JIS、改行 CR LF、最後の行には改行なし", ": カテゴリ 2（空き 498）、返事 2",
        ": 読み込まれない行はありません"}},
      {"lf_only_line_ends.dat",
       0,
       {": 文字コード Shift-JIS、改行 LF", ": カテゴリ 2（空き 498）、返事 3",
        ": 読み込まれない行はありません"}},
      {"malformed_bytes.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":1: Shift-JIS の文字ではないバイトがあります（1バイト目。会話では〓になります）",
        ":3: Shift-JIS の文字ではないバイトがあります（1バイト目。会話では〓になります）",
        ":7: Shift-JIS の文字ではないバイトがあります（3バイト目。会話では〓になります）",
        ": カテゴリ 3（空き 497）、返事 4", ": 読み込まれないものが 3 件あります"}},
      {"marked_lines_with_dictionary.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":11: 同じ返事が10行目にあります（読み込まれません）",
        ":12: 知らない印か、「試験」の下では使われない印の行です（ファイルには残りますが、使われません）",
        ":20: 知らない印か、「＠最初の挨拶」の下では使われない印の行です（ファイルには残りますが、使われません）",
        ":21: カテゴリ「おめでとう」には印のついた返事しかありません（ふつうの返事もひとつは書いてください。"
        "辞書が使えないときは答えません）",
        ": カテゴリ 5（空き 495）、返事 4、印の返事 4、別名 2", ": 読み込まれないものが 1 件あります"}},
      {"marked_lines_without_dictionary.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":4: 空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので読み込まれません）",
        ":8: 空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので読み込まれません。12行目までの5行）",
        ":16: 空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので読み込まれません）",
        ":20: 空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので読み込まれません）",
        ":21: カテゴリ「おめでとう」に返事がありません（読み込まれません）",
        ":23: 空行のあとの印のついた返事です（＠言葉の探しかたに「辞書」が無いので読み込まれません）",
        ": カテゴリ 4（空き 496）、返事 4", ": 読み込まれないものが 6 件あります"}},
      {"marker_only_lines.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":3: 返事の印（全角の空白）だけの行です（読み込まれません）",
        ":5: 返事の印（全角の空白）だけの行です（読み込まれません）", ": カテゴリ 2（空き 498）、返事 1",
        ": 読み込まれないものが 2 件あります"}},
      {"mixed_line_ends.dat",
       0,
       {": 文字コード Shift-JIS、改行 CR LF と LF が混ざっています（CR LF 2行、LF 2行）",
        ": カテゴリ 2（空き 498）、返事 2", ": 読み込まれない行はありません"}},
      {"one_name_in_two_blocks.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":6: カテゴリ「犬」は1行目にもあります（返事はひとつのカテゴリにまとめられます）",
        ":7: 同じ返事が2行目にあります（読み込まれません）", ": カテゴリ 2（空き 498）、返事 4",
        ": 読み込まれないものが 1 件あります"}},
      {"responses_before_first_category.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":1: 最初のカテゴリより前の返事です（読み込まれません。2行目までの2行）",
        ": カテゴリ 1（空き 499）、返事 1", ": 読み込まれないものが 1 件あります"}},
      {"thirty_one_lines_with_a_duplicate_in_one_block.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF", ":30: 同じ返事が6行目にあります（読み込まれません）",
        ":31: 同じ返事が2行目にあります（読み込まれません）",
        ":32: ひとつのカテゴリ行の下に返事の行が30を超えています（31番目以降の行は読み込まれません）",
        ": カテゴリ 1（空き 499）、返事 28", ": 読み込まれないものが 3 件あります"}},
      {"thirty_one_responses_in_one_block.dat",
       1,
       {": 文字コード Shift-JIS、改行 CR LF",
        ":31: 返事が29を超えています（このカテゴリの30番目以降は読み込まれません。32行目までの2行）",
        ": カテゴリ 1（空き 499）、返事 29", ": 読み込まれないものが 1 件あります"}},
      {"utf16_with_its_mark.dat",
       1,
       {": 文字コード Shift-JIS、改行 LF、最後の行には改行なし",
        ": Shift-JIS か UTF-8 の知識ファイルではありません（ぺちゃりんは読み込まず、保存もしません）",
        ": 読み込まれないものが 1 件あります"}},
      {"utf8_bom_with_invalid_bytes.dat",
       1,
       {": 文字コード UTF-8（BOM つき）、改行 CR LF",
        ":3: UTF-8 の文字ではないバイトがあります（4バイト目。会話では〓になります）",
        ": カテゴリ 2（空き 498）、返事 3", ": 読み込まれないものが 1 件あります"}},
      {"utf8_lf_with_characters_beyond_code_page_932.dat",
       0,
       {": 文字コード UTF-8、改行 LF",
        ":2: Shift-JIS にない文字があります（会話では〓になりますが、ファイルにはそのまま残ります）",
        ":3: Shift-JIS にない文字があります（会話では〓になりますが、ファイルにはそのまま残ります）",
        ": カテゴリ 2（空き 498）、返事 3", ": 読み込まれない行はありません"}},
      {"utf8_with_bom_crlf.dat",
       0,
       {": 文字コード UTF-8（BOM つき）、改行 CR LF", ": カテゴリ 2（空き 498）、返事 2",
        ": 読み込まれない行はありません"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string path = std::string(PECHARIN_FIXTURE_DIR) + "/" + c.fixture;
    // Taken before the run, because the checker gets the fixture itself and not a copy.
    const std::string before = ReadAll(path);
    const Outcome run = RunWith({"--check", path}, "");
    std::string expected;
    // Every line of a report begins with the path as it was given on the command line.
    for (const std::string& line : c.report) expected += path + line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, c.status);
    // Compared inside EXPECT_TRUE so that a failure does not print the bytes of the file.
    EXPECT_TRUE(ReadAll(path) == before) << "the checker changed the file";
  }
}

TEST_F(TermProgramTest, TheCheckerTakesSeveralFilesAndNeedsOne) {
  WriteAll(AppPath("good.dat"), "犬\n　わん\n");
  const Outcome both =
      RunWith({"--check", AppPath("good.dat").string(), AppPath("missing.dat").string()}, "");
  // The missing file gets its line on standard output like any finding, and the good one before it
  // is still reported in full. One bad file makes the status of the whole call 1; the good file
  // alone gives 0.
  EXPECT_EQ(both.out, AppPath("good.dat").string() + ": 文字コード UTF-8、改行 LF\n" +
                          AppPath("good.dat").string() + ": カテゴリ 1（空き 499）、返事 1\n" +
                          AppPath("good.dat").string() + ": 読み込まれない行はありません\n" +
                          AppPath("missing.dat").string() + ": ファイルがありません\n");
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(RunWith({"--check", AppPath("good.dat").string()}, "").status, 0);
  // No file at all is an error in the arguments, status 2, not a failed check.
  const Outcome none = RunWith({"--check"}, "");
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(Contains(none.err, "--check needs one or more knowledge files")) << none.err;
}

// A partner list and a knowledge file in UTF-8, through the whole program: names and
// file names are read as UTF-8, and the save keeps the encoding, the line ends and
// every untouched byte, with what was typed as it was typed.
TEST_F(TermProgramTest, AUtf8PartnerKeepsItsFileAsItWasWithWhatWasLearntAsTyped) {
  struct Case {
    const char* name;
    const char* bom;
    const char* lineEnd;
  };
  const Case cases[] = {
      {"with the mark, CR LF", "\xEF\xBB\xBF", "\r\n"},
      {"without the mark, LF", "", "\n"},
  };
  // Builds both the files written and the bytes expected after the save: the mark once at the
  // front, then each line with the line end of the case.
  const auto lines = [](const Case& c, const std::vector<std::string>& text) {
    std::string out = c.bom;
    for (const std::string& line : text) out += line + c.lineEnd;
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(AppPath("namelist.dat"), lines(c, {"ぺこ😀,ぺこ.dat", "みき,miki.dat"}));
    const std::vector<std::string> knowledge = {
        "＠最初の挨拶", "　こんにちは😀、ぺこです", "＠最後の挨拶", "　またね𠮷", "犬", "　わん〜"};
    WriteAll(AppPath("ぺこ.dat"), lines(c, knowledge));
    // The typed line holds two characters that code page 932 does not have, one as its first and
    // one as its last.
    const Outcome run = Run("ゆうき\n1\ny\n𠮷野家が好き 👍\nさようなら\ny\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "  1  ぺこ〓　　　ぺこ.dat\n")) << run.err;
    // The log shows those characters as geta marks, in names, in replies and in what was typed;
    // the file below must keep the originals.
    EXPECT_EQ(run.out,
              "［ぺこ〓　］　こんにちは〓、ぺこです\n［ゆうき　］　〓野家が好き　〓\n"
              "［ぺこ〓　］　「野家」について教えてね\n［ゆうき　］　さようなら\n［ぺこ〓　］　またね〓\n");
    // The only difference from what was written is the learnt line, placed after the greeting's
    // last response. Its half-width space has become a full-width one.
    EXPECT_EQ(ReadAll(AppPath("ぺこ.dat")),
              lines(c, {"＠最初の挨拶", "　こんにちは😀、ぺこです", "　𠮷野家が好き　👍", "＠最後の挨拶",
                        "　またね𠮷", "犬", "　わん〜"}));
  }
}

// A program on a terminal: keys are sent only once it shows its prompt.
class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& arguments) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    // forkpty makes the new terminal the child's controlling terminal and its standard input,
    // output and error. Log and messages therefore arrive mixed in one stream, in output_.
    child_ = forkpty(&master_, nullptr, nullptr, &size);
    if (child_ == 0) {
      std::vector<char*> argv{const_cast<char*>(PECHARIN_TERM_PROGRAM)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(PECHARIN_TERM_PROGRAM, argv.data());
      _exit(127);
    }
  }
  // Closing the master hangs up the terminal, which also reaches a child that is still running
  // because a test stopped early.
  ~Terminal() {
    if (master_ >= 0) close(master_);
  }

  // False when forkpty failed; the tests ask this before they wait or type.
  bool Started() const { return child_ > 0; }

  // Reads until what the program wrote ends with the text: it waits there for keys.
  bool WaitFor(const std::string& ending) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Compares the end of everything read so far, before reading more, so text that has already
    // arrived counts. The ending must be the very last bytes written, including any escape
    // sequence after the prompt.
    while (!EndsWith(ending)) {
      // ReadSome returns true after 100 ms of silence too, so the deadline is looked at again even
      // when the program writes nothing.
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
    return true;
  }

  // Arrives as if from a keyboard, so Enter is \r and Backspace \x7f.
  void Type(const std::string& keys) { (void)!write(master_, keys.data(), keys.size()); }

  // Reads to the end and returns the exit status.
  int Finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The output has to be drained before waiting: a program blocked on a full terminal buffer
    // would never end.
    while (std::chrono::steady_clock::now() < deadline && ReadSome(100)) {
    }
    // The line settings as the program left them.
    termios settings{};
    // On Linux the master gives the settings of the terminal the program used, even after the
    // program has gone. Should the call fail, the flags stay 0 and the tests for ICANON and ECHO
    // fail.
    if (tcgetattr(master_, &settings) == 0) finalLocalFlags_ = settings.c_lflag;
    int status = 0;
    waitpid(child_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  const std::string& Output() const { return output_; }
  tcflag_t FinalLocalFlags() const { return finalLocalFlags_; }

 private:
  bool EndsWith(const std::string& ending) const {
    // The length is compared first, since the subtraction of unsigned sizes would wrap round for
    // an output shorter than the ending.
    return output_.size() >= ending.size() &&
           output_.compare(output_.size() - ending.size(), ending.size(), ending) == 0;
  }

  // False at the end of the program's output.
  bool ReadSome(int milliseconds) {
    pollfd ready{master_, POLLIN, 0};
    // Silence is not the end, so a timeout counts as success with nothing read.
    if (poll(&ready, 1, milliseconds) <= 0) return true;
    char bytes[4096];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    // Linux reports the end as an error, EIO, once the program has closed its side, so a negative
    // count is the normal finish here.
    if (count <= 0) return false;
    output_.append(bytes, static_cast<std::size_t>(count));
    return true;
  }

  int master_ = -1;
  pid_t child_ = -1;
  std::string output_;
  tcflag_t finalLocalFlags_ = 0;
};

TEST_F(TermProgramTest, OnATerminalLinesAreEditedByWholeCharacters) {
  Terminal terminal(DefaultArguments());
  ASSERT_TRUE(terminal.Started());

  ASSERT_TRUE(terminal.WaitFor("[あなた　] ")) << terminal.Output();
  terminal.Type("ゆうこ\r");
  ASSERT_TRUE(terminal.WaitFor("[1]: ")) << terminal.Output();
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  terminal.Type("n\r");
  // Each Backspace takes one Japanese character, and Ctrl-U the whole line.
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  // Two Backspaces take く and き, and け follows the か that is left: かけ. Deleting by bytes would
  // leave a broken character, as each of these is three bytes long.
  terminal.Type("かきく\x7f\x7fけ\r");
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  // Ctrl-U clears まちがい, so only ばいばい is sent, which leads to the quit question.
  terminal.Type("まちがい\x15ばいばい\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  // Ctrl-D on an empty line: the user is gone, which answers Yes to the quit question.
  terminal.Type("\x04");

  EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
  // The label is part of the text searched for, so the finished line must stand directly behind it
  // on the screen, ended by CR LF.
  EXPECT_TRUE(Contains(terminal.Output(), "［ゆうこ　］　かけ\r\n")) << terminal.Output();
  EXPECT_TRUE(Contains(terminal.Output(), "［ゆうこ　］　ばいばい\r\n")) << terminal.Output();
  EXPECT_TRUE(Contains(terminal.Output(), "ばいばぁ～い、またねぇ～"));
  EXPECT_TRUE(terminal.FinalLocalFlags() & ICANON) << "the terminal was left in editing mode";
  EXPECT_TRUE(terminal.FinalLocalFlags() & ECHO) << "the terminal was left without echo";
}

TEST_F(TermProgramTest, OnATerminalAFullLineTakesNoMoreKeys) {
  Terminal terminal(DefaultArguments());
  ASSERT_TRUE(terminal.Started());

  ASSERT_TRUE(terminal.WaitFor("[あなた　] ")) << terminal.Output();
  terminal.Type("ゆうこ\r");
  ASSERT_TRUE(terminal.WaitFor("[1]: ")) << terminal.Output();
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  terminal.Type("n\r");
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  // 999 characters and three more: the first of them fills the line, the others ring.
  terminal.Type(std::string(999, 'a') + "あいう\r");
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  terminal.Type("ばいばい\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  terminal.Type("y\r");

  EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
  std::string kept = "［ゆうこ　］　";
  for (int i = 0; i < 999; ++i) kept += "ａ";
  EXPECT_TRUE(Contains(terminal.Output(), kept + "あ\r\n")) << terminal.Output();
  // Two characters are refused, い and う, but only one bell is expected for them.
  EXPECT_EQ(std::count(terminal.Output().begin(), terminal.Output().end(), '\a'), 1);
  EXPECT_TRUE(Contains(terminal.Output(), "1 行は 1000 文字までです。それより後ろは切りました。"));
}

TEST_F(TermProgramTest, OnATerminalUpRecallsTheLastLineAndTheCaretEditsInTheMiddle) {
  Terminal terminal(DefaultArguments());
  ASSERT_TRUE(terminal.Started());

  ASSERT_TRUE(terminal.WaitFor("[あなた　] ")) << terminal.Output();
  terminal.Type("ゆうこ\r");
  ASSERT_TRUE(terminal.WaitFor("[1]: ")) << terminal.Output();
  terminal.Type("\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  terminal.Type("n\r");
  // The name and the answers are no conversation lines: Up finds nothing yet.
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  // Up is pressed with an empty history and must leave the line empty; otherwise the name or an
  // answer would stand before ねこが好き.
  terminal.Type("\033[Aねこが好き\r");
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  terminal.Type("\033[A\r");
  // を becomes が two characters from the end, and だ goes at the end.
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  // The two Left keys use the two forms a terminal may send, ESC [ D and ESC O D. They put the
  // caret between を and す, Backspace removes を, が is inserted there, and ESC [ F is End before だ:
  // いぬがすきだ.
  terminal.Type("いぬをすき\033[D\033OD\x7fが\033[Fだ\r");
  ASSERT_TRUE(terminal.WaitFor("［ゆうこ　］　")) << terminal.Output();
  terminal.Type("ばいばい\r");
  ASSERT_TRUE(terminal.WaitFor("[Y/n] ")) << terminal.Output();
  terminal.Type("y\r");

  EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();
  const std::string& output = terminal.Output();
  // Counts finished lines only: the CR LF in the search text leaves out the states in which the
  // line was still being edited.
  std::size_t recalled = 0;
  for (std::size_t at = output.find("［ゆうこ　］　ねこが好き\r\n"); at != std::string::npos;
       at = output.find("［ゆうこ　］　ねこが好き\r\n", at + 1)) {
    ++recalled;
  }
  EXPECT_EQ(recalled, 2u) << "typed once, recalled once:\n" << output;
  EXPECT_TRUE(Contains(output, "［ゆうこ　］　いぬがすきだ\r\n")) << output;
  EXPECT_TRUE(Contains(output, "［ゆうこ　］　ばいばい\r\n")) << output;
}

}  // namespace
}  // namespace pecharin::term
