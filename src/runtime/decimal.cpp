// Exact decimal text of scaled whole numbers, both ways.
#include "runtime/decimal.h"

#include <algorithm>

namespace vk {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::int64_t> parseScaled(std::string_view text, int decimals, std::int64_t limit) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The significant digits, and where the decimal point stands among them.
  std::string digits;
  long long exponent = 0;  // value = digits x 10^exponent
  bool any = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (digit(c)) {
      any = true;
      if (!digits.empty() || c != '0') digits += c;
      if (point) --exponent;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool down = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) down = text[i++] == '-';
    if (i == text.size() || !digit(text[i])) return std::nullopt;
    long long e = 0;
    for (; i < text.size() && digit(text[i]); ++i)
      e = std::min(e * 10 + (text[i] - '0'), 1LL << 40);  // far beyond any digit count
    exponent += down ? -e : e;
  }
  if (i != text.size()) return std::nullopt;
  if (digits.empty()) return 0;

  // digits x 10^shift, rounded: the kept digits, then the first dropped one decides.
  const long long shift = exponent + decimals;
  const long long whole = static_cast<long long>(digits.size()) + shift;
  if (whole > 19) return std::nullopt;  // at least 10^19: beyond any 64-bit limit
  std::uint64_t v = 0;
  for (long long k = 0; k < whole; ++k)
    v = v * 10 + static_cast<std::uint64_t>(k < static_cast<long long>(digits.size())
                                                ? digits[static_cast<size_t>(k)] - '0'
                                                : 0);
  if (whole >= 0 && whole < static_cast<long long>(digits.size()) &&
      digits[static_cast<size_t>(whole)] >= '5')
    ++v;
  if (v > static_cast<std::uint64_t>(limit)) return std::nullopt;
  const auto s = static_cast<std::int64_t>(v);
  return negative ? -s : s;
}

std::string formatScaled(std::int64_t value, int decimals) {
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t m =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string d = std::to_string(m);
  if (d.size() <= static_cast<size_t>(decimals))
    d.insert(0, static_cast<size_t>(decimals) - d.size() + 1, '0');
  std::string out = value < 0 ? "-" : "";
  out.append(d, 0, d.size() - static_cast<size_t>(decimals));
  std::string fraction = d.substr(d.size() - static_cast<size_t>(decimals));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

}  // namespace vk
