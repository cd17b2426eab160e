// SPDX-License-Identifier: MIT
// Qt's own texts in the windows (the text boxes' menus, standard buttons, file
// dialogs) come in Japanese, whatever the user's locale.
#include "ui/qt_translations.h"

#include <gtest/gtest.h>

#include "tests/ui/qt_application.h"
#include "ui/main_window.h"

#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

namespace pecharin::ui {
namespace {

// A menu's or button's caption as read: without its mnemonic and its shortcut.
QString Caption(QString text) {
  text = text.section(QLatin1Char('\t'), 0, 0);
  text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
  text.remove(QLatin1Char('&'));
  return text;
}

QStringList ContextMenuCaptions(QPlainTextEdit& box) {
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) captions.append(Caption(action->text()));
  }
  return captions;
}

TEST(QtTranslationsTest, QtsOwnTextsAreJapaneseUnderAnyLocale) {
  // The test runs under an English locale: the program's choice, not the locale's, decides.
  ASSERT_NE(QLocale().language(), QLocale::Japanese);
  MainWindow before;
  ASSERT_TRUE(ContextMenuCaptions(before.Input()).contains(QStringLiteral("Copy")));

  ASSERT_TRUE(InstallJapaneseQtTexts(*qApp)) << "Qt's Japanese translations (qtbase_ja.qm) are not installed";

  MainWindow main;
  EXPECT_EQ(ContextMenuCaptions(main.Input()),
            (QStringList{QStringLiteral("元に戻す"), QStringLiteral("やり直す"), QStringLiteral("切り取り"),
                         QStringLiteral("コピー"), QStringLiteral("貼り付け"), QStringLiteral("削除"),
                         QStringLiteral("すべてを選択")}));

  QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
  QStringList captions;
  for (const QAbstractButton* button : buttons.buttons()) captions.append(Caption(button->text()));
  captions.sort();
  QStringList expected{QStringLiteral("保存"), QStringLiteral("キャンセル"), QStringLiteral("閉じる")};
  expected.sort();
  EXPECT_EQ(captions, expected);

  // Qt's own file dialog, where the platform offers none of its own.
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.append(Caption(label->text()));
  EXPECT_TRUE(labels.contains(QStringLiteral("ファイル名(N):")))
      << labels.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("ファイルの種類:")))
      << labels.join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace pecharin::ui
