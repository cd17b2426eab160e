// SPDX-License-Identifier: MIT
// What reaches standard error once the reports of a missing sound server are kept off it.
#include "ui/services.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pecharin::ui {
namespace {

QStringList Received;

void Receive(QtMsgType, const QMessageLogContext&, const QString& message) { Received << message; }

TEST(SoundServerMessages, OnlyTheMissingServerIsKeptQuiet) {
  const QtMessageHandler original = qInstallMessageHandler(Receive);
  QuietenMissingSoundServer();
  QuietenMissingSoundServer();  // a second call must not chain the filter to itself

  qWarning("PulseAudioService: pa_context_connect() failed");
  qWarning("PulseAudioService: Connection failure: Connection refused");
  qWarning("PulseAudioService: Context terminated.");
  qWarning("PulseAudioService: failed to get sink info");
  qWarning("pecharin: a sound of ours failed");
  qCritical("PulseAudioService: pa_context_connect() failed");
  qWarning("A warning that quotes PulseAudioService: pa_context_connect() failed");

  qInstallMessageHandler(original);
  EXPECT_EQ(Received, QStringList({
                          "PulseAudioService: failed to get sink info",
                          "pecharin: a sound of ours failed",
                          "PulseAudioService: pa_context_connect() failed",
                          "A warning that quotes PulseAudioService: pa_context_connect() failed",
                      }));
}

}  // namespace
}  // namespace pecharin::ui
