// SPDX-License-Identifier: MIT
#include "ui/add_partner.h"

#include "ui/placement.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLayout>

namespace pecharin::ui {

QDialog* OpenKnowledgeFileDialog(QWidget& parent, std::function<void(const QString& path)> chosen) {
  auto* dialog = new QFileDialog(&parent, QStringLiteral("知識ファイルを選んで下さい"), QDir::homePath());
  dialog->setObjectName(QStringLiteral("KnowledgeFileDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qt's own dialog: the same on every desktop, and its labels can be set.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setNameFilters(
      {QStringLiteral("知識ファイル (*.dat *.txt)"), QStringLiteral("すべてのファイル (*)")});
  dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
  dialog->setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名:"));
  dialog->setLabelText(QFileDialog::FileType, QStringLiteral("種類:"));
  dialog->setLabelText(QFileDialog::Accept, QStringLiteral("開く(&O)"));
  dialog->setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
  RefuseMinimizing(*dialog);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
    const QStringList files = dialog->selectedFiles();
    chosen(result == QDialog::Accepted && !files.isEmpty() ? files.front() : QString());
  });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  return dialog;
}

QDialog* OpenPartnerNameDialog(QWidget& parent, const QString& preset,
                               std::function<void(const std::optional<QString>& name)> named) {
  auto* dialog = new QInputDialog(&parent, MessageBoxFlags());
  dialog->setObjectName(QStringLiteral("PartnerNameDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  RefuseMinimizing(*dialog);
  dialog->setWindowTitle(QStringLiteral("相手の名前"));
  dialog->setLabelText(QStringLiteral("一覧に出す相手の名前を入力して下さい（４文字）"));
  dialog->setTextValue(preset);
  dialog->setOkButtonText(QStringLiteral("OK"));
  dialog->setCancelButtonText(QStringLiteral("キャンセル"));
  // A fixed dialog frame, as the name dialog has; sizeHint lays the dialog out first.
  dialog->sizeHint();
  if (dialog->layout() != nullptr) dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, named = std::move(named)](int result) {
    const QString name = dialog->textValue().trimmed();
    if (result != QDialog::Accepted || name.isEmpty()) {
      named(std::nullopt);
    } else {
      named(name);
    }
  });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  return dialog;
}

}  // namespace pecharin::ui
