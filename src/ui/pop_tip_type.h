#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace boxer {

/// Kinds of pop-tip notification.
enum class PopTipType : int32_t { None = 0, PureText = 1, Level = 2 };

/// The content of a tip, read by property name: a PureText tip shows `text`,
/// a Level tip shows `level`. A property a tip lacks is empty.
struct PopTipValue {
  std::optional<std::string> text;
  std::optional<int> level;
};

}  // namespace boxer
