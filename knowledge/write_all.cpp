// SPDX-License-Identifier: MIT
#include "knowledge/write_all.h"

#include <cerrno>

namespace pecharin::knowledge {

bool WriteAll(int fd, std::string_view bytes,
              ssize_t (*write)(int fd, const void* buffer, std::size_t count)) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // No progress at all is a full disk as much as an error is.
    if (written == 0) errno = ENOSPC;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace pecharin::knowledge
