// SPDX-License-Identifier: MIT
#include "ui/qt_text.h"

#include "program/bridge.h"

namespace pecharin::ui {

// Converts text between the engine's code page and Qt by way of UTF-16, whose 16-bit units both
// sides share, so the casts only relabel them before each copy.
QString ToQString(std::string_view sjis) {
  const std::u16string utf16 = program::SjisToUtf16(sjis);
  return QString(reinterpret_cast<const QChar*>(utf16.data()), static_cast<qsizetype>(utf16.size()));
}

std::string FromQString(const QString& text) {
  return program::Utf16ToSjis(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<std::size_t>(text.size())));
}

}  // namespace pecharin::ui
