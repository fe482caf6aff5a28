#pragma once
/// The attribution SDK's app token: configuration read from content, never
/// code. Exactly 12 characters, lowercase letters and digits; anything else is
/// a load error at the value's place. Shown in logs by its last 4 characters only.
#include <string>

#include "platform/content/codec.h"

namespace boxer {

struct AppToken {
  std::string value;

  /// "********" followed by the last 4 characters (all stars when shorter).
  std::string Masked() const;
  static bool IsValid(const std::string& s);
};

template <>
struct Codec<AppToken> {
  static std::string Name() { return "app token"; }
  static bool Read(AppToken& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(AppToken& d, const AppToken& s, CopyContext&) { d = s; }
};
template <>
struct IsRecordType<AppToken> : std::false_type {};

}  // namespace boxer
