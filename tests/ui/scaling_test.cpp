// SPDX-License-Identifier: MIT
// The windows on a high-density screen (run with QT_SCALE_FACTOR at 2 and at 1.5):
// every control inside its window, every caption whole, the pictures sharp.
#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "program/flow.h"
#include "program/session.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/desktop_windows_test.h"
#include "tests/ui/qt_application.h"
#include "text/limits.h"
#include "ui/desktop_ui.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pecharin::ui {
namespace {

using test::Sjis;

// Each visible control of window that reaches out of the window, or whose caption
// does not fit in it, as "Form3/Command1: 45x21 cannot hold 60x15".
std::vector<std::string> CutControls(QWidget& window) {
  // Looks at the whole tree below the window once and may add two faults for one control, one for
  // its place and one for its caption. An empty result means that nothing was cut.
  std::vector<std::string> faults;
  const QRect client = window.rect();
  // findChildren goes down through all levels, so a label inside a frame inside the window is
  // measured too, and so are child windows, which the next line drops.
  for (QWidget* control : window.findChildren<QWidget*>()) {
    // isVisibleTo asks whether the control would show if the window did, so controls hidden on
    // purpose are left out. A child that is a window of its own has a place on the screen, not
    // inside this one.
    if (!control->isVisibleTo(&window) || control->isWindow()) continue;
    // The parts of a scroll area are placed by it, inside it.
    if (control->objectName().startsWith(QStringLiteral("qt_scrollarea"))) continue;
    const std::string name =
        (window.objectName() + QLatin1Char('/') +
         (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                          : control->objectName()))
            .toStdString();
    // The line under the about box's title runs on past its edge by design.
    const bool runsOn = control->objectName() == QStringLiteral("Line1");
    // A nested control's position is relative to its parent, so it is mapped to the window before
    // it is compared with the window's rectangle. A control that just touches the edge still
    // counts as inside.
    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
    if (!runsOn && !client.contains(place)) {
      faults.push_back(name + ": lies outside the window");
    }
    // What the caption needs, against the room it has.
    QSize needed;
    // The whole control is the room for a label; the button branch narrows it to what is left
    // within the frame.
    QSize room = control->size();
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // A wrapping label can grow only downwards, so its needed width is set to the width it has
      // and only the height can fail. A label on one line is held to its full size hint.
      needed = label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      // The text inside the button's frame; the style's wish for wider buttons aside.
      QStyleOptionButton option;
      // The style works out the contents from the option's rectangle and state, so the option must
      // be filled from the button before subElementRect is asked.
      option.initFrom(button);
      room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
      QString caption = button->text();
      // The ampersand marks the shortcut letter and takes no room: "(&O)" is measured as "(O)".
      caption.remove(QLatin1Char('&'));
      needed = QSize(button->fontMetrics().horizontalAdvance(caption), button->fontMetrics().height());
    } else {
      // Controls other than labels and push buttons are checked for their place only.
      continue;
    }
    // Either direction alone is a fault; a caption exactly as large as its room passes.
    if (needed.width() > room.width() || needed.height() > room.height()) {
      faults.push_back(name + QStringLiteral(": %1x%2 cannot hold %3x%4")
                                  .arg(room.width())
                                  .arg(room.height())
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .toStdString());
    }
  }
  return faults;
}

// Puts each fault on its own line, so that comparing the result with an empty string prints all
// the faults of a window in one failure.
std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

// The mean difference per channel between two pictures of the same size.
double MeanDifference(const QImage& a, const QImage& b) {
  // Both pictures are brought to one pixel format, and the second to the size of the first, so
  // that one row and column is valid in both.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
  double sum = 0;
  for (int row = 0; row < x.height(); ++row) {
    for (int column = 0; column < x.width(); ++column) {
      const QRgb p = x.pixel(column, row);
      const QRgb q = y.pixel(column, row);
      // A pixel of (10, 200, 30) against (13, 200, 24) adds 3 + 0 + 6 = 9; if it were the only
      // pixel, the mean would be 9 / 3 = 3.
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  // The 3.0 makes the whole product floating point. With an empty first picture this is 0 / 0, not
  // a number, and a less-than check on it fails.
  return sum / (3.0 * x.width() * x.height());
}

// Fills the folder with the program's own pictures and then builds the desktop on it. SetUp does
// not call the inherited one, so what a test here needs must be prepared in it.
class ScalingTest : public DesktopWindowsTest {
 protected:
  void SetUp() override {
    // At a ratio of 1 the double-size pictures would have no reason to be used and the tests would
    // prove nothing. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_GT(qApp->devicePixelRatio(), 1.0) << "run with QT_SCALE_FACTOR above 1";
    ASSERT_TRUE(folder.isValid());
    for (const char* name :
         {"opening.bmp", "opening@2x.bmp", "ending.bmp", "ending@2x.bmp", "icon.png", "icon@2x.png"}) {
      // Each picture goes in with its @2x partner beside it, the naming by which Qt finds the file
      // for a dense screen. QFile::copy does not overwrite, so it needs the folder to be without
      // these names.
      ASSERT_TRUE(QFile::copy(QStringLiteral(PECHARIN_SOURCE_DIR "/data/") + QString::fromLatin1(name),
                              folder.filePath(QString::fromLatin1(name))))
          << name;
    }
    // The desktop is built only after the copies, so the pictures are there whenever it reads
    // them.
    desktop = std::make_unique<DesktopUi>(folder.path());
    desktop->Main().onClosing = [] {};
  }
};

// The windows are opened in turn on one desktop and are not closed in between, so the order of the
// table matters: the second case shrinks the main window that the first one has shown and filled.
TEST_F(ScalingTest, EveryControlStaysInsideItsWindowWithItsCaptionWhole) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
  };
  // The table holds functions rather than windows, so each window is opened only on its turn,
  // under the trace that names it.
  const Case windows[] = {
      {"main window, mid-conversation",
       [this] {
         desktop->ShowMainWindow();
         desktop->SetPartnerCaption(Sjis("ぺこの発言"));
         desktop->AppendLogLine(Sjis("たろう"), Sjis("こんにちは"));
         desktop->ShowReply(Sjis("やあ、元気？"));
         return &desktop->Main();
       }},
      {"main window at its least size",
       [this] {
         // Qt raises a requested size to the widget's minimum, so asking for too little gives the
         // least size. The events are then processed so that the controls are laid out anew before
         // they are measured.
         desktop->Main().resize(100, 100);
         QCoreApplication::processEvents();
         return &desktop->Main();
       }},
      {"status window",
       [this] {
         desktop->ShowStatus(Sjis("知識ファイルを読み込み中です"));
         return desktop->Status();
       }},
      {"partner window",
       [this] {
         desktop->ShowPartnerWindow({{Sjis("ぺこ　　"), "peko.dat", "peko.dat"}});
         return desktop->Partner();
       }},
      {"about box",
       [this] {
         desktop->Main().onAbout();
         return desktop->About();
       }},
      {"help viewer",
       [this] {
         desktop->ShowHelp(HelpOnHelp, desktop->DataDirectory() + "pecha01.hlp");
         return desktop->Help();
       }},
      {"title screen",
       [this] {
         desktop->ShowTitleScreen();
         return desktop->TitleScreen();
       }},
      {"notice of a cut line",
       [this] {
         QInputMethodEvent event;
         // One character more than a line may hold, committed in one piece as an input method does
         // it. sendEvent returns only after the event is handled, so the notice can be fetched
         // right after.
         event.setCommitString(QString(text::MaxLineChars + 1, QChar(0x3042)));
         QCoreApplication::sendEvent(&desktop->Main().Input(), &event);
         return desktop->Main().Input().CutNotice();
       }},
  };
  for (const Case& c : windows) {
    SCOPED_TRACE(c.name);
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr);
    // The controls are measured once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(Joined(CutControls(*window)), "");
  }
  // An open about box keeps the main window disabled, so it is closed before the dialogs are asked
  // for.
  desktop->About()->close();

  struct Dialog {
    const char* name;
    std::function<void()> open;
  };
  const Dialog dialogs[] = {
      {"question",
       [this] { AskYesNo(Sjis("知識ファイルに学習結果を保存しますか？"), Sjis("会話学習する")); }},
      {"name dialog",
       [this] {
         AskText(Sjis("あなたの名前を入力して下さいね（４文字）"), Sjis("ネームの設定"), Sjis("あなた"));
       }},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.name);
    // Without this flag a dialog that never appeared would pass, since the check inside the
    // handler would not have run.
    bool looked = false;
    // The handler is set before the dialog is opened because it has to run while the call below is
    // still under way; looked is read as soon as that call returns.
    OnNextDialog([&](QDialog& dialog) {
      looked = true;
      EXPECT_EQ(Joined(CutControls(dialog)), "");
    });
    d.open();
    EXPECT_TRUE(looked);
  }
}

TEST_F(ScalingTest, ThePicturesAndTheIconAreDrawnFromTheirDoubleSizeFiles) {
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
    const char* picture;
  };
  const Case cases[] = {
      {"title screen",
       [this] {
         desktop->ShowTitleScreen();
         return desktop->TitleScreen();
       },
       "opening"},
      {"ending screen",
       [this] {
         desktop->ShowEndingScreen();
         return desktop->EndingScreen();
       },
       "ending"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* screen = c.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    // The grabbed picture is in device pixels: a screen 201 wide at a ratio of 1.5 gives 301.5,
    // which lround takes to 302.
    const QImage shown = screen->grab().toImage();
    // Drawn at the screen's own density, and nearer the sharp picture than the enlarged one.
    EXPECT_EQ(shown.width(), std::lround(screen->width() * qApp->devicePixelRatio()));
    const QImage sharp(folder.filePath(QString::fromLatin1(c.picture) + QStringLiteral("@2x.bmp")));
    const QImage plain(folder.filePath(QString::fromLatin1(c.picture) + QStringLiteral(".bmp")));
    // The fast transformation repeats pixels, which is how the plain picture would look if it were
    // simply stretched. The sharp one is scaled smoothly to the same size, so that at 1.5 it can
    // be compared as well.
    const QImage enlarged = plain.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_LT(
        MeanDifference(shown, sharp.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        MeanDifference(shown, enlarged));
  }

  desktop->Main().onAbout();
  const auto* picture = desktop->About()->findChild<QLabel*>(QStringLiteral("Image1"));
  ASSERT_NE(picture, nullptr);
  const QPixmap icon = picture->pixmap();
  // The ratio belongs to the pixmap and not to the screen, so 2 is expected at a scale of 1.5 too.
  // With 64 by 64 pixels at that ratio, the icon measures 32 by 32 on the window.
  EXPECT_EQ(icon.devicePixelRatio(), 2.0);
  EXPECT_EQ(icon.deviceIndependentSize().toSize(), QSize(32, 32));
  desktop->About()->close();
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

}  // namespace
}  // namespace pecharin::ui
