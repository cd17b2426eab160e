// SPDX-License-Identifier: MIT
#include "ui/command_line.h"

#include "text/version.h"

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
// These are registered without a value, so the parser does not take the next word for one: in
// "-reverse foo", foo is left over and refused.
constexpr const char* QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The text is turned into the locale's encoding and written by length, so a % in it is not read as
// a format.
void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// The numbers come from the constants, so the help shows the statuses really returned: 0, 1 and 2.
QString ExitStatusText() {
  return QStringLiteral(
             "\nQt's standard options, such as -platform NAME and -style STYLE, are accepted too.\n"
             "\nExit status:\n  %1  normal end\n"
             "  %2  the partner list cannot be used, or a knowledge file was not saved\n"
             "  %3  unusable arguments\n")
      .arg(NormalEndStatus)
      .arg(UnusableFilesStatus)
      .arg(UnusableArgumentsStatus);
}

}  // namespace

// The order of checks decides the answer. Errors and stray words come before --help, so "--help
// foo" is refused with status 2, and --help comes before --version when both are given.
std::optional<int> AnswerCommandLine(int argc, char** argv) {
  // A core application reads the arguments as Qt does and opens no display.
  int count = argc;
  // QCoreApplication keeps a reference to count, which must therefore be declared before it. Only
  // one application object may exist at a time; this one is gone when the function returns, and
  // QApplication can be made after that.
  const QCoreApplication core(count, argv);
  QCoreApplication::setApplicationName(QStringLiteral("pecharin"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(PECHARIN_VERSION));

  QCommandLineParser parser;
  // Qt's options are single-dash words: "-platform offscreen", not "-p -l -a ...".
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("A conversation partner for Japanese text, on the desktop."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  // Unregistered options would make parse fail. The value name makes the parser take the following
  // word too, so "-platform offscreen" leaves no positional argument. The values are not used
  // here.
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

  // It returns the status, so that a check can report the problem and leave in one statement.
  const auto refuse = [](const QString& problem) {
    Print(stderr, QStringLiteral("pecharin: %1\nTry 'pecharin --help' for more.\n").arg(problem));
    return UnusableArgumentsStatus;
  };
  // parse only reports a failure, whereas process would print a message and end the program by
  // itself.
  if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
  if (!parser.positionalArguments().isEmpty()) {
    return refuse(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().constFirst()));
  }
  if (parser.isSet(help)) {
    Print(stdout, parser.helpText() + ExitStatusText());
    return NormalEndStatus;
  }
  if (parser.isSet(version)) {
    Print(stdout, QStringLiteral("pecharin %1\n").arg(QString::fromLatin1(PECHARIN_VERSION)));
    return NormalEndStatus;
  }
  return std::nullopt;
}

}  // namespace pecharin::ui
