#pragma once
#include <string>

namespace boxer {

/// One call the game made to an analytics SDK, as its backend recorded it.
struct AnalyticsCall {
  std::string sdk;     // "attribution" or "social"
  std::string method;  // "Start", "TrackEvent", "Init", "ActivateApp", "LogAppEvent", ...
  std::string detail;  // arguments as text (tokens masked)
};

}  // namespace boxer
