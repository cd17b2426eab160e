// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include <QString>
#include <QWidget>

namespace pecharin::ui {

// The dialogs of adding a partner from the partner window, over it.

// Qt's own file dialog, in Japanese, for the knowledge file to add; "" when cancelled.
QString ChooseKnowledgeFile(QWidget& parent);

// The partner's name, preset with the file's name; nothing when cancelled or left empty.
std::optional<QString> AskPartnerName(QWidget& parent, const QString& preset);

}  // namespace pecharin::ui
