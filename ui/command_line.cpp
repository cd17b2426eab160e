// SPDX-License-Identifier: MIT
#include "ui/command_line.h"

#include "program/exit_status.h"
#include "program/message_language.h"
#include "text/version.h"

#include <csignal>
#include <cstdio>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace pecharin::ui {

namespace {

// The options QGuiApplication and QApplication read themselves, with a value and without.
constexpr const char* QtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "qmljsdebugger",
};
// The two lists decide how the next word is read. With platform among the options that take a
// value, "-platform offscreen" is one option; listed here instead, "offscreen" would be left over
// as a positional argument and the command line refused.
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// False when the stream could not take the whole text.
bool Print(std::FILE* stream, const QString& text) {
  // The size is counted in bytes after the conversion, since a Japanese character may take several
  // bytes in the locale's encoding.
  const QByteArray bytes = text.toLocal8Bit();
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  // fwrite may only fill the stream's buffer; the flush makes a full disk or a closed pipe show up
  // here, while the status can still tell of it.
  return std::fwrite(bytes.constData(), 1, size, stream) == size && std::fflush(stream) == 0;
}

// The usage, the options and the exit statuses, in English or in Japanese.
QString HelpText(program::MessageLanguage language, const QString& programName) {
  const bool japanese = language == program::MessageLanguage::Japanese;
  // Each text in English, then in Japanese.
  const auto say = [japanese](const char* english, const char* inJapanese) {
    return QString::fromUtf8(japanese ? inJapanese : english);
  };
  // The first arg fills %1 with the number, the second fills %2 with the meaning.
  const auto status = [](int number, const QString& meaning) {
    return QStringLiteral("  %1  %2\n").arg(number).arg(meaning);
  };
  // The arg(programName) belongs to the usage line alone; the pieces added after it are not
  // searched for markers.
  return say("Usage: %1 [options]\n", "使い方: %1 [オプション]\n").arg(programName) +
         say("A conversation partner for Japanese text, on the desktop.\n",
             "日本語で会話するデスクトップの話し相手です。\n") +
         say("\nOptions:\n", "\nオプション:\n") +
         say("  -h, --help  Show this help and exit.\n", "  -h, --help  この説明を出して終わる\n") +
         say("  --version   Show the version and exit.\n", "  --version   バージョンを出して終わる\n") +
         say("\nQt's standard options, such as -platform NAME and -style STYLE, are accepted too.\n",
             "\n-platform 名前 や -style スタイル など、Qt の標準のオプションも使えます。\n") +
         say("\nExit status:\n", "\n終了ステータス:\n") +
         status(program::NormalEndStatus, say("normal end", "ふつうの終了")) +
         status(program::UnusableFilesStatus,
                say("the partner list cannot be used, a knowledge file was not saved in full,\n"
                    "     or there is no display",
                    "話し相手の一覧が使えない、知識ファイルに覚えたことを保存しきれなかった、\n"
                    "     またはディスプレイが無い")) +
         status(program::UnusableArgumentsStatus, say("unusable arguments", "引数が使えない")) +
         status(program::LostOutputStatus, say("standard output failed while answering --help or --version",
                                               "--help や --version の答えを標準出力に書けなかった"));
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // A core application reads the arguments as Qt does and opens no display.
  int count = argc;
  // Qt keeps a reference to count, so count is declared first and outlives core. core is gone on
  // return, which makes room for the QApplication: a process may have one application object at a
  // time.
  const QCoreApplication core(count, argv);
  QCoreApplication::setApplicationName(QStringLiteral("pecharin"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(PECHARIN_VERSION));

  QCommandLineParser parser;
  // Qt's options are single-dash words: "-platform offscreen", not "-p -l -a ...".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Only read here: HelpText describes the options.
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringLiteral("version"));
  parser.addOption(help);
  parser.addOption(version);
  // These are declared so that parse() accepts them; their values are not looked at here.
  for (const char* name : QtOptionsWithValue) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : QtFlags) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  // The result of Print is dropped: when standard error fails there is nowhere left to say so, and
  // the status is the same.
  const auto refuse = [](const QString& problem) {
    Print(stderr, QStringLiteral("pecharin: %1\nTry 'pecharin --help' for more.\n").arg(problem));
    return program::UnusableArgumentsStatus;
  };
  // parse() hands errors back, where process() would print its own text and exit by itself. It
  // fails on an option not declared above and on a missing value.
  if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
  // The program takes no positional arguments. This test and the one before it come ahead of the
  // answers, so "--help extra" is refused instead of answered.
  if (!parser.positionalArguments().isEmpty()) {
    return refuse(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().constFirst()));
  }
  // An answer into a closed pipe is a status, not death by SIGPIPE.
  const auto answer = [](const QString& text) {
    // Set only when there is an answer to print, so a normal start keeps the signal as it was.
    // With it ignored, the write fails, Print returns false and the status is LostOutputStatus.
    std::signal(SIGPIPE, SIG_IGN);
    return Print(stdout, text) ? program::NormalEndStatus : program::LostOutputStatus;
  };
  // Help goes first: "--version --help" shows the help alone.
  if (parser.isSet(help)) {
    return answer(HelpText(program::EnvironmentMessageLanguage(), QCoreApplication::arguments().constFirst()));
  }
  if (parser.isSet(version)) return answer(QStringLiteral("pecharin %1\n").arg(QString::fromLatin1(PECHARIN_VERSION)));
  return std::nullopt;
}

}  // namespace pecharin::ui
