// SPDX-License-Identifier: MIT
#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>

namespace pecharin::ui {

namespace {

// The application as a screen reader lists it among the running ones. Its display
// name stays unset: Qt would append it to every window's caption.
class ProgramAccessible : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("ぺちゃりん");
    if (t == QAccessible::Description) return QStringLiteral("日本語で会話する話し相手");
    return QAccessibleApplication::text(t);
  }
};

// A menu item read by its caption without the access key, otherwise as Qt reads one.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccessible(QAction* action) : action_(action) {}

  bool isValid() const override { return action_ != nullptr && Owner() != nullptr; }
  QObject* object() const override { return action_; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Owner()); }
  int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() != nullptr ? QAccessible::queryAccessibleInterface(action_->menu())
                                                    : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && action_->menu() != nullptr && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutAccessKey(action_->text());
    if (t == QAccessible::Accelerator) return KeyBinding();
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    QWidget* owner = Owner();
    QRect area;
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) area = bar->actionGeometry(action_);
    if (auto* menu = qobject_cast<QMenu*>(owner)) area = menu->actionGeometry(action_);
    return owner != nullptr ? area.translated(owner->mapToGlobal(QPoint(0, 0))) : area;
  }
  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    QWidget* owner = Owner();
    if (owner == nullptr || !owner->isVisible() || !action_->isVisible()) state.invisible = true;
    if (action_->isSeparator() || !action_->isEnabled()) state.disabled = true;
    if (!action_->isSeparator()) state.focusable = true;
    if (auto* bar = qobject_cast<QMenuBar*>(owner)) state.focused = bar->activeAction() == action_;
    if (auto* menu = qobject_cast<QMenu*>(owner)) state.focused = menu->activeAction() == action_;
    if (action_->isCheckable()) state.checkable = true;
    if (action_->isChecked()) state.checked = true;
    if (action_->menu() != nullptr) state.hasPopup = true;
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    if (action_->isSeparator()) return {};
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled()) return;
    if (name == pressAction()) action_->trigger();
    if (name != showMenuAction()) return;
    if (action_->menu() != nullptr && action_->menu()->isVisible()) {
      action_->menu()->hide();
    } else if (auto* bar = qobject_cast<QMenuBar*>(Owner())) {
      bar->setActiveAction(action_);
    } else if (auto* menu = qobject_cast<QMenu*>(Owner())) {
      menu->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override {
    const QString key = KeyBinding();
    return key.isEmpty() ? QStringList() : QStringList{key};
  }

 private:
  // The menu or the menu bar showing the item; the popup of a context menu changes.
  QWidget* Owner() const {
    if (action_ == nullptr) return nullptr;
    QWidget* found = nullptr;
    for (QObject* object : action_->associatedObjects()) {
      auto* widget = qobject_cast<QWidget*>(object);
      if (qobject_cast<QMenu*>(widget) == nullptr && qobject_cast<QMenuBar*>(widget) == nullptr) continue;
      if (widget->isVisible()) return widget;
      if (found == nullptr) found = widget;
    }
    return found;
  }
  // The shortcut, or else the access key.
  QString KeyBinding() const {
    if (!action_->shortcut().isEmpty()) return action_->shortcut().toString(QKeySequence::NativeText);
    const QKeySequence mnemonic = QKeySequence::mnemonic(action_->text());
    return mnemonic.isEmpty() ? QString() : mnemonic.toString(QKeySequence::NativeText);
  }

  QPointer<QAction> action_;
};

QAccessibleInterface* ReadingFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QApplication") && object == qApp) return new ProgramAccessible;
  if (className == QLatin1String("QAction")) {
    auto* action = static_cast<QAction*>(object);
    for (QObject* owner : action->associatedObjects()) {
      if (qobject_cast<QMenu*>(owner) != nullptr || qobject_cast<QMenuBar*>(owner) != nullptr)
        return new MenuItemAccessible(action);
    }
    return nullptr;
  }
  // The program's own windows are plain widgets, which Qt reads as mere fillers.
  if (className == QLatin1String("QWidget") && object->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) return nullptr;
    if (widget->windowType() == Qt::Dialog) return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (widget->windowType() == Qt::Window) return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleReading() {
  QAccessible::removeFactory(ReadingFactory);
  QAccessible::installFactory(ReadingFactory);
}

QString WithoutAccessKey(const QString& caption) {
  static const QRegularExpression keyInBrackets(QStringLiteral("[(（]&[^&][)）]"));
  const QString marked = QString(caption).remove(keyInBrackets);
  // A key marked inside the word ("&OK") loses its mark; "&&" is a written ampersand.
  QString read;
  for (qsizetype i = 0; i < marked.size(); ++i) {
    if (marked[i] != QLatin1Char('&')) {
      read += marked[i];
    } else if (i + 1 < marked.size() && marked[i + 1] == QLatin1Char('&')) {
      read += marked[++i];
    }
  }
  return read;
}

void NameByCaption(QAbstractButton& button) { button.setAccessibleName(WithoutAccessKey(button.text())); }

void SetAccessibleTexts(QWidget& widget, const QString& name, const QString& description) {
  widget.setAccessibleName(name);
  widget.setAccessibleDescription(description);
}

void NameScrollBars(QAbstractScrollArea& area, const QString& what) {
  SetAccessibleTexts(*area.verticalScrollBar(), QStringLiteral("縦のスクロールバー"),
                     QStringLiteral("%1を上下に動かします").arg(what));
  SetAccessibleTexts(*area.horizontalScrollBar(), QStringLiteral("横のスクロールバー"),
                     QStringLiteral("%1を左右に動かします").arg(what));
}

namespace {

QString IconName(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Question:
      return QStringLiteral("質問");
    case QMessageBox::Warning:
      return QStringLiteral("注意");
    case QMessageBox::Critical:
      return QStringLiteral("エラー");
    default:
      return QStringLiteral("お知らせ");
  }
}

// A button's name is its caption; the description says what pressing it answers.
void DescribeButtons(const QList<QAbstractButton*>& buttons) {
  for (QAbstractButton* button : buttons) {
    NameByCaption(*button);
    button->setAccessibleDescription(QStringLiteral("「%1」と答えます").arg(button->accessibleName()));
  }
}

}  // namespace

void DescribeMessageBox(QMessageBox& box) {
  // The box is announced by its title and this description when it opens.
  box.setAccessibleDescription(box.text());
  // Qt's own parts of the box have no other handle than their object names.
  if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
    SetAccessibleTexts(*icon, IconName(box.icon()), QStringLiteral("メッセージの種類を示す絵"));
  }
  if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    text->setAccessibleDescription(QStringLiteral("メッセージの本文"));
  }
  DescribeButtons(box.buttons());
}

void DescribeNameDialog(QInputDialog& dialog) {
  const QString prompt = dialog.labelText();
  dialog.setAccessibleDescription(prompt);
  if (auto* field = dialog.findChild<QLineEdit*>()) {
    SetAccessibleTexts(*field, prompt, QStringLiteral("ここに入力して OK を押します"));
  }
  if (auto* label = dialog.findChild<QLabel*>())
    label->setAccessibleDescription(QStringLiteral("入力欄の説明"));
  DescribeButtons(dialog.findChildren<QAbstractButton*>());
}

}  // namespace pecharin::ui
