#pragma once

namespace pecharin::knowledge {

// Resets the conversation's state and asks whether what is learnt is kept.
void StartSession();

// Asks whether to quit; true when the user goes on.
bool ConfirmQuit();

}  // namespace pecharin::knowledge
