// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace pecharin::knowledge {

// Writes all of bytes to fd with write, again after a signal interrupted it. False at
// the first write that fails, with errno as it left it, or that writes nothing, which
// is a full disk (ENOSPC).
bool WriteAll(int fd, std::string_view bytes,
              ssize_t (*write)(int fd, const void* buffer, std::size_t count) = ::write);

}  // namespace pecharin::knowledge
