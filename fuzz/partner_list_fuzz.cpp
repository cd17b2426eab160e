// SPDX-License-Identifier: MIT
// ChoosePartner on an arbitrary namelist.dat, confirming an entry picked from the
// input's size (or none): no entry of the partner window breaks the list's form,
// and a chosen partner has a four-character name and a knowledge file inside the
// program's folder.

#include "fuzz/fuzz_support.h"
#include "program/session.h"
#include "text/fixed_texts.h"
#include "text/sjis.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace pecharin;

// Relative, no ".." component, no NUL: the file stays in the folder.
bool IsInsideFolder(std::string_view name) {
  if (name.empty() || name[0] == '/' || name.find('\0') != std::string_view::npos) return false;
  for (std::size_t start = 0;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::string& appDir = fuzz::ScratchDirectory();
  fuzz::WriteFileBytes(appDir + "namelist.dat", content);

  const program::PartnerListRead read = program::ReadPartners(appDir);
  PECHARIN_FUZZ_CHECK((read.notice == nullptr) != read.partners.empty(),
                      "a list with partners and a notice, or with neither");
  for (const program::PartnerEntry& partner : read.partners) {
    const std::string entry = program::EntryText(partner);
    // The display name takes characters 1 to 4, the two spaces 5 and 6.
    PECHARIN_FUZZ_CHECK(text::StartsWithChars(text::CharsFrom(entry, 4), text::EntrySeparator.sjis),
                        "an entry whose name does not end at its fourth character");
    PECHARIN_FUZZ_CHECK(IsInsideFolder(text::CharsFrom(entry, 6)), "an entry whose file leaves the folder");
    PECHARIN_FUZZ_CHECK(text::CharCount(partner.name) == 4, "a partner name of other than 4 characters");
    PECHARIN_FUZZ_CHECK(IsInsideFolder(partner.file), "a knowledge file name that leaves the folder");
  }
  return 0;
}
