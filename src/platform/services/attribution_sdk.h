#pragma once
/// The attribution-analytics SDK as the game sees it: configure with an app
/// token, start, track events by identifier. This backend sends nothing: it
/// records every call, writes each as one debug log line (the token masked),
/// and lets tests read the calls. An engine-wide module: it outlives scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/services/analytics_log.h"
#include "platform/services/app_token.h"

namespace boxer {

class TypeRegistry;

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
  AppToken appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  bool allowSuppressLogLevel = false;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  bool sendInBackground = false;
};

/// The SDK's runtime component, on its host object (named AttributionSdk::kHostName).
class AttributionRuntime : public Component {
 public:
  static void Register(TypeRegistry& r);
};

class AttributionSdk : public EngineSystem {
 public:
  static constexpr const char* kHostName = "Attribution";

  /// Starts the SDK with config; a second start is recorded and ignored.
  void Start(const AttributionConfig& config);
  /// Tracks an event by its identifier (recorded even before Start, as the SDK queues them).
  void TrackEvent(std::string_view eventToken);
  bool started() const { return started_; }
  const std::vector<AnalyticsCall>& calls() const { return log_.calls(); }

 private:
  void Record(std::string_view method, std::string_view detail) { log_.Record(method, detail); }
  bool started_ = false;
  AnalyticsLog log_{"attribution"};
};

}  // namespace boxer
