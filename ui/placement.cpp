// SPDX-License-Identifier: MIT
#include "ui/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace pecharin::ui {

// Helpers that place, size and colour the program's windows, plus a filter that brings back a
// window minimized on its own. CenterOnScreen uses the whole screen, not just the part free of
// taskbars, and adds the screen's origin so that a second monitor works: an outer height of 300 on
// a 1080 screen starts 390 below its top.
void CenterOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize outer = window.frameGeometry().size();
  const int top = area.top() + (area.height() - outer.height()) / 2;
  const int left = area.left() + (area.width() - outer.width()) / 2;
  window.move(left, top);
}

Qt::WindowFlags SecondaryWindowFlags(bool dialog) {
  // CustomizeWindowHint switches off the default title bar buttons, so just the hints listed here
  // apply.
  return (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

Qt::WindowFlags MessageBoxFlags() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

namespace {

// Watches a window's state changes and restores it from a queued call. The filter returns false
// throughout, so the window still handles each event itself.
class MinimizeRefusal : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!MustComeBack(*window)) return false;
    // After the state change is through, or the window manager undoes the restore.
    // Asked again then: the owner may have gone to an icon in the meantime.
    QTimer::singleShot(0, window, [target = QPointer<QWidget>(window)] {
      // The QPointer turns null if the window is deleted before the timer fires.
      if (target == nullptr || !MustComeBack(*target)) return;
      target->showNormal();
      target->raise();
    });
    return false;
  }

 private:
  // Minimized on its own, not with the owner it belongs to.
  static bool MustComeBack(const QWidget& window) {
    if (!window.isMinimized()) return false;
    const QWindow* handle = window.windowHandle();
    const QWindow* owner = handle != nullptr ? handle->transientParent() : nullptr;
    // A window without an owner must come back; one whose owner is minimized too stays down.
    return owner == nullptr || !owner->windowStates().testFlag(Qt::WindowMinimized);
  }
};

}  // namespace

// The filter is a child of the window and is deleted with it.
void RefuseMinimizing(QWidget& window) { window.installEventFilter(new MinimizeRefusal(&window)); }

void SetFixedClientSize(QWidget& window, int widthTwips, int heightTwips) {
  window.setFixedSize(Px(widthTwips), Px(heightTwips));
}

// Copies each active colour over its disabled counterpart, so a disabled widget is drawn in its
// normal colours. The palette is taken by value; the caller has to set the result.
QPalette WithoutDisabledLook(QPalette palette) {
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = static_cast<QPalette::ColorRole>(role);
    palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
  }
  return palette;
}

}  // namespace pecharin::ui
