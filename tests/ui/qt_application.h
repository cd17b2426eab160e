// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QPoint>
#include <QWidget>

namespace pecharin::test {

// Processes events until done() holds or the time is up; the result of done().
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 2000);

// A double click as the platform delivers it: press, release, press, double click,
// release (QTest::mouseDClick sends the double click alone).
void DoubleClick(QWidget* widget, QPoint position);

}  // namespace pecharin::test
