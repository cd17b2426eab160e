// SPDX-License-Identifier: MIT
#include "ui/main_window.h"

#include "text/fixed_texts.h"
#include "text/limits.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/placement.h"
#include "ui/qt_text.h"
#include "ui/services.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>

namespace pecharin::ui {

namespace {

const QColor MainBackground(0, 0, 192);
const QColor LabelText(255, 255, 255);
constexpr double LabelPoints = 9.75;

bool IsEnterKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Line breaks of pasted text; the input box holds one line.
QString WithoutLineBreaks(QString text) {
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  text.remove(QChar(QChar::LineSeparator));
  text.remove(QChar(QChar::ParagraphSeparator));
  return text;
}

bool IsLineBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(QChar::LineSeparator) ||
         c == QChar(QChar::ParagraphSeparator);
}

// Characters as the engine counts them once the text is code page 932: one for each
// code point (a character code page 932 lacks becomes one 〓); line breaks aside.
qsizetype CountChars(QStringView text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (IsLineBreak(text[i])) continue;
    if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) continue;
    ++count;
  }
  return count;
}

// text up to its first n characters, counted as CountChars counts; a surrogate pair
// is never split.
QString FirstChars(const QString& text, qsizetype n) {
  qsizetype end = 0;
  for (qsizetype count = 0; end < text.size();) {
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
    if (!IsLineBreak(text[end])) {
      if (count == n) break;
      ++count;
    }
    end += pair ? 2 : 1;
  }
  return text.left(end);
}

// What a key press types into the box, as the text box itself decides it.
bool TypesText(const QKeyEvent& event) {
  const QString text = event.text();
  return !text.isEmpty() && (text.at(0).isPrint() || text.at(0).isHighSurrogate());
}

// A text box of exactly one line in a box one line high.
void MakeOneLineBox(QPlainTextEdit& box) {
  box.setFrameShape(QFrame::NoFrame);
  box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box.document()->setDocumentMargin(0);
  box.setPalette(WithoutDisabledLook(QApplication::palette(&box)));
}

// What the partner's caption and the reply box are called before a partner is chosen.
QString UnknownPartnerCaption() { return QStringLiteral("相手の発言"); }

}  // namespace

QString LineCutNotice() {
  return QStringLiteral("1 行は %1 文字までです。それより後ろは切りました。").arg(text::MaxLineChars);
}

InputBox::InputBox(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("InputText"));
  MakeOneLineBox(*this);
  setTabChangesFocus(true);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  SetAccessibleTexts(*this, QStringLiteral("あなたの発言"),
                     QStringLiteral("話しかける言葉を入力して Enter で送ります"));
  NameScrollBars(*this, QStringLiteral("あなたの発言"));
}

QString InputBox::TextWithLineBreaks() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void InputBox::Clear() { setPlainText(QString()); }

void InputBox::HideCutNotice() {
  if (cutNotice_ != nullptr) cutNotice_->hide();
}

qsizetype InputBox::Room() const {
  const qsizetype kept = CountChars(toPlainText()) - CountChars(textCursor().selectedText());
  return std::max<qsizetype>(0, static_cast<qsizetype>(text::MaxLineChars) - kept);
}

QString InputBox::Fitted(const QString& text) {
  const qsizetype room = Room();
  if (CountChars(text) <= room) return text;
  ShowCutNotice();
  return FirstChars(text, room);
}

void InputBox::ShowCutNotice() {
  if (cutNotice_ == nullptr) {
    cutNotice_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("入力の長さ"), LineCutNotice(),
                                 QMessageBox::NoButton, window(), MessageBoxFlags());
    RefuseMinimizing(*cutNotice_);
    cutNotice_->setObjectName(QStringLiteral("LineCutNotice"));
    cutNotice_->setTextFormat(Qt::PlainText);
    QPushButton* ok = cutNotice_->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    cutNotice_->setEscapeButton(ok);
    DescribeMessageBox(*cutNotice_);
    // The user goes on typing: the notice neither blocks the window nor takes the
    // keyboard, so the next Enter still sends the line.
    cutNotice_->setModal(false);
    cutNotice_->setWindowModality(Qt::NonModal);
    cutNotice_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  if (!cutNotice_->isVisible()) cutNotice_->show();
}

void InputBox::keyPressEvent(QKeyEvent* event) {
  if (!IsEnterKey(*event)) {
    if (TypesText(*event) && !composing_) {
      const QString fitted = Fitted(event->text());
      if (fitted.size() != event->text().size()) {
        if (!fitted.isEmpty()) insertPlainText(fitted);
        event->accept();
        return;
      }
    }
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  // Enter while the input method composes is the input method's; it never sends.
  if (composing_) return;
  // The line goes whole, wherever the caret stands; what is typed next is the next line.
  if (onLineEntered) onLineEntered();
}

void InputBox::inputMethodEvent(QInputMethodEvent* event) {
  composing_ = !event->preeditString().isEmpty();
  const QString commit = event->commitString();
  if (!commit.isEmpty()) {
    const QString fitted = Fitted(commit);
    if (fitted.size() != commit.size()) {
      QInputMethodEvent cut(event->preeditString(), event->attributes());
      cut.setCommitString(fitted, event->replacementStart(), event->replacementLength());
      QPlainTextEdit::inputMethodEvent(&cut);
      event->accept();
      return;
    }
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void InputBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) return;
  const QString fitted = Fitted(WithoutLineBreaks(source->text()));
  if (!fitted.isEmpty()) insertPlainText(fitted);
}

ReplyBox::ReplyBox(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("Comptext"));
  MakeOneLineBox(*this);
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setTabChangesFocus(true);
  // Named after the caption above it once the partner is known.
  SetAccessibleTexts(*this, UnknownPartnerCaption(),
                     QStringLiteral("会話の相手の最後の返事（読むだけの欄）"));
  NameScrollBars(*this, UnknownPartnerCaption());
}

namespace {

// A log line as it is read: the speaker without the spaces that fill the name up to
// four characters ("［ぺこ　　］　…" is read "［ぺこ］　…").
QString ReadLogLine(const QString& line) {
  const qsizetype close = line.indexOf(QChar(0xFF3D));
  if (!line.startsWith(QChar(0xFF3B)) || close < 0) return line;
  qsizetype nameEnd = close;
  while (nameEnd > 1 && line[nameEnd - 1] == QChar(0x3000)) --nameEnd;
  return line.left(nameEnd) + line.mid(close);
}

// The partner's caption as it is read: the name without the spaces that fill it up.
QString ReadPartnerCaption(const QString& caption) {
  const QString ending = ToQString(text::PartnerCaptionSuffix.sjis);
  if (!caption.endsWith(ending)) return caption;
  qsizetype nameEnd = caption.size() - ending.size();
  while (nameEnd > 0 && caption[nameEnd - 1] == QChar(0x3000)) --nameEnd;
  return caption.left(nameEnd) + ending;
}

}  // namespace

LogList::LogList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("Logtext"));
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setPalette(WithoutDisabledLook(QApplication::palette(this)));
  SetAccessibleTexts(*this, QStringLiteral("会話の履歴"),
                     QStringLiteral("これまでの発言と返事を、古いものから一行ずつ並べた一覧。"
                                    "選んだ行は Ctrl+C でコピーできます"));
  NameScrollBars(*this, QStringLiteral("会話の履歴"));

  copy_ = new QAction(QStringLiteral("コピー(&C)"), this);
  copy_->setObjectName(QStringLiteral("log_copy"));
  copy_->setShortcut(QKeySequence::Copy);
  connect(copy_, &QAction::triggered, this, [this] { CopySelection(); });
  selectAll_ = new QAction(QStringLiteral("すべてを選択(&A)"), this);
  selectAll_->setObjectName(QStringLiteral("log_select_all"));
  selectAll_->setShortcut(QKeySequence::SelectAll);
  connect(selectAll_, &QAction::triggered, this, [this] { selectAll(); });
  // Shown beside the commands; the keys themselves reach keyPressEvent.
  for (QAction* action : {copy_, selectAll_}) action->setShortcutContext(Qt::WidgetShortcut);
}

void LogList::CopySelection() {
  QStringList lines;
  for (int row = 0; row < count(); ++row) {
    if (item(row)->isSelected()) lines.append(item(row)->text());
  }
  if (!lines.isEmpty()) QGuiApplication::clipboard()->setText(ClipboardText(lines), QClipboard::Clipboard);
}

bool LogList::ScrollByKey(const QKeyEvent& event) {
  const bool control = event.modifiers() == Qt::ControlModifier;
  const bool plain = event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
  QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
  if (plain && event.key() == Qt::Key_PageUp) action = QAbstractSlider::SliderPageStepSub;
  if (plain && event.key() == Qt::Key_PageDown) action = QAbstractSlider::SliderPageStepAdd;
  if (control && event.key() == Qt::Key_Home) action = QAbstractSlider::SliderToMinimum;
  if (control && event.key() == Qt::Key_End) action = QAbstractSlider::SliderToMaximum;
  if (action == QAbstractSlider::SliderNoAction) return false;
  verticalScrollBar()->triggerAction(action);
  return true;
}

void LogList::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void LogList::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("LogMenu"));
  SetAccessibleTexts(menu, QStringLiteral("会話の履歴のメニュー"), QStringLiteral("コピー、すべてを選択"));
  copy_->setEnabled(!selectedItems().isEmpty());
  selectAll_->setEnabled(count() > 0);
  menu.addAction(copy_);
  menu.addAction(selectAll_);
  menu.exec(event->globalPos());
  copy_->setEnabled(true);
  selectAll_->setEnabled(true);
}

void LogList::focusInEvent(QFocusEvent* event) {
  // Reached from the keyboard, the log starts from its newest line, without selecting it.
  if (event->reason() != Qt::MouseFocusReason && count() > 0 && !currentIndex().isValid()) {
    selectionModel()->setCurrentIndex(model()->index(count() - 1, 0), QItemSelectionModel::NoUpdate);
  }
  QListWidget::focusInEvent(event);
}

MainWindow::MainWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(text::ProgramTitle.sjis));
  // Every part is made in the order it stands on the screen, from the menu bar down,
  // which is the order a screen reader goes through them.
  BuildMenus();

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Form1Client"));
  // The colours go on the client area and the labels only, so the menus keep theirs.
  QPalette clientPalette = client_->palette();
  clientPalette.setColor(QPalette::Window, MainBackground);
  client_->setPalette(WithoutDisabledLook(clientPalette));
  client_->setAutoFillBackground(true);
  setCentralWidget(client_);
  setAccessibleDescription(QStringLiteral("ぺちゃりんと会話するウィンドウ"));

  auto makeLabel = [this](int index, const char* caption, const char* role) {
    auto* label = new QLabel(client_);
    label->setObjectName(QStringLiteral("Label1_%1").arg(index));
    label->setProperty("index", index);
    label->setTextFormat(Qt::PlainText);
    label->setFont(SystemFont(LabelPoints));
    QPalette labelPalette = label->palette();
    labelPalette.setColor(QPalette::WindowText, LabelText);
    label->setPalette(WithoutDisabledLook(labelPalette));
    label->setAutoFillBackground(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(QString::fromUtf8(caption));
    label->adjustSize();
    // A caption is read as its text; the partner's, empty until a partner is chosen, as what it names.
    if (label->text().isEmpty()) label->setAccessibleName(UnknownPartnerCaption());
    label->setAccessibleDescription(QString::fromUtf8(role));
    labels_[static_cast<std::size_t>(index)] = label;
  };
  makeLabel(0, "会話の履歴", "下の会話の履歴の見出し");
  log_ = new LogList(client_);
  makeLabel(2, "", "下の相手の発言の見出し");
  reply_ = new ReplyBox(client_);
  makeLabel(1, "あなたの発言", "下の入力欄の見出し");
  input_ = new InputBox(client_);
  input_->installEventFilter(this);

  // Where the controls start, until the first layout replaces it.
  input_->setGeometry(Px(240), Px(2730), Px(6165), Px(255));
  labels_[0]->move(0, 0);
  labels_[1]->move(0, Px(2520));
  reply_->setGeometry(Px(225), Px(2205), Px(6135), Px(255));
  labels_[2]->move(Px(210), Px(2025));
  log_->setGeometry(Px(210), Px(210), Px(6135), Px(1785));

  // Tab goes from the input box to the reply and the log, and back.
  setTabOrder(input_, reply_);
  setTabOrder(reply_, log_);
  input_->setFocus(Qt::OtherFocusReason);

  resize(Px(MainClientWidth), Px(MainClientHeight) + menuBar()->sizeHint().height());
  // Only now: the layout needs every control.
  client_->installEventFilter(this);
}

void MainWindow::BuildMenus() {
  auto addItem = [this](QMenu& menu, const char* objectName, const char* caption,
                        std::function<void()>* handler, const QKeySequence& shortcut = QKeySequence()) {
    QAction* action = menu.addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [handler] {
      if (*handler) (*handler)();
    });
    return action;
  };

  SetAccessibleTexts(*menuBar(), QStringLiteral("メニューバー"), QStringLiteral("ぺちゃりんのメニュー"));
  QMenu* options = menuBar()->addMenu(QStringLiteral("オプション(&O)"));
  options->setObjectName(QStringLiteral("set"));
  SetAccessibleTexts(*options, QStringLiteral("オプション"),
                     QStringLiteral("ぺちゃりんについて、クリップボードへのコピー、会話を保存、覚えたこと、終了"));
  addItem(*options, "menu_about", "ぺちゃりんについて(&A)", &onAbout);
  addItem(*options, "menu_clip", "クリップボードへのコピー(&C)", &onCopy);
  addItem(*options, "menu_save", "会話を保存…(&S)", &onSave, QKeySequence(Qt::CTRL | Qt::Key_S));
  addItem(*options, "menu_learnt", "覚えたこと…(&L)", &onLearnt);
  QAction* end = options->addAction(QStringLiteral("終了(&E)"));
  end->setObjectName(QStringLiteral("menu_end"));
  end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(end, &QAction::triggered, this, [this] { close(); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  help->setObjectName(QStringLiteral("help"));
  SetAccessibleTexts(*help, QStringLiteral("ヘルプ"), QStringLiteral("目次、ヘルプの使い方"));
  addItem(*help, "help_idx", "目次(&C)", &onHelpIndex, QKeySequence(Qt::Key_F1));
  addItem(*help, "help_hoh", "ヘルプの使い方(&H)", &onHelpOnHelp);
}

QString MainWindow::ReadInputBox() const { return input_->TextWithLineBreaks(); }

void MainWindow::ClearInputBox() { input_->Clear(); }

void MainWindow::ShowReply(const QString& text) { reply_->setPlainText(text); }

void MainWindow::AppendLogLine(const QString& line) {
  auto* item = new QListWidgetItem(line, log_);
  item->setData(Qt::AccessibleTextRole, ReadLogLine(line));
  // Selecting the new line scrolls it into view; then no line stays selected.
  log_->setCurrentRow(log_->count() - 1);
  log_->scrollToItem(item);
  log_->setCurrentRow(-1);
  log_->clearSelection();
}

void MainWindow::ClearLog() { log_->clear(); }

void MainWindow::SetPartnerCaption(const QString& text) {
  labels_[2]->setText(text);
  labels_[2]->adjustSize();
  // Read without the spaces that fill the name up ("ぺこ　　の発言" is read "ぺこの発言"),
  // and when empty as what it names; the reply box below is read by it.
  const QString read = text.isEmpty() ? UnknownPartnerCaption() : ReadPartnerCaption(text);
  labels_[2]->setAccessibleName(read);
  reply_->setAccessibleName(read);
}

QStringList MainWindow::LogLines() const {
  QStringList lines;
  lines.reserve(log_->count());
  for (int row = 0; row < log_->count(); ++row) lines.append(log_->item(row)->text());
  return lines;
}

namespace {

// Laid out, so that a fallback face for the Japanese glyph counts with its own height.
int HeightOfA(const QFont& font) {
  QTextLayout layout(QStringLiteral("あ"), font);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return static_cast<int>(std::ceil(line.height()));
}

}  // namespace

int MainWindow::LineHeight() const {
  // The labels' face may stand taller than the window's; each label has one line to itself.
  return std::max(HeightOfA(font()), HeightOfA(labels_[0]->font()));
}

void MainWindow::LayoutMainWindow() {
  if (isMinimized()) return;
  const int h = LineHeight();

  // The test is on the client area, the new size is the outer one, frame included.
  const QSize frameExtra = frameGeometry().size() - size();
  if (client_->width() < Px(MinMainWidth)) resize(Px(MinMainWidth) - frameExtra.width(), height());
  if (client_->height() < Px(MinMainHeight)) resize(width(), Px(MinMainHeight) - frameExtra.height());

  const int W = client_->width();
  const int H = client_->height();
  const int m = Px(LayoutMargin);
  const int boxWidth = std::max(0, W - 2 * m);

  input_->setGeometry(m, H - h - m, boxWidth, h);
  labels_[1]->move(0, input_->y() - h);
  reply_->setGeometry(m, labels_[1]->y() - h, boxWidth, h);
  labels_[2]->move(0, reply_->y() - h);
  log_->setGeometry(m, h + m, boxWidth, std::max(0, labels_[2]->y() - h - m));
  labels_[0]->move(0, m);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutMainWindow();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Restoring a minimized window lays it out again.
  if (event->type() == QEvent::WindowStateChange) LayoutMainWindow();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  LayoutMainWindow();
}

void MainWindow::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  input_->HideCutNotice();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) LayoutMainWindow();
  if (watched == input_ && event->type() == QEvent::KeyPress &&
      log_->ScrollByKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // While the about box is open the window takes no input, from its frame neither.
  if (!isEnabled()) {
    event->ignore();
    return;
  }
  if (onClosing) onClosing();
  event->accept();
}

}  // namespace pecharin::ui
