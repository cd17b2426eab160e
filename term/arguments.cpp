// SPDX-License-Identifier: MIT
#include "term/arguments.h"

#include "program/exit_status.h"
#include "text/limits.h"
#include "text/version.h"

#include <charconv>

namespace pecharin::term {

namespace {

// Exactly `digits` decimal digits at pos, as a number; -1 otherwise.
int Digits(std::string_view text, std::size_t pos, std::size_t digits) {
  // Text that ends too soon gives -1 instead of a read past its end, because every position is
  // compared with the size first. ParseClock needs no separate test for that result: -1 lies below
  // the lowest year, month, day, hour and minute it accepts.
  int value = 0;
  for (std::size_t i = pos; i < pos + digits; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    // For "07" the value goes 0, then 0 * 10 + 7 = 7. ParseClock asks for four digits at most, so
    // the value stays within 9999 and cannot overflow.
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// The month must be from 1 to 12, since it picks the entry of the table. A century is a leap year
// only when 400 divides it: February has 29 days in 2000 and 2024, but 28 in 1900.
int DaysInMonth(int year, int month) {
  static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : Days[month - 1];
}

// The whole text has to be the number. "5x" stops at the x, before the end, and is refused; so are
// a sign, a leading blank and 18446744073709551616, which no longer fits 64 bits. 0 is a seed like
// any other, which is why failure is an empty optional and not a special value.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A whole number from 1, as an argument gives it.
std::optional<int> ParseNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Unlike in ParseSeed, a minus sign does parse here, as the type is signed; "-3" is then refused
  // by the test for values below 1. "007" gives 7, and 2147483648 is refused as out of range where
  // int has 32 bits.
  if (text.empty() || error != std::errc() || stop != end || value < 1) return std::nullopt;
  return value;
}

}  // namespace

// The text is one long sum of pieces, and each piece holds both languages side by side, so a
// change to one has to be made in its neighbour too. Limits, turns and statuses are put in from
// their constants, which keeps the help in step with the values the code uses. The last piece ends
// without a line end.
std::string HelpText(program::MessageLanguage language) {
  const bool japanese = language == program::MessageLanguage::Japanese;
  // Each text in English, then in Japanese.
  const auto say = [japanese](const std::string& english, const std::string& inJapanese) {
    return japanese ? inJapanese : english;
  };
  const auto status = [](int number, std::string_view meaning) {
    // With a number of one digit the meaning starts after five characters. The second line of the
    // text for LostOutputStatus is indented by five blanks to match.
    return "  " + std::to_string(number) + "  " + std::string(meaning) + "\n";
  };
  // The division drops any remainder, so the figure is exact only for a limit of whole megabytes;
  // one and a half would be shown as "1 MB".
  const auto megabytes = [](std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; };
  const std::string lineChars = std::to_string(text::MaxLineChars);
  const std::string knowledgeSize = megabytes(text::MaxKnowledgeBytes);
  const std::string partnerListSize = megabytes(text::MaxPartnerListBytes);
  // The English side reuses Usage and adds the line for --help and --version, which Usage lacks.
  // The Japanese side spells everything out, so an option added to Usage has to be added there by
  // hand.
  return say(std::string(Usage) + "\n       pecharin-term --help | --version\n\n",
             "使い方: pecharin-term [--dir フォルダ] [--seed 数] [--clock YYYY-MM-DDTHH:MM]\n"
             "                      [--log ファイル]\n"
             "        pecharin-term --check ファイル...\n"
             "        pecharin-term [--dir フォルダ] [--seed 数] [--clock YYYY-MM-DDTHH:MM]\n"
             "                      --duet A B [--turns 数]\n"
             "        pecharin-term --help | --version\n\n") +
         say("A conversation on the terminal: the log on standard output, everything else on\n"
             "standard error, every answer the next line of standard input.\n",
             "端末で会話します。会話の履歴は標準出力に、それ以外の表示はすべて標準エラーに\n"
             "出ます。答えはすべて標準入力の次の行です。\n") +
         say("\nOptions:\n", "\nオプション:\n") +
         say("  --dir DIR     the partners and knowledge files in DIR, not the user's data folder\n",
             "  --dir フォルダ    利用者のデータのフォルダではなく、フォルダにある話し相手と\n"
             "                    知識ファイルを使う\n") +
         say("  --seed N      the random seed (0 to 18446744073709551615); else from the clock\n",
             "  --seed 数         乱数の種（0 から 18446744073709551615 まで）。\n"
             "                    指定しなければ時計から決める\n") +
         say("  --clock YYYY-MM-DDTHH:MM  the local time the remarks on the date read\n",
             "  --clock YYYY-MM-DDTHH:MM  日付や時刻の話に使う現地時刻\n") +
         say("  --log FILE    add each conversation to FILE as UTF-8 text (a header line, then\n"
             "                the log), making FILE when it is missing\n",
             "  --log ファイル    会話をひとつずつ UTF-8 のテキスト（見出しの行と履歴）で\n"
             "                    ファイルの後ろに書き足す。ファイルが無ければ作る\n") +
         say("  --duet A B    partners A and B of the list (by number) talk with each other; the\n"
             "                talk on standard output, nothing saved\n",
             "  --duet A B        一覧の A 番目と B 番目の相手どうしを話させる。会話は\n"
             "                    標準出力に出し、何も保存しない\n") +
         say("  --turns N     replies in a duet after the greetings (1 to " + std::to_string(MaxDuetTurns) +
                 ", default " + std::to_string(DefaultDuetTurns) + ")\n",
             "  --turns 数        あいさつのあとに答える回数（1 から " + std::to_string(MaxDuetTurns) +
                 " まで、既定は " + std::to_string(DefaultDuetTurns) + "）\n") +
         say("  -h, --help    show this and exit\n", "  -h, --help        この説明を出して終わる\n") +
         say("  --version     show the version and exit\n",
             "  --version         バージョンを出して終わる\n") +
         say("\nExit status:\n", "\n終了ステータス:\n") +
         status(program::NormalEndStatus, say("normal end", "ふつうの終了")) +
         status(program::UnusableFilesStatus,
                say("the partner list cannot be used, or a knowledge file was not saved in full",
                    "話し相手の一覧が使えない、または知識ファイルに覚えたことを保存しきれなかった")) +
         status(program::UnusableArgumentsStatus, say("unusable arguments", "引数が使えない")) +
         status(program::LostOutputStatus,
                say("standard output failed, so the log is not complete; the conversation\n"
                    "     went on and was saved as usual (when 1 applies as well, the status is 1)",
                    "標準出力に書けなくなり、履歴が途中で途切れた。会話はそのまま続き、\n"
                    "     いつもどおり保存された（1 にも当たるときは 1）")) +
         // clang-format off
         say("\nLimits: a line is at most " + lineChars + " characters (the rest is cut, with a notice);\n"
             "a knowledge file at most " + knowledgeSize + ", counted in Shift-JIS with CR LF line ends\n"
             "(a UTF-8 or LF file is counted so too; a larger one is not read and never saved over);\n"
             "namelist.dat at most " + partnerListSize + ".\n",
             "\n大きさの限度: 1 行は " + lineChars + " 文字まで（それより長い行は後ろを切り、\n"
             "そう知らせます）。知識ファイルは Shift-JIS で改行を CR LF として数えて " + knowledgeSize + " まで\n"
             "（UTF-8 や LF のファイルもそう数えます。それより大きいファイルは読み込まず、上書きもしません）。\n"
             "namelist.dat は " + partnerListSize + " までです。\n") +
         // clang-format on
         say("\nKnowledge files and namelist.dat are read in Shift-JIS or UTF-8 (with or without a\n"
             "byte-order mark); a knowledge file is saved in the encoding and with the line ends\n"
             "it came with (a Shift-JIS one always with CR LF), a new one in Shift-JIS.\n",
             "\n知識ファイルと namelist.dat は、Shift-JIS でも UTF-8 でも読めます（BOM の有無は\n"
             "問いません）。知識ファイルは読んだときの文字コードと改行のまま保存し\n"
             "（Shift-JIS のファイルはいつも CR LF）、新しいファイルは Shift-JIS で作ります。\n") +
         say("\n--check FILE... reports, line by line and in Japanese, what a load of each\n"
             "knowledge file would skip, merge or not read, its encoding, its line ends and its\n"
             "counts; it changes nothing. Its status is 0 when nothing would be lost, 1 otherwise.",
             "\n--check ファイル... は、それぞれの知識ファイルを読み込むときに飛ばす行、\n"
             "まとめる行、読めない行を行番号つきで日本語で知らせ、文字コード、改行、\n"
             "カテゴリと返事の数も出します。ファイルは変えません。終了ステータスは、\n"
             "何も失われなければ 0、失われるものがあれば 1 です。");
}

std::string VersionText() { return "pecharin-term " + std::string(text::Version); }

// Length and separators come first, so the fixed offsets below always lie inside the text.
// Anything but digits between the separators turns into -1 and fails the range test.
std::optional<conversation::LocalTime> ParseClock(std::string_view text) {
  // YYYY-MM-DDTHH:MM
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') {
    return std::nullopt;
  }
  conversation::LocalTime time;
  time.year = Digits(text, 0, 4);
  time.month = Digits(text, 5, 2);
  time.day = Digits(text, 8, 2);
  time.hour = Digits(text, 11, 2);
  time.minute = Digits(text, 14, 2);
  // The order matters: the month is known to be from 1 to 12 before DaysInMonth uses it as an
  // index. "2023-02-29T10:00" fails on the day, as that February has 28, and "24:00" fails on the
  // hour.
  if (time.year < 1 || time.month < 1 || time.month > 12 || time.day < 1 ||
      time.day > DaysInMonth(time.year, time.month) || time.hour < 0 || time.hour > 23 || time.minute < 0 ||
      time.minute > 59) {
    return std::nullopt;
  }
  return time;
}

// Options are written as they are read, so after a false return the ones before the unusable
// argument are already set. --help and --version do not end the loop: in "--help --bogus" the
// second argument still makes the call fail.
bool ParseArguments(int count, const char* const arguments[], Options& options, std::string& problem) {
  for (int i = 0; i < count; ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") {
      // Only arguments that are not options could follow, and the program takes none.
      if (i + 1 < count) {
        problem = "unexpected argument: " + std::string(arguments[i + 1]);
        return false;
      }
      // Leaving the loop, rather than returning, lets the test of --turns at the end still run.
      break;
    }
    // A lone "-" and an empty argument are refused here as well, since neither can name an option.
    if (!argument.starts_with("-") || argument == "-") {
      problem = "unexpected argument: " + std::string(argument);
      return false;
    }
    // --name=value
    std::string_view option = argument;
    // An attached value that is empty differs from none at all: "--dir=" carries an empty value,
    // while "--dir" takes the next argument.
    std::optional<std::string_view> attached;
    // Only the first "=" splits, so "--log=a=b" names the file "a=b". An argument with a single
    // dash is never split; "-h=1" stays whole and ends as an unknown argument.
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != argument.npos) {
      option = argument.substr(0, equals);
      attached = argument.substr(equals + 1);
    }
    if (option == "--help" || option == "-h" || option == "--version") {
      if (attached) {
        problem = std::string(option) + " takes no value";
        return false;
      }
      (option == "--version" ? options.version : options.help) = true;
      continue;
    }
    if (option == "--check") {
      // Everything that follows is taken as a file name, even if it looks like an option: "--check
      // --help" checks a file called --help. Options that go with it therefore have to stand
      // before it.
      options.checkFiles.assign(arguments + i + 1, arguments + count);
      if (options.checkFiles.empty()) {
        problem = "--check needs one or more knowledge files";
        return false;
      }
      return true;
    }
    if (option == "--duet") {
      // Both places must exist before either is read. The second number is read only if the first
      // was usable, so the one test of second covers a missing, unusable or attached value.
      const std::optional<int> first =
          i + 2 < count && !attached ? ParseNumber(arguments[i + 1]) : std::nullopt;
      const std::optional<int> second = first ? ParseNumber(arguments[i + 2]) : std::nullopt;
      if (!second) {
        problem = "--duet needs two partner numbers, counted from 1";
        return false;
      }
      // Only the lower end of the numbers is settled here. The length of the partner list is not
      // known yet, so RunDuet compares them with it.
      options.duet = std::make_pair(*first, *second);
      i += 2;
      continue;
    }
    // The options that get past this test all take exactly one value, so the missing value can be
    // handled once for all of them. An unknown option at the end of the line is reported as
    // unknown, not as lacking a value.
    if (option != "--dir" && option != "--seed" && option != "--clock" && option != "--log" &&
        option != "--turns") {
      problem = "unknown argument: " + std::string(option);
      return false;
    }
    if (!attached && i + 1 >= count) {
      problem = std::string(option) + " needs a value";
      return false;
    }
    // The index moves on only when the value is an argument of its own, and the test above has
    // made sure there is one. That argument is taken whatever it looks like, so "--dir --seed"
    // names a directory "--seed".
    const std::string_view value = attached ? *attached : std::string_view(arguments[++i]);
    if (option == "--dir" || option == "--log") {
      // In Options an empty string stands for an option that was not given, so an empty value
      // would silently pass for that.
      if (value.empty()) {
        problem = option == "--dir" ? "--dir needs a directory" : "--log needs a file";
        return false;
      }
      (option == "--dir" ? options.directory : options.logFile) = value;
    } else if (option == "--turns") {
      const std::optional<int> turns = ParseNumber(value);
      if (!turns || *turns > MaxDuetTurns) {
        problem = "--turns needs a whole number from 1 to " + std::to_string(MaxDuetTurns) + ": " +
                  std::string(value);
        return false;
      }
      options.turns = *turns;
    } else if (option == "--seed") {
      options.seed = ParseSeed(value);
      if (!options.seed) {
        problem = "--seed needs a whole number from 0 to 18446744073709551615: " + std::string(value);
        return false;
      }
    } else {
      // This branch is reached by --clock alone, because the list of names above lets nothing else
      // through. A new option with a value needs its name in that list and a branch before this
      // one.
      options.clock = ParseClock(value);
      if (!options.clock) {
        problem = "--clock needs a local time as YYYY-MM-DDTHH:MM: " + std::string(value);
        return false;
      }
    }
  }
  // This waits until all arguments are read, since "--turns 5 --duet 1 2" is as good as the other
  // order.
  if (options.turns && !options.duet) {
    problem = "--turns goes with --duet";
    return false;
  }
  return true;
}

}  // namespace pecharin::term
