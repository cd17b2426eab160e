// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace pecharin::ui {

// The faces the windows ask for, by the nearest Japanese fonts installed: Mincho for
// 標準明朝, Gothic for ＭＳ ゴシック, the platform's user-interface font for System.
QFont MinchoFont(double points);
QFont GothicFont(double points);
QFont SystemFont(double points);

}  // namespace pecharin::ui
