/*
 * Turns SDK calls into text records in the log; started_ only marks whether a Start came before.
 */
#include "platform/services/attribution_sdk.h"

#include "platform/content/reflect.h"

namespace boxer {

void AttributionSdk::Start(const AttributionConfig& c) {
  // Indexed by the value of AttributionLogLevel, so the order must match the enum: Info is 2 and
  // gives "info". A new level needs its name here too.
  static const char* levels[] = {"verbose", "debug", "info", "warn", "error", "suppress"};
  std::string detail =
      "token=" + c.appToken.Masked() + " environment=" +
      (c.environment == AttributionEnvironment::Production ? "production" : "sandbox") +
      " log=" + levels[static_cast<int>(c.logLevel)] +
      " background=" + (c.sendInBackground ? "on" : "off") +
      (c.allowSuppressLogLevel ? " suppress-allowed" : "");
  if (started_) {
    Record("Start", detail + " (already started)");
    return;
  }
  started_ = true;
  Record("Start", detail);
}

void AttributionSdk::TrackEvent(std::string_view eventToken) {
  Record("TrackEvent", eventToken);
}

void AttributionRuntime::Register(TypeRegistry& r) {
  RegisterComponent<AttributionRuntime>(r, "AttributionRuntime");
}

}  // namespace boxer
