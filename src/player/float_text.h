#pragma once
/// Number texts of the game's labels and log lines: floats in their shortest
/// form that reads back to the same value ("4.99", "0.1"), pickup labels "+10".
#include <string>

namespace boxer::FloatText {

/// The shortest decimal text that parses back to exactly v.
std::string Format(float v);
/// "+" followed by the decimal value.
std::string Plus(int value);

}  // namespace boxer::FloatText
