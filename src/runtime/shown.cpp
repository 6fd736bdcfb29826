// Number-to-text rule, computed exactly with integers (no floating point).
#include "runtime/shown.h"

namespace vk {
namespace {

// Wide enough that no product of two 64-bit amounts overflows; a GCC and Clang extension.
__extension__ typedef __int128 Wide;

}  // namespace

std::string showFraction(std::int64_t num, std::int64_t den) {
  if (den == 0) return "0";
  Wide n = num, d = den;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  bool negative = n < 0;
  if (negative) n = -n;
  auto digits = [](Wide v) {
    std::string s;
    do {
      s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
      v /= 10;
    } while (v > 0);
    return s;
  };
  std::string out;
  if (n % d == 0) {
    out = digits(n / d);
  } else {
    Wide hundredths = (n * 100 * 2 + d) / (2 * d);  // rounded half up on the magnitude
    std::string frac = digits(hundredths % 100);
    if (frac.size() < 2) frac.insert(frac.begin(), '0');
    out = digits(hundredths / 100) + "." + frac;
  }
  if (negative && out != "0" && out != "0.00") out.insert(out.begin(), '-');
  return out;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t hash = text.find('#', start);
    lines.push_back(text.substr(start, hash == std::string_view::npos ? hash : hash - start));
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return lines;
}

}  // namespace vk
