#pragma once

#include "conversation/user_interface.h"

#include <string>

namespace pecharin::program {

// Readies the main window for a conversation with the partner and asks whether
// what is learnt is kept; true when it is.
bool StartSession(conversation::UserInterface& ui, const std::string& partnerName);

// Asks whether to quit; true when the user goes on.
bool ConfirmQuit(conversation::UserInterface& ui);

}  // namespace pecharin::program
