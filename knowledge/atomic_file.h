#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pecharin::knowledge {

// Reads the whole file at path into content. False when it cannot be opened, names
// a directory, or a read fails; content is then empty.
bool ReadWholeFile(const std::string& path, std::string& content);

// The next line of content from pos: up to the next LF, without a CR right before
// it; a last line without a line end counts too. False at the end of content.
bool NextLine(std::string_view content, std::size_t& pos, std::string_view& line);

// Replaces the file at path with content: writes a new file beside it, flushes it to
// disk and renames it over the old one. On any failure the old file stays as it was
// and no new file is left behind. The new file keeps the old one's permissions.
bool ReplaceFile(const std::string& path, std::string_view content);

// The system calls ReplaceFile writes and flushes with; tests replace them to
// simulate a full disk or a failing device.
using WriteFunction = ssize_t (*)(int fd, const void* buffer, std::size_t count);
using SyncFunction = int (*)(int fd);
extern WriteFunction FileWriteCall;
extern SyncFunction FileSyncCall;

}  // namespace pecharin::knowledge
