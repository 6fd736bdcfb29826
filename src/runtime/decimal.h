// Whole numbers at a fixed number of decimals, such as cents, read from and written as decimal
// text exactly: no binary floating point between the file and the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

// The decimal number in text ("87.35", "-2.5", "+3", "8.735e1", " 12 ") times 10^decimals,
// rounded half away from zero to a whole number. Nothing when text is not a decimal number (NaN
// and infinities included) or the result is beyond +-limit.
std::optional<std::int64_t> parseScaled(std::string_view text, int decimals, std::int64_t limit);

// value / 10^decimals as the shortest decimal text: 8735 -> "87.35", -250 -> "-2.5",
// 10000 -> "100", 1 -> "0.01" (two decimals).
std::string formatScaled(std::int64_t value, int decimals);

}  // namespace vk
