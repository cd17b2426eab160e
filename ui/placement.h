// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>
#include <QWidget>

namespace pecharin::ui {

inline constexpr int TwipsPerPixel = 15;

// A length of the window layouts, in twips, as pixels on a 96-dpi screen (Qt scales
// them on denser screens).
constexpr int Px(int twips) { return (2 * twips + TwipsPerPixel) / (2 * TwipsPerPixel); }

// Places a window in the middle of its screen by its outer size: the top first, then
// the left.
void CenterOnScreen(QWidget& window);

// The frame of the secondary windows: a caption, but no control menu, no minimize,
// maximize or close button; dialog selects the double-line dialog frame.
Qt::WindowFlags SecondaryWindowFlags(bool dialog);

// The frame of the message boxes and the name dialog: a caption with the control
// menu and its close button, nothing to minimize or maximize.
Qt::WindowFlags MessageBoxFlags();

// Puts a window whose frame offers no minimize button straight back on the screen
// when the window manager moves it to an icon all the same (some draw that button
// whatever the hints say), so a window the program waits on cannot get lost. A window
// that goes with its minimized owner is left alone.
void RefuseMinimizing(QWidget& window);

// Gives a window the client size of its layout, which the user cannot change.
void SetFixedClientSize(QWidget& window, int widthTwips, int heightTwips);

// The palette with its disabled colours set to the active ones, so that a window
// that takes no input is not greyed out.
QPalette WithoutDisabledLook(QPalette palette);

}  // namespace pecharin::ui
