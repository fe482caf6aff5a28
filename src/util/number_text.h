#pragma once
/// Numbers as the game's labels and log lines write them: a float in the
/// shortest form that reads back to the same value ("4.99", "0.1"), a gain
/// with its sign ("+10").
#include <string>

namespace boxer::NumberText {

/// The shortest decimal text that parses back to exactly v.
std::string Shortest(float v);
/// "+" followed by the decimal value.
std::string Plus(int value);

}  // namespace boxer::NumberText
