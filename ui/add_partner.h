// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The dialogs of adding a partner from the partner window, over it. Each opens
// without waiting, application-modal, calls back once when it is answered, and is
// deleted once it closes; destroyed unanswered (with its window), it never calls back.

// Qt's own file dialog, in Japanese, for the knowledge file to add; chosen gets the
// path, "" when cancelled.
QDialog* OpenKnowledgeFileDialog(QWidget& parent, std::function<void(const QString& path)> chosen);

// The partner's name, preset with the file's name; named gets nothing when the
// dialog was cancelled or left empty.
QDialog* OpenPartnerNameDialog(QWidget& parent, const QString& preset,
                               std::function<void(const std::optional<QString>& name)> named);

}  // namespace pecharin::ui
