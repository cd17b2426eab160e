// SPDX-License-Identifier: MIT
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace pecharin::ui {

namespace {

QFont JapaneseFont(const QStringList& families, QFont::StyleHint hint, double points) {
  QFont font;
  // No alias maps the Windows names, so the IPA families are asked for by name.
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPointSizeF(points);
  return font;
}

}  // namespace

QFont MinchoFont(double points) {
  return JapaneseFont(
      {QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho"), QStringLiteral("Noto Serif CJK JP")},
      QFont::Serif, points);
}

QFont GothicFont(double points) {
  return JapaneseFont(
      {QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP")},
      QFont::SansSerif, points);
}

QFont SystemFont(double points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSizeF(points);
  return font;
}

}  // namespace pecharin::ui
