// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace pecharin::ui {

// The conversation saved from the menu: the header line (UTF-8), then every log
// line as the window shows it, each ending in LF, in UTF-8, with each control
// character as 〓, as pecharin-term --log writes it.
QByteArray SavedConversationText(const std::string& header, const QStringList& logLines);

// Where the file is proposed: the user's documents folder, else the home folder.
QString SaveFolder();

// Opens Qt's file dialog for saving, proposing proposedPath, without waiting and
// application-modal; chosen gets the path, or "" when it was cancelled, and is never
// called when the dialog is destroyed unanswered. A name without an extension gets
// ".txt". The dialog is deleted once it closes.
QDialog* OpenSavePathDialog(QWidget* parent, const QString& proposedPath,
                            std::function<void(const QString& path)> chosen);

// Writes text to path by safe replacement: an old file there stays whole unless the
// new one was written completely.
bool WriteSavedConversation(const QString& path, const QByteArray& text);

// The message shown when that fails.
QString SaveConversationFailedText(const QString& path);

}  // namespace pecharin::ui
