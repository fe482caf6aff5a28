/*
 * Shortest relies on std::to_chars without a precision, which gives the shortest round-trip text
 * whatever the locale.
 */
#include "util/number_text.h"

#include <charconv>

namespace boxer::NumberText {

std::string Shortest(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("NaN");
}

std::string Plus(int value) {
  return "+" + std::to_string(value);
}

}  // namespace boxer::NumberText
