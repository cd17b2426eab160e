#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace pecharin::ui {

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
  return (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void SetFixedClientSize(QWidget& window, int widthTwips, int heightTwips) {
  window.setFixedSize(Px(widthTwips), Px(heightTwips));
}

QPalette WithoutDisabledLook(QPalette palette) {
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colorRole = static_cast<QPalette::ColorRole>(role);
    palette.setColor(QPalette::Disabled, colorRole, palette.color(QPalette::Active, colorRole));
  }
  return palette;
}

}  // namespace pecharin::ui
