// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pecharin::term {

// The file --log names, opened to add the conversations to it.
struct RecordFile {
  std::FILE* file = nullptr;  // nullptr when refused
  std::string problem;        // why, in words
};

// Opens path to append to, making a regular file when it is missing, without ever
// waiting: a FIFO nobody reads is refused at once. Only a regular file, a terminal
// or a pipe is taken, never one of ownFiles (by what the path leads to, so a link
// to one or a second name of it is refused too), and, as root, never a file
// without a write bit, which was made read-only on purpose.
RecordFile OpenRecordFile(const std::string& path, const std::vector<std::string>& ownFiles);

// The files of the program that a record must not be written into: the partner
// list, the knowledge files it names, and the program's own files (pictures, sounds,
// help, the programs) in the two folders, each ending with "/".
std::vector<std::string> ProgramFilesIn(const std::string& dataFolder, const std::string& resourceFolder);

}  // namespace pecharin::term
