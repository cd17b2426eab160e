// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QInputDialog>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// Has screen readers read the program as ぺちゃりん, each window of its own as a frame
// or a dialog named by its caption, and the menu items without their access keys.
// Before the first window is made; again is harmless.
void InstallAccessibleReading();

// A caption as it is read: without its access key ("この人に決めた(&O)" is read
// "この人に決めた"); the key itself is announced apart.
QString WithoutAccessKey(const QString& caption);

// Names the button by its caption without the access key.
void NameByCaption(QAbstractButton& button);

// What a screen reader says of the widget: its name, then what it is for.
void SetAccessibleTexts(QWidget& widget, const QString& name, const QString& description);

// Names the two scroll bars of a box or list; what names the box, as "会話の履歴".
void NameScrollBars(QAbstractScrollArea& area, const QString& what);

// A message box announces its text with its title, and names its picture and buttons.
void DescribeMessageBox(QMessageBox& box);

// The name dialog's field and buttons, named after its prompt.
void DescribeNameDialog(QInputDialog& dialog);

}  // namespace pecharin::ui
