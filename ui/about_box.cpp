// SPDX-License-Identifier: MIT
#include "ui/about_box.h"

#include "text/version.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/placement.h"

#include <utility>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QWindow>

namespace pecharin::ui {

namespace {

// Builds the about box once and lets it be opened many times. The constructor makes and places the
// widgets, with the notice still empty. Open locks the main window, fills and centres the notice
// and shows the box. Closing by any route passes through closeEvent, which unlocks the main
// window, so the two must stay paired.
constexpr int ClientWidth = 3615;
constexpr int ClientHeight = 3030;
const QColor Background(255, 255, 224);
constexpr int TitleLeft = 1080;
constexpr int TitleWidth = 1455;

// The picture of the program icon, which plays a click sound when clicked.
class ClickablePicture : public QLabel {
 public:
  // The parent owns the picture and deletes it, so the box keeps no pointer to it.
  ClickablePicture(QWidget* parent, std::function<void()> onClick)
      : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  // The callback runs on the press, not on the release. An empty callback is skipped, because
  // calling an empty std::function throws.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    event->accept();
    if (onClick_) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

// The parent owns the new label, so the returned pointer must not be deleted. As plain text,
// characters such as < are shown as they stand.
QLabel* MakeLabel(QWidget* parent, const char* objectName, const QString& text, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setText(text);
  return label;
}

// Sizes a label to its text and places it centred about x.
void CentreAbout(QLabel& label, int x, int top) {
  // The width is right only after adjustSize, so the order matters. A label 101 pixels wide about
  // x = 200 starts at 200 - 50 = 150.
  label.adjustSize();
  label.move(x - label.width() / 2, top);
}

}  // namespace

QString AboutText() {
  const char* const lines[] = {
      "著作権 (c) 2026",
      "ぺちゃりん開発者一同",
      "",
      "MIT ライセンスのフリーソフトです",
      "ご意見・不具合はプロジェクトの",
      "課題管理（README.md）へどうぞ",
  };
  QString text;
  for (const char* line : lines) text += QString::fromUtf8(line) + QStringLiteral("\r\n");
  return text;
}

AboutBox::AboutBox(QWidget& mainWindow, const QPixmap& icon, std::function<void()> onPictureClicked)
    : QWidget(nullptr, SecondaryWindowFlags(true)), mainWindow_(mainWindow) {
  // No parent widget: a child window would be disabled with the main window.
  setObjectName(QStringLiteral("Form3"));
  RefuseMinimizing(*this);
  setWindowTitle(QStringLiteral("バージョン情報"));
  SetFixedClientSize(*this, ClientWidth, ClientHeight);
  setFont(MinchoFont(8.25));
  QPalette boxPalette = palette();
  boxPalette.setColor(QPalette::Window, Background);
  setPalette(boxPalette);
  setAutoFillBackground(true);
  setAccessibleDescription(QStringLiteral("ぺちゃりんの名前、版と権利"));

  // The parts in the order they stand on the screen, which a screen reader follows.
  auto* picture = new ClickablePicture(this, std::move(onPictureClicked));
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setFrameShape(QFrame::Box);
  picture->setLineWidth(1);
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(icon);
  picture->setGeometry(Px(240), Px(120), Px(510), Px(510));
  SetAccessibleTexts(*picture, QStringLiteral("ぺちゃりんのアイコン"),
                     QStringLiteral("プログラムのアイコンの絵。音の出るパソコンでは、クリックすると音が鳴ります"));

  title_ = MakeLabel(this, "Label1", QStringLiteral("ぺちゃりん"), GothicFont(19.5));
  title_->setAlignment(Qt::AlignCenter);
  title_->setAccessibleDescription(QStringLiteral("プログラムの名前"));
  QLabel* version = MakeLabel(this, "Label3", QStringLiteral("ver" PECHARIN_VERSION), MinchoFont(9.75));
  version->setGeometry(Px(2640), Px(480), Px(615), Px(255));
  version->setAccessibleDescription(QStringLiteral("プログラムの版"));

  // Line1 runs on past the right edge of the box.
  auto* line = new QWidget(this);
  line->setObjectName(QStringLiteral("Line1"));
  QPalette linePalette = line->palette();
  linePalette.setColor(QPalette::Window, Qt::black);
  line->setPalette(linePalette);
  line->setAutoFillBackground(true);
  line->setGeometry(Px(840), Px(840), Px(5040 - 840), 1);
  SetAccessibleTexts(*line, QStringLiteral("区切り線"), QStringLiteral("名前と権利の間の線"));

  notice_ = MakeLabel(this, "Label2", QString(), MinchoFont(9.75));
  notice_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  notice_->setAccessibleDescription(QStringLiteral("権利と連絡先"));
  ok_ = new QPushButton(QStringLiteral("OK(&O)"), this);
  ok_->setObjectName(QStringLiteral("Command1"));
  ok_->setFont(MinchoFont(9));
  ok_->setGeometry(Px(1440), Px(2520), Px(735), Px(375));
  ok_->setAutoDefault(true);
  NameByCaption(*ok_);
  ok_->setAccessibleDescription(QStringLiteral("バージョン情報を閉じます"));

  // The title stands whole in its place: the face is made smaller until it fits.
  QFont titleFont = title_->font();
  while (titleFont.pointSizeF() > 8 &&
         QFontMetrics(titleFont).horizontalAdvance(title_->text()) > Px(TitleWidth)) {
    titleFont.setPointSizeF(titleFont.pointSizeF() - 0.5);
  }
  title_->setFont(titleFont);
  title_->setGeometry(Px(TitleLeft), Px(210), Px(TitleWidth), Px(375));

  connect(ok_, &QPushButton::clicked, this, [this] { close(); });
}

void AboutBox::Open() {
  mainWindow_.setEnabled(false);
  CenterOnScreen(*this);
  // Shown without the line break that ends the last line, which would add an empty one.
  notice_->setText(AboutText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).chopped(1));
  // Integer division makes the centre 1695 + 52 = 1747. The text must be set before this, since
  // the label is sized to it.
  CentreAbout(*notice_, Px(1695 + 105 / 2), Px(960));
  // Asking for the id creates the native window. Before the first show, windowHandle() would
  // otherwise be null and the next step would be skipped.
  winId();
  if (windowHandle() != nullptr && mainWindow_.windowHandle() != nullptr) {
    // The transient parent ties the box to the main window for the window manager, without making
    // it a child widget.
    windowHandle()->setTransientParent(mainWindow_.windowHandle());
  }
  show();
  raise();
  activateWindow();
  ok_->setFocus(Qt::OtherFocusReason);
}

void AboutBox::closeEvent(QCloseEvent* event) {
  mainWindow_.setEnabled(true);
  event->accept();
}

}  // namespace pecharin::ui
