// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace pecharin::ui {

// Sizes of the main window, in twips.
inline constexpr int MainClientWidth = 6540;
inline constexpr int MainClientHeight = 3240;
inline constexpr int MinMainWidth = 6780;
inline constexpr int MinMainHeight = 2670;
inline constexpr int LayoutMargin = 100;

// The notice shown when the input box cuts what would make its line too long.
QString LineCutNotice();

// The box the user types into (`InputText`). Enter, unless the input method is
// composing, enters the line, which is read and cleared at once. The line
// holds at most text::MaxLineChars characters: typing, pasting or an input-method
// commit beyond that is cut at the limit, with a notice that leaves the keyboard here.
class InputBox : public QPlainTextEdit {
 public:
  explicit InputBox(QWidget* parent);

  // The text with every line break as CR LF.
  QString TextWithLineBreaks() const;
  void Clear();
  bool Composing() const { return composing_; }
  // The notice of the last cut, or nullptr before the first.
  QMessageBox* CutNotice() const { return cutNotice_; }
  void HideCutNotice();

  // Runs when Enter enters the line.
  std::function<void()> onLineEntered;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Characters that may still be added in place of the selection.
  qsizetype Room() const;
  // text cut to what fits, with the notice when something had to go.
  QString Fitted(const QString& text);
  void ShowCutNotice();

  bool composing_ = false;
  QMessageBox* cutNotice_ = nullptr;
};

// The box that shows the partner's reply (`Comptext`): read, selected and copied,
// never edited.
class ReplyBox : public QPlainTextEdit {
 public:
  explicit ReplyBox(QWidget* parent);
};

// The conversation log (`Logtext`). Its lines can be selected, copied with Ctrl+C or
// its context menu, and scrolled from the keyboard.
class LogList : public QListWidget {
 public:
  explicit LogList(QWidget* parent);

  // Puts the selected lines on the clipboard, in log order, as the copy of the whole
  // log writes them.
  void CopySelection();
  // PageUp, PageDown, Ctrl+Home and Ctrl+End scroll the log without changing its
  // selection, as the input box passes them on; false for any other key.
  bool ScrollByKey(const QKeyEvent& event);
  // The context menu's two commands.
  QAction& CopyAction() { return *copy_; }
  QAction& SelectAllAction() { return *selectAll_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QAction* copy_ = nullptr;
  QAction* selectAll_ = nullptr;
};

// The main window (`Form1`): the log, the reply and the input box on dark blue,
// under the menu bar.
class MainWindow : public QMainWindow {
 public:
  MainWindow();

  QString ReadInputBox() const;
  void ClearInputBox();
  void ShowReply(const QString& text);
  void AppendLogLine(const QString& line);
  void ClearLog();
  void SetPartnerCaption(const QString& text);
  QStringList LogLines() const;

  // Enforces the least size and places the controls for the client area's size.
  void LayoutMainWindow();
  // The height of "あ" in the window's font, in pixels.
  int LineHeight() const;

  InputBox& Input() { return *input_; }
  LogList& Log() { return *log_; }
  QWidget& ClientArea() { return *client_; }

  // The menu commands and the closing of the window, whatever its cause.
  std::function<void()> onAbout;
  std::function<void()> onCopy;
  std::function<void()> onSave;
  std::function<void()> onLearnt;
  std::function<void()> onHelpIndex;
  std::function<void()> onHelpOnHelp;
  std::function<void()> onClosing;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The client area's own resizes: the main window's layout places it only after
  // the window's resize has been handled, first of all when the window is shown.
  // And the keys of the input box that scroll the log.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();

  QWidget* client_ = nullptr;
  InputBox* input_ = nullptr;
  ReplyBox* reply_ = nullptr;
  LogList* log_ = nullptr;
  std::array<QLabel*, 3> labels_{};
};

}  // namespace pecharin::ui
