#pragma once

namespace pecharin::knowledge {

// Lets the user choose a partner from namelist.dat; sets PartnerName and
// KnowledgeFilePath. False when the list cannot be read or no partner is chosen.
bool ChoosePartner();

}  // namespace pecharin::knowledge
