// SPDX-License-Identifier: MIT
#include "ui/conversation_saving.h"

#include "knowledge/atomic_file.h"
#include "program/control_characters.h"

#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace pecharin::ui {

QByteArray SavedConversationText(const std::string& header, const QStringList& logLines) {
  // An empty log still gives the header line with its LF.
  std::string text = header + '\n';
  for (const QString& line : logLines) {
    text.append(line.toStdString());
    text.push_back('\n');
  }
  // As pecharin-term --log writes it: a line of a partner's file never moves the cursor
  // or retitles the terminal the saved file is shown on.
  program::MarkControlCharacters(text);
  // The marking runs over the whole text, header included, once it is put together.
  return QByteArray::fromStdString(text);
}

QString SaveFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Qt may name a documents folder that does not exist, so it is proposed only when it is really
  // there.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QDialog* OpenSavePathDialog(QWidget* parent, const QString& proposedPath,
                            std::function<void(const QString& path)> chosen) {
  auto* dialog = new QFileDialog(parent, QStringLiteral("会話を保存"));
  dialog->setObjectName(QStringLiteral("SaveDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(
      {QStringLiteral("テキスト ファイル (*.txt)"), QStringLiteral("すべてのファイル (*)")});
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  // The proposal is split in two: "/home/a/talk.txt" opens the folder "/home/a" with "talk.txt"
  // filled in as the name.
  dialog->setDirectory(QFileInfo(proposedPath).absolutePath());
  dialog->selectFile(QFileInfo(proposedPath).fileName());
  // finished comes for both saving and cancelling. The result is tested as well as the list,
  // because a cancelled dialog may still have the proposed file selected.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
    const QStringList files = dialog->selectedFiles();
    chosen(result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString());
  });
  // Modality has to be set before show(); on a visible window it takes no effect until the window
  // is hidden and shown again.
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  return dialog;
}

bool WriteSavedConversation(const QString& path, const QByteArray& text) {
  // The path goes over as the bytes the file system uses. The string_view borrows the bytes of
  // text, which stay alive through the call.
  return static_cast<bool>(
      knowledge::ReplaceFile(QFile::encodeName(path).toStdString(),
                             std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
}

QString SaveConversationFailedText(const QString& path) {
  return QStringLiteral(
             "会話を保存できませんでした。\n%1\n\n保存する場所があるか、書き込めるかを確かめてください。")
      .arg(QDir::toNativeSeparators(path));
}

}  // namespace pecharin::ui
