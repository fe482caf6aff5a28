#include "platform/services/right_to_left.h"

#include <algorithm>
#include <vector>

#include "platform/core/utf8.h"

namespace boxer {

namespace {

enum class Kind { Rtl, Ltr, Number, Neutral };

bool IsDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
}

bool IsRtl(char32_t c) {
  return (c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
         (c >= 0x1E800 && c <= 0x1EFFF);
}

bool IsNeutral(char32_t c) {
  if (c < 0x80)
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  return c <= 0xBF || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
         (c >= 0x3000 && c <= 0x303F);
}

bool IsNumberSeparator(char32_t c) {
  return c == '.' || c == ',' || c == ':' || c == '/';
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    case 0xAB:
      return 0xBB;
    case 0xBB:
      return 0xAB;
    default:
      return c;
  }
}

std::vector<Kind> Classify(const std::vector<char32_t>& cps) {
  std::vector<Kind> kinds(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    kinds[i] = IsDigit(c)     ? Kind::Number
               : IsRtl(c)     ? Kind::Rtl
               : IsNeutral(c) ? Kind::Neutral
                              : Kind::Ltr;
  }
  // One separator between two digits is part of the number ("3.5", "1,000").
  for (size_t i = 1; i + 1 < cps.size(); ++i)
    if (IsNumberSeparator(cps[i]) && IsDigit(cps[i - 1]) && IsDigit(cps[i + 1]))
      kinds[i] = Kind::Number;
  return kinds;
}

// Embedding levels of a right-to-left paragraph: 1 for right-to-left text, 2
// for left-to-right words and numbers. A neutral between two left-to-right
// sides joins them; any other neutral, numbers counting as right to left for
// this, and the line's ends too, stays with the paragraph's direction.
std::vector<int> Levels(const std::vector<Kind>& kinds) {
  const size_t n = kinds.size();
  std::vector<int> levels(n, 1);
  auto ltrSide = [&](size_t i) { return kinds[i] == Kind::Ltr; };
  for (size_t i = 0; i < n;) {
    if (kinds[i] != Kind::Neutral) {
      levels[i] = kinds[i] == Kind::Rtl ? 1 : 2;
      ++i;
      continue;
    }
    size_t end = i;
    while (end < n && kinds[end] == Kind::Neutral) ++end;
    int level = i > 0 && end < n && ltrSide(i - 1) && ltrSide(end) ? 2 : 1;
    std::fill(levels.begin() + long(i), levels.begin() + long(end), level);
    i = end;
  }
  return levels;
}

void FixLine(std::vector<char32_t> cps, std::string& out) {
  std::vector<int> levels = Levels(Classify(cps));
  for (size_t i = 0; i < cps.size(); ++i)
    if (levels[i] == 1) cps[i] = Mirrored(cps[i]);
  // The deepest runs reverse first, then the whole line: left-to-right runs
  // end up in their own order, at mirrored places.
  for (size_t i = 0; i < cps.size();) {
    size_t end = i;
    while (end < cps.size() && levels[end] == 2) ++end;
    std::reverse(cps.begin() + long(i), cps.begin() + long(end));
    i = end == i ? i + 1 : end;
  }
  std::reverse(cps.begin(), cps.end());
  for (char32_t c : cps) utf8::Encode(c, out);
}

}  // namespace

std::string FixRightToLeft(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t begin = 0;;) {
    size_t end = text.find('\n', begin);
    FixLine(utf8::Decode(text.substr(begin, end == std::string_view::npos ? end : end - begin)),
            out);
    if (end == std::string_view::npos) break;
    out += '\n';
    begin = end + 1;
  }
  return out;
}

}  // namespace boxer
