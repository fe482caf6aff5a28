#pragma once
/// What the web build's C++ library (an older libc++) lacks of C++20 and 17:
/// std::bit_cast and std::to_chars of floating-point numbers. Included ahead of
/// every file in that build only; elsewhere the standard library's own serve.
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace boxer_compat {

// The fewest significant digits that read back as v, as the standard's
// shortest form; printf rounds correctly, strtod reads correctly.
template <class T>
int ShortestDigits(T v) {
  char buf[64];
  const int most = is_same_v<T, float> ? 9 : 17;
  for (int digits = 1; digits < most; ++digits) {
    snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(v));
    if (static_cast<T>(is_same_v<T, float> ? strtof(buf, nullptr) : strtod(buf, nullptr)) == v)
      return digits;
  }
  return most;
}

template <class T>
to_chars_result Write(char* first, char* last, T v, bool fixedOnly) {
  char fixed[400], sci[64];
  if (!isfinite(v)) {
    snprintf(fixed, sizeof fixed, "%s%s", signbit(v) ? "-" : "", isnan(v) ? "nan" : "inf");
  } else {
    const int digits = ShortestDigits(v);
    snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
    const int exponent = atoi(strchr(sci, 'e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(v));
    // The shorter of the two forms, the fixed one on a tie.
    if (!fixedOnly && strlen(sci) < strlen(fixed)) strcpy(fixed, sci);
  }
  const size_t n = strlen(fixed);
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  memcpy(first, fixed, n);
  return {first + n, errc()};
}

}  // namespace boxer_compat

inline to_chars_result to_chars(char* first, char* last, float v) {
  return boxer_compat::Write(first, last, v, false);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
  return boxer_compat::Write(first, last, v, false);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format f) {
  return boxer_compat::Write(first, last, v, f == chars_format::fixed);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format f) {
  return boxer_compat::Write(first, last, v, f == chars_format::fixed);
}

}  // namespace std

#endif
