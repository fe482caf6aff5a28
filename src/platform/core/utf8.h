#pragma once
/// UTF-8 to code points and back: the one decoder every text path uses (the
/// toolkit's layout, the renderer's glyphs, the text services). Bytes that do not
/// form a well-formed sequence decode as U+FFFD, so bad text shows a mark instead of
/// vanishing or reading past its end.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace boxer::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// The code point at byte i of s (i < s.size()), moving i past it. A stray
/// continuation byte, an overlong form, a surrogate, a value above U+10FFFF or a
/// sequence cut short gives kReplacement; i then moves past the bytes that were
/// read as part of it, at least one. Allocates nothing.
char32_t Next(std::string_view s, size_t& i);
/// Every code point of s.
std::vector<char32_t> Decode(std::string_view s);
/// Appends cp as UTF-8 (surrogates and values above U+10FFFF as kReplacement).
void Encode(char32_t cp, std::string& out);

}  // namespace boxer::utf8
