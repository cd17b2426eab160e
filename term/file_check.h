// SPDX-License-Identifier: MIT
#pragma once

#include "knowledge/knowledge_check.h"

#include <string>
#include <vector>

namespace pecharin::term {

// The report of --check on one knowledge file, in Japanese, one line per finding:
// "name:line: what", then the encoding and line ends, the counts and the verdict.
std::string FormatCheck(const std::string& name, const knowledge::KnowledgeCheck& check);

// Checks each file and writes the reports to standard output; the exit status: 0
// when a load would keep everything of every file, 1 otherwise.
int CheckFiles(const std::vector<std::string>& paths);

}  // namespace pecharin::term
