#pragma once

#include "conversation/user_interface.h"

#include <string>

namespace pecharin::knowledge {

// What came of the partner window.
struct PartnerChoice {
  bool chosen = false;
  // The list was missing, unreadable or without a usable entry.
  bool listUnusable = false;
  std::string partnerName;        // four characters
  std::string knowledgeFilePath;  // appDir followed by the entry's file name
};

// Lets the user choose a partner from appDir's namelist.dat.
PartnerChoice ChoosePartner(const std::string& appDir, conversation::UserInterface& ui);

}  // namespace pecharin::knowledge
