// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractScrollArea>
#include <QInputDialog>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace pecharin::ui {

// What a screen reader says of the widget: its name, then what it is for.
void SetAccessibleTexts(QWidget& widget, const QString& name, const QString& description);

// Names the two scroll bars of a box or list; what names the box, as "会話の履歴".
void NameScrollBars(QAbstractScrollArea& area, const QString& what);

// A message box announces its text with its title, and names its picture and buttons.
void DescribeMessageBox(QMessageBox& box);

// The name dialog's field and buttons, named after its prompt.
void DescribeNameDialog(QInputDialog& dialog);

}  // namespace pecharin::ui
