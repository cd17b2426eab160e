// SPDX-License-Identifier: MIT
#include "ui/add_partner.h"

#include "ui/placement.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>

namespace pecharin::ui {

// Runs the two modal dialogs that gather what is needed to add a partner: first the file, then the
// name. Each dialog lives on the stack, blocks in exec and hands back only the user's choice.
// Nothing is copied or written here; that is left to the caller, which must treat an empty path or
// a missing name as a cancel.
QString ChooseKnowledgeFile(QWidget& parent) {
  QFileDialog dialog(&parent, QStringLiteral("知識ファイルを選んで下さい"), QDir::homePath());
  dialog.setObjectName(QStringLiteral("KnowledgeFileDialog"));
  // Qt's own dialog: the same on every desktop, and its labels can be set.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilters(
      {QStringLiteral("知識ファイル (*.dat *.txt)"), QStringLiteral("すべてのファイル (*)")});
  dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
  dialog.setLabelText(QFileDialog::FileType, QStringLiteral("種類:"));
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("開く(&O)"));
  dialog.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
  RefuseMinimizing(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

std::optional<QString> AskPartnerName(QWidget& parent, const QString& preset) {
  QInputDialog dialog(&parent, MessageBoxFlags());
  dialog.setObjectName(QStringLiteral("PartnerNameDialog"));
  RefuseMinimizing(dialog);
  dialog.setWindowTitle(QStringLiteral("相手の名前"));
  dialog.setLabelText(QStringLiteral("一覧に出す相手の名前を入力して下さい（４文字）"));
  dialog.setTextValue(preset);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("キャンセル"));
  // A fixed dialog frame, as the name dialog has; sizeHint lays the dialog out first.
  dialog.sizeHint();
  // QInputDialog builds its layout late. Without the sizeHint call above, layout() would still be
  // null and the dialog would stay resizable.
  if (dialog.layout() != nullptr) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Spaces at both ends go, the full-width one included, so a name of spaces alone counts as no
  // name.
  const QString name = dialog.textValue().trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace pecharin::ui
