// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace pecharin::knowledge {

// A 64-bit hash of bytes, eight at a time in four independent lanes, so that a whole
// knowledge file takes a fraction of the time of reading it. Never stored: only
// compared within one run of the program.
inline std::uint64_t Digest(std::string_view bytes) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t lanes[4] = {bytes.size(), 0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL,
                            0xA4093822299F31D0ULL};
  const char* data = bytes.data();
  std::size_t pos = 0;
  for (; pos + 32 <= bytes.size(); pos += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, data + pos + 8 * lane, 8);
      lanes[lane] = (lanes[lane] ^ word) * Multiplier;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  std::uint64_t hash = lanes[0] ^ (lanes[1] * 3) ^ (lanes[2] * 5) ^ (lanes[3] * 7);
  for (; pos + 8 <= bytes.size(); pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + pos, 8);
    hash = (hash ^ word) * Multiplier;
    hash ^= hash >> 29;
  }
  // The last bytes as one word; the length, mixed in first, tells them apart from zeros.
  std::uint64_t last = 0;
  for (std::size_t shift = 0; pos < bytes.size(); ++pos, shift += 8) {
    last |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[pos])) << shift;
  }
  hash = (hash ^ last) * Multiplier;
  hash ^= hash >> 32;
  return hash * Multiplier ^ (hash >> 29);
}

}  // namespace pecharin::knowledge
