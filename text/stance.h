// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

namespace pecharin::text {

// What a line of the user does: a question to the partner, news good or bad, a
// negation (something that did not happen), a wish or a plan, a greeting or a
// leave-taking, or none of these.
enum class Stance : std::uint8_t { Plain, Question, GoodNews, BadNews, Negation, Plan, Greeting };
inline constexpr std::size_t StanceCount = 7;

}  // namespace pecharin::text
