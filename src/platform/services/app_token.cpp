/*
 * Checks, reads and masks app tokens; Read stores a value only once IsValid accepts it, so a
 * failed read leaves out unchanged.
 */
#include "platform/services/app_token.h"

namespace boxer {

std::string AppToken::Masked() const {
  // Four characters or fewer would be shown whole by the line below. The count of stars is fixed,
  // so it does not tell the length.
  if (value.size() <= 4) return std::string(8, '*');
  return std::string(8, '*') + value.substr(value.size() - 4);
}

bool AppToken::IsValid(const std::string& s) {
  if (s.size() != 12) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool Codec<AppToken>::Read(AppToken& out, const JsonValue& v, ReadContext& ctx) {
  if (!v.isString()) {
    ctx.Error(v, std::string("expected an app token string, got ") + v.KindName());
    return false;
  }
  // The rejected value is not repeated in the message: it may be a real token.
  if (!AppToken::IsValid(v.asString())) {
    ctx.Error(v, "an app token is 12 lowercase letters and digits (got " +
                     std::to_string(v.asString().size()) + " characters)");
    return false;
  }
  out.value = v.asString();
  return true;
}

}  // namespace boxer
