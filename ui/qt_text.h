// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace pecharin::ui {

// The engine's code page 932 text as the screen shows it; a byte that does not
// decode shows as 〓.
QString ToQString(std::string_view sjis);

// What the user typed or sees, as the engine holds it.
std::string FromQString(const QString& text);

}  // namespace pecharin::ui
