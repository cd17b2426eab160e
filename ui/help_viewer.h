// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace pecharin::ui {

// The help window: the program's help file (HTML in UTF-8) at its contents, or the
// viewer's own instructions. A help file that cannot be read is reported here.
class HelpViewer : public QWidget {
 public:
  HelpViewer();

  // Shows the contents of the help file at path.
  void ShowContents(const QString& path);
  // Shows how to use this window.
  void ShowHelpOnHelp();
  // Closes the window if it is open.
  void Quit();

  QTextBrowser& Browser() { return *browser_; }
  // True when the last page shown is the report of an unreadable help file.
  bool ShowsMissingFile() const { return showsMissingFile_; }

 private:
  void Present();
  void FollowLink(const QUrl& url);

  QTextBrowser* browser_ = nullptr;
  QString helpFile_;
  bool showsMissingFile_ = false;
};

}  // namespace pecharin::ui
