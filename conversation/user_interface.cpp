#include "conversation/user_interface.h"

#include <cstdlib>

#include "text/fixed_texts.h"

namespace pecharin::conversation {

namespace {
UserInterface* Provider = nullptr;
}

void InstallUserInterface(UserInterface& provider) { Provider = &provider; }

UserInterface& Ui() {
  // The engine never runs before a front end has installed its provider.
  if (Provider == nullptr) std::abort();
  return *Provider;
}

std::string MakeLogLine(const std::string& speaker, const std::string& text) {
  std::string line;
  line.reserve(speaker.size() + text.size() + 6);
  line.append(text::LogLineOpen.sjis).append(speaker).append(text::LogLineClose.sjis).append(text);
  return line;
}

}  // namespace pecharin::conversation
