// The number-to-text rule of every shown number, and the '#' line breaks of shown texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// num / den as text: no fraction when whole, otherwise rounded (half away from
// zero) to two decimals; a negative value carries a leading minus sign.
std::string showFraction(std::int64_t num, std::int64_t den);
inline std::string showNumber(std::int64_t value) { return showFraction(value, 1); }
// An amount in cents as dollars: 8735 -> "87.35", 10000 -> "100", -250 -> "-2.50".
inline std::string showDollars(std::int64_t cents) { return showFraction(cents, 100); }
// part / whole x 100: 1 of 3 -> "33.33"; whole must be above 0.
inline std::string showPercent(std::int64_t part, std::int64_t whole) {
  return showFraction(part * 100, whole);
}

// The lines of a shown text, split at '#'.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace vk
