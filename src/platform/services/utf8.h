#pragma once
/// UTF-8 to code points and back, for the text services; bad bytes decode as U+FFFD.
#include <string>
#include <string_view>
#include <vector>

namespace boxer::utf8 {

std::vector<char32_t> Decode(std::string_view s);
void Encode(char32_t cp, std::string& out);

}  // namespace boxer::utf8
