#pragma once

namespace pecharin::knowledge {

// Lets the user choose a partner from namelist.dat; sets PartnerName and
// KnowledgeFilePath. False when the list cannot be read or no partner is chosen.
bool ChoosePartner();

// True after ChoosePartner found the list missing, unreadable or without a usable
// entry; false after any other outcome.
extern bool PartnerListUnusable;

}  // namespace pecharin::knowledge
