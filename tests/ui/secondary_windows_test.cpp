// SPDX-License-Identifier: MIT
// The status window, the about box, the partner window and the picture screens.
#include <gtest/gtest.h>

#include "knowledge/store.h"
#include "tests/support/sjis_convert.h"
#include "tests/ui/qt_application.h"
#include "text/version.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/partner_window.h"
#include "ui/picture_screen.h"
#include "ui/placement.h"
#include "ui/status_window.h"

#include <initializer_list>
#include <memory>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace pecharin::ui {
namespace {

using test::Sjis;
using test::WaitUntil;

// Holds nothing itself: its tests build their own windows, and PartnerWindowTest adds a window
// with entries to it.
class SecondaryWindowTest : public ::testing::Test {
 protected:
};

// None of the five has a control menu, a minimize, a maximize or a close button.
void ExpectSecondaryFrame(const QWidget& window) {
  // CustomizeWindowHint switches off the frame's default parts, so the title has to be asked for
  // by its own flag and each button must be absent from the flags.
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << window.objectName().toStdString();
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << window.objectName().toStdString();
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_FALSE(flags.testFlag(button)) << window.objectName().toStdString();
  }
}

TEST_F(SecondaryWindowTest, WindowsWithoutAMinimizeButtonComeBackFromAnIcon) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  StatusWindow status;
  status.ShowText(QStringLiteral("知識ファイルを読み込み中です"));
  PartnerWindow partner;
  // The folder is empty, so both screens come up without a picture; coming back from an icon must
  // not depend on one.
  std::unique_ptr<PictureScreen> title(MakeTitleScreen(folder.path() + QStringLiteral("/")));
  std::unique_ptr<PictureScreen> ending(MakeEndingScreen(folder.path() + QStringLiteral("/")));
  // The list's type is spelled out because the four pointers have different types and none could
  // be deduced. The two screens stay owned by their unique_ptr.
  for (QWidget* window : std::initializer_list<QWidget*>{&status, &partner, title.get(), ending.get()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    window->show();
    window->setWindowState(Qt::WindowMinimized);
    // The window comes back through later events, not within setWindowState, hence the wait. It
    // must also still be visible, as a hidden window would not have come back.
    EXPECT_TRUE(WaitUntil([&] { return !window->isMinimized(); }));
    EXPECT_TRUE(window->isVisible());
  }

  // The about box goes to an icon with the main window it belongs to.
  MainWindow main;
  // The main window is declared before the about box that refers to it, and so outlives it at the
  // end of the test.
  main.show();
  AboutBox about(main, QPixmap(), [] {});
  about.Open();
  // With the main window still up, the about box must refuse to be an icon; the same request
  // further down, once the main window is one, must hold.
  about.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(WaitUntil([&] { return !about.isMinimized(); }));
  main.setWindowState(Qt::WindowMinimized);
  // The owner's own window must be an icon first; on a busy machine that takes a moment.
  ASSERT_TRUE(WaitUntil([&] { return main.windowHandle()->windowStates().testFlag(Qt::WindowMinimized); }));
  about.setWindowState(Qt::WindowMinimized);
  // A state that should not change cannot be waited for, as the condition is true at once. The
  // pause gives a wrong restore the time to happen before the check.
  QTest::qWait(50);
  EXPECT_TRUE(about.isMinimized());
  about.close();
}

TEST_F(SecondaryWindowTest, StatusWindowShowsItsLineCentred) {
  StatusWindow status;
  EXPECT_EQ(status.objectName(), QStringLiteral("Form2"));
  EXPECT_EQ(status.windowTitle(), QStringLiteral("ステータス表示"));
  EXPECT_EQ(status.size(), QSize(Px(3810), Px(990)));
  // The window is disabled, as it only shows a line and takes no input.
  EXPECT_FALSE(status.isEnabled());
  ExpectSecondaryFrame(status);

  // The long line comes first and the short one second in the same window, so a label left where
  // the first text put it would be off centre.
  for (const QString& text : {QStringLiteral("知識ファイルを読み込み中です"), QStringLiteral("短い")}) {
    status.ShowText(text);
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(status.Text(), text);
    const QLabel* label = status.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    // Plain text keeps Qt from reading a line that looks like markup as markup.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->y(), Px(360));
    // Halving whole numbers can lose a pixel: a label 101 wide in a window 254 wide starts at 76,
    // its centre comes to 76 + 50 = 126, and the window's is 127.
    EXPECT_LE(std::abs(label->x() + label->width() / 2 - status.width() / 2), 1);
  }
  // Only the program hides it.
  status.windowHandle()->close();
  EXPECT_TRUE(status.isVisible());
  status.hide();
  EXPECT_FALSE(status.isVisible());
}

TEST_F(SecondaryWindowTest, AboutBoxDisablesTheMainWindowUntilOk) {
  MainWindow main;
  main.show();
  int clicks = 0;
  QPixmap icon(32, 32);
  icon.fill(Qt::red);
  AboutBox about(main, icon, [&] { ++clicks; });
  ExpectSecondaryFrame(about);
  EXPECT_EQ(about.objectName(), QStringLiteral("Form3"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
  EXPECT_EQ(about.size(), QSize(Px(3615), Px(3030)));
  EXPECT_EQ(about.palette().color(QPalette::Window), QColor(255, 255, 224));

  // Open returns while the box is still showing, so the test can go on to look at both windows.
  about.Open();
  EXPECT_TRUE(about.isVisible());
  EXPECT_FALSE(main.isEnabled());
  // The box must stay enabled while its main window is not, or the clicks below would not reach
  // its picture and its button.
  EXPECT_TRUE(about.isEnabled());

  QWidget* picture = about.findChild<QWidget*>(QStringLiteral("Image1"));
  ASSERT_NE(picture, nullptr);
  // Each click must reach the callback on its own, so three in quick succession give three and not
  // one click and a double click. They leave the box open for the button.
  for (int click = 0; click < 3; ++click) QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(clicks, 3);

  QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  EXPECT_FALSE(about.isVisible());
  EXPECT_TRUE(main.isEnabled());

  // Opened again, it disables the main window again.
  about.Open();
  EXPECT_FALSE(main.isEnabled());
  // This time the box is closed without its button; the main window must be given back on this way
  // out too.
  about.close();
  EXPECT_TRUE(main.isEnabled());
}

TEST_F(SecondaryWindowTest, AboutTextHasSixLinesWithoutPersonalNames) {
  const QString text = AboutText();
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  // Splitting text that ends in the separator leaves an empty last part: "A\r\nB\r\n" gives "A",
  // "B" and "", three parts for two lines.
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7);  // six lines, each ended by CR LF
  EXPECT_TRUE(lines[2].isEmpty());
  EXPECT_TRUE(lines.last().isEmpty());
  EXPECT_TRUE(text.contains(QStringLiteral("MIT")));
  EXPECT_TRUE(text.contains(QStringLiteral("ぺちゃりん")));

  // Every line fits in the box, centred under the title.
  MainWindow main;
  AboutBox about(main, QPixmap(), [] {});
  // The box is opened first, so that the places and sizes read below are those it is shown with.
  about.Open();
  const QLabel* notice = about.findChild<QLabel*>(QStringLiteral("Label2"));
  ASSERT_NE(notice, nullptr);
  EXPECT_GE(notice->x(), 0);
  EXPECT_LE(notice->x() + notice->width(), about.width());
  // y plus height is the first row below the notice, so it may touch the button but not overlap
  // it.
  EXPECT_LE(notice->y() + notice->height(), about.findChild<QWidget*>(QStringLiteral("Command1"))->y());
  // The title stands whole in its place, clear of the version beside it.
  const QLabel* title = about.findChild<QLabel*>(QStringLiteral("Label1"));
  const QLabel* version = about.findChild<QLabel*>(QStringLiteral("Label3"));
  EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()));
  // QRect::right is the last column inside, x + width - 1. A title at 10 that is 50 wide ends at
  // 59, and a version starting at 60 is clear of it.
  EXPECT_LT(title->geometry().right(), version->x());
  about.close();
}

// Gives each test a shown partner window with two entries, taro.dat at index 0 and hanako.dat at
// index 1. The tests rely on these indexes and on the next entry getting 2.
class PartnerWindowTest : public SecondaryWindowTest {
 protected:
  void SetUp() override {
    window.onWaitOver = [this] { waitOver = true; };
    window.AddEntry({Sjis("たろう　"), "taro.dat", "taro.dat"});
    window.AddEntry({Sjis("はなこ　"), "hanako.dat", "hanako.dat"});
    window.show();
    // The double clicks are aimed by the geometry of the list, which is dependable only once the
    // window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    button = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(button, nullptr);
  }

  // The window is a member, so each test gets a new one. list and button point to children that it
  // owns and are valid as long as it is.
  PartnerWindow window;
  // Set when a choice or the window's dismissal ends the wait.
  bool waitOver = false;
  QListWidget* list = nullptr;
  QPushButton* button = nullptr;
};

TEST_F(PartnerWindowTest, EachWayToChooseEndsTheWait) {
  EXPECT_EQ(window.objectName(), QStringLiteral("Form4"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("誰と会話しますか？"));
  EXPECT_EQ(button->text(), QStringLiteral("この人に決めた(&O)"));
  ExpectSecondaryFrame(window);

  struct Case {
    const char* way;
    std::function<void()> choose;
  };
  // visualItemRect gives a place within the list's viewport, so the double click is sent to the
  // viewport and not to the list itself.
  const Case cases[] = {
      {"button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
      {"double click",
       [&] { test::DoubleClick(list->viewport(), list->visualItemRect(list->item(1)).center()); }},
      {"Enter in the list", [&] { QTest::keyClick(list, Qt::Key_Return); }},
  };
  for (const Case& c : cases) {
    window.SelectEntry(1);
    // Reset for each way, or the success of an earlier one would hide the failure of a later one.
    waitOver = false;
    c.choose();
    EXPECT_TRUE(waitOver) << c.way;
    EXPECT_EQ(window.SelectedIndex(), 1) << c.way;
    // The text is the name, two full-width spaces and the file name. This name ends in a
    // full-width space of its own, which makes three.
    EXPECT_EQ(window.EntryText(1), Sjis("はなこ　　　hanako.dat")) << c.way;
  }
}

TEST_F(PartnerWindowTest, NothingSelectedRefusesEveryWay) {
  // clearSelection leaves the list's current item as it is, so SelectedIndex has to go by the
  // selection to give -1.
  list->clearSelection();
  ASSERT_EQ(window.SelectedIndex(), -1);
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::keyClick(list, Qt::Key_Return);
  // Below the last entry there is nothing to double-click.
  test::DoubleClick(list->viewport(), QPoint(5, list->viewport()->height() - 3));
  // Nothing resets the flag between the three attempts, so one check at the end covers them all.
  EXPECT_FALSE(waitOver);
}

TEST_F(PartnerWindowTest, EntriesKeepTheirBytesAndShowAsPlainText) {
  // 0xA0 is an unassigned single byte of code page 932: it shows as 〓, and the
  // file name read back is still the one of the partner list.
  const std::string odd = Sjis("<b>x</b>　　") + "odd\xA0.dat";
  // The escape \xA0 ends at the dot, which is no hexadecimal digit; a letter from a to f there
  // would be taken into it.
  window.AddEntry({Sjis("<b>x</b>"), "odd\xA0.dat", "odd\xA0.dat"});
  EXPECT_EQ(window.EntryText(2), odd);
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("<b>x</b>　　odd〓.dat"));
  // There are three entries, so 7 is past the end and gives an empty string.
  EXPECT_EQ(window.EntryText(7), std::string());
}

TEST_F(PartnerWindowTest, ClosingFromTheFrameEndsTheWaitWithNoChoice) {
  // An entry is selected first, so that the -1 below shows that closing drops the choice and not
  // that there was none.
  window.SelectEntry(0);
  window.windowHandle()->close();
  EXPECT_TRUE(waitOver);
  EXPECT_EQ(window.SelectedIndex(), -1);
}

TEST_F(SecondaryWindowTest, PictureScreensShowTheirPictureAndTakeNoInput) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString appDir = folder.path() + QStringLiteral("/");
  QImage picture(Px(2985), Px(2235), QImage::Format_RGB32);
  picture.fill(QColor(10, 200, 30));
  // Saved before the screens are made, so it is there whenever the title screen reads it. BMP
  // loses nothing, which lets the colour be compared exactly at the end.
  ASSERT_TRUE(picture.save(appDir + QStringLiteral("opening.bmp"), "BMP"));

  std::unique_ptr<PictureScreen> title(MakeTitleScreen(appDir));
  std::unique_ptr<PictureScreen> ending(MakeEndingScreen(appDir));
  struct Case {
    PictureScreen* screen;
    QString objectName;
    QString caption;
    QSize size;
    bool picture;
  };
  const Case cases[] = {
      {title.get(), QStringLiteral("Form5"), QStringLiteral("ぺちゃりん ver" PECHARIN_VERSION),
       QSize(Px(2985), Px(2235)), true},
      // ending.bmp is missing: the screen is empty.
      {ending.get(), QStringLiteral("Form6"), QStringLiteral("ばいばぁ～い、またねぇ～"),
       QSize(Px(4470), Px(2250)), false},
  };
  for (const Case& c : cases) {
    c.screen->show();
    EXPECT_EQ(c.screen->objectName(), c.objectName);
    EXPECT_EQ(c.screen->windowTitle(), c.caption);
    EXPECT_EQ(c.screen->size(), c.size);
    EXPECT_EQ(c.screen->HasPicture(), c.picture);
    EXPECT_FALSE(c.screen->isEnabled());
    ExpectSecondaryFrame(*c.screen);
    // A disabled window can still be closed from its frame, so the refusal is tested apart from
    // the disabling.
    c.screen->windowHandle()->close();
    EXPECT_TRUE(c.screen->isVisible()) << c.objectName.toStdString();
  }
  // The picture has one colour throughout, so a single pixel away from the edge tells whether it
  // was painted.
  const QImage shown = title->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(10, 200, 30));
}

}  // namespace
}  // namespace pecharin::ui
