// The web build's stand-in for std::from_chars / std::to_chars on double, which the libc++ of
// Debian's emscripten 3.1.6 (libc++ 13) lacks; force-included into the browser build only.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION)
namespace std {

#if _LIBCPP_VERSION < 20000  // libc++ reads floating point from 20 on

// As the general format reads: no leading blanks, no '+', no hexadecimal; a value too large or
// too small for a double is out of range and leaves `value` as it was.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  const char* p = text.c_str();
  const char* digits = p + (*p == '-' ? 1 : 0);
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (text.empty() || *p == '+' || std::isspace(static_cast<unsigned char>(*p)) || hex)
    return {first, errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(p, &end);
  if (end == p) return {first, errc::invalid_argument};
  const char* ptr = first + (end - p);
  if (errno == ERANGE && (v == 0 || std::isinf(v))) return {ptr, errc::result_out_of_range};
  value = v;
  return {ptr, errc{}};
}
#endif

#if _LIBCPP_VERSION < 14000  // and writes it from 14 on

// The shortest text that reads back as the same double, fixed or scientific, whichever is
// shorter (fixed on a tie).
inline to_chars_result to_chars(char* first, char* last, double value) {
  char sci[64], fixed[400];
  if (std::isnan(value)) {
    std::snprintf(sci, sizeof sci, "%snan", std::signbit(value) ? "-" : "");
  } else if (std::isinf(value)) {
    std::snprintf(sci, sizeof sci, "%sinf", value < 0 ? "-" : "");
  } else {
    int decimals = 0;
    for (; decimals < 17; ++decimals) {
      std::snprintf(sci, sizeof sci, "%.*e", decimals, value);
      if (std::strtod(sci, nullptr) == value) break;
    }
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    const int fixedDecimals = decimals > exponent ? decimals - exponent : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", fixedDecimals, value);
    if (std::strlen(fixed) <= std::strlen(sci)) std::strcpy(sci, fixed);
  }
  const size_t n = std::strlen(sci);
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  std::memcpy(first, sci, n);
  return {first + n, errc{}};
}
#endif

}  // namespace std
#endif
