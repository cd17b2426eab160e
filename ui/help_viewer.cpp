// SPDX-License-Identifier: MIT
#include "ui/help_viewer.h"

#include "ui/accessibility.h"
#include "ui/placement.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

namespace pecharin::ui {

namespace {

// Wraps a QTextBrowser in a window of its own and fills it with either a UTF-8 HTML help file or a
// page built from the strings below. Buttons, Escape and link clicks all come back to the methods
// here. ShowContents and ShowHelpOnHelp each replace the browser's HTML and then end in Present,
// which brings the window forward. The file is read anew at each ShowContents, and its path stays
// in helpFile_ so that the contents button can return to it from the built-in page.
constexpr int ClientWidth = 9600;
constexpr int ClientHeight = 7800;

// The built-in pages look like the help file's own: its ground, its ink and its headings.
const char* const PageStart = R"(<html><body style="background-color:#fffaf0; color:#3b2a1e; font-size:11pt;">)";
const char* const PageEnd = "</body></html>";

// The body only; BuiltInPage adds the start and the end. The captions and keys it names are set in
// the constructor, so a change there has to be repeated here.
const char* const HelpOnHelpBody = R"(
<h1 style="color:#c0561a; font-size:20pt;">ヘルプの使い方</h1>
<p>このウィンドウには、ぺちゃりんのヘルプが表示されます。</p>
<h2 style="color:#c0561a;">読み進める</h2>
<ul>
<li>マウスのホイール、右端のスクロールバー、または PageUp・PageDown・矢印キーで表示を動かします。</li>
<li>下線の付いた文字（リンク）をクリックすると、その項目へ移ります。</li>
</ul>
<h2 style="color:#c0561a;">ボタン</h2>
<ul>
<li><b>目次</b>（Alt+C）: ヘルプファイルの最初のページ（目次）を表示します。</li>
<li><b>ヘルプの使い方</b>（Alt+H）: このページを表示します。</li>
<li><b>閉じる</b>（Alt+X または Esc）: ヘルプのウィンドウを閉じます。ぺちゃりんを終了すると、このウィンドウも閉じます。</li>
</ul>
<h2 style="color:#c0561a;">文字を写す</h2>
<p>文字をマウスでなぞって選び、Ctrl+C でクリップボードへ写せます。</p>
<p>ぺちゃりんのメニューの［ヘルプ］→［目次］（F1）で、いつでもここへ戻れます。</p>
)";

// The body goes in as markup, so plain text has to pass through Escaped first.
QString BuiltInPage(const QString& body) {
  return QString::fromUtf8(PageStart) + body + QString::fromUtf8(PageEnd);
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("ぺちゃりん ヘルプ"));
  resize(Px(ClientWidth), Px(ClientHeight));
  setAccessibleDescription(QStringLiteral("ぺちゃりんのヘルプを表示します"));

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpText"));
  // Links are followed here, so that a page never loads from elsewhere by itself.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  SetAccessibleTexts(*browser_, QStringLiteral("ヘルプの本文"),
                     QStringLiteral("矢印キーや PageUp・PageDown で読み進め、Tab でリンクを選びます"));
  NameScrollBars(*browser_, QStringLiteral("ヘルプの本文"));
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });

  auto* contents = new QPushButton(QStringLiteral("目次(&C)"), this);
  contents->setObjectName(QStringLiteral("HelpContents"));
  auto* helpOnHelp = new QPushButton(QStringLiteral("ヘルプの使い方(&H)"), this);
  helpOnHelp->setObjectName(QStringLiteral("HelpOnHelp"));
  auto* closeButton = new QPushButton(QStringLiteral("閉じる(&X)"), this);
  closeButton->setObjectName(QStringLiteral("HelpClose"));
  for (QPushButton* button : {contents, helpOnHelp, closeButton}) NameByCaption(*button);
  contents->setAccessibleDescription(QStringLiteral("ヘルプの目次を表示します"));
  helpOnHelp->setAccessibleDescription(QStringLiteral("このウィンドウの使い方を表示します"));
  closeButton->setAccessibleDescription(QStringLiteral("ヘルプのウィンドウを閉じます"));
  // helpFile_ is read at the click, not now, so the button opens the path shown last.
  connect(contents, &QPushButton::clicked, this, [this] { ShowContents(helpFile_); });
  connect(helpOnHelp, &QPushButton::clicked, this, [this] { ShowHelpOnHelp(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
  // A shortcut of the window, so Escape works whichever child has the focus.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { close(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(helpOnHelp);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);
}

void HelpViewer::ShowContents(const QString& path) {
  helpFile_ = path;
  QFile file(path);
  // Opening is itself the test: a file that exists but cannot be opened is reported too, and
  // exists() below only picks the wording.
  showsMissingFile_ = !file.open(QIODevice::ReadOnly);
  if (showsMissingFile_) {
    // In the program's own words: the file's name, not the system's message or the full path.
    const QFileInfo info(path);
    const QString sentence = info.exists() ? QStringLiteral("ヘルプファイル %1 が読めません。")
                                           : QStringLiteral("ヘルプファイル %1 が見つかりません。");
    // Escaped once the name is in the sentence, so a file called a<b.hlp shows its name as it is,
    // not as a tag.
    browser_->setHtml(BuiltInPage(QStringLiteral("<p>%1</p>").arg(Escaped(sentence.arg(info.fileName())))));
  } else {
    // Pictures named by the help file are looked up beside it.
    browser_->document()->setBaseUrl(
        QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QStringLiteral("/")));
    // Set, like the base URL, before setHtml, so the folder is known when the page asks for its
    // pictures. The URL's closing slash counts: p.png under /a/help/ resolves to /a/help/p.png,
    // without the slash to /a/p.png.
    browser_->setSearchPaths({QFileInfo(path).absolutePath()});
    browser_->setHtml(QString::fromUtf8(file.readAll()));
  }
  Present();
}

void HelpViewer::ShowHelpOnHelp() {
  showsMissingFile_ = false;
  browser_->setHtml(BuiltInPage(QString::fromUtf8(HelpOnHelpBody)));
  Present();
}

void HelpViewer::Quit() {
  if (isVisible()) close();
}

void HelpViewer::Present() {
  // Centred only when it was not showing, so a window the user has moved stays where it is.
  if (!isVisible()) CenterOnScreen(*this);
  show();
  raise();
  activateWindow();
  browser_->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::FollowLink(const QUrl& url) {
  // A link within the page scrolls to its anchor.
  if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
    browser_->scrollToAnchor(url.fragment());
    return;
  }
  // A URL with any other scheme, or with none, such as page2.html, does nothing.
  const QString scheme = url.scheme().toLower();
  if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
      scheme == QStringLiteral("mailto")) {
    QDesktopServices::openUrl(url);
  }
}

}  // namespace pecharin::ui
