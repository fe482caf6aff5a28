#pragma once
/// The social SDK as the game sees it: initialisation with an init-complete and
/// a hide/show callback, an is-initialised query, app activation, app events.
/// This backend records every call and writes each as one debug log line; tests
/// and the window drive the hide/show callback through NotifyVisibility. An
/// engine-wide module: once initialised it stays so across scene loads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/services/analytics_log.h"

namespace boxer {

class SocialSdk : public EngineSystem {
 public:
  using InitComplete = std::function<void()>;
  using HideShow = std::function<void(bool isGameShown)>;

  /// Initialises and calls onInitComplete at once; a backend told to fail
  /// (SetInitFails) stays uninitialised but still calls it, as the real SDK does.
  void Init(InitComplete onInitComplete, HideShow onHideShow);
  bool IsInitialized() const { return initialized_; }
  void ActivateApp();
  /// Logs an app event with no value and no parameters.
  void LogAppEvent(std::string_view name);

  /// The app was hidden (false) or shown again (true): calls the hide/show callback.
  void NotifyVisibility(bool isGameShown);
  /// Makes the next Init fail (tests).
  void SetInitFails(bool fails) { initFails_ = fails; }
  const std::vector<AnalyticsCall>& calls() const { return log_.calls(); }

 private:
  void Record(std::string_view method, std::string_view detail = {}) {
    log_.Record(method, detail);
  }
  bool initialized_ = false;
  bool initFails_ = false;
  HideShow onHideShow_;
  AnalyticsLog log_{"social"};
};

}  // namespace boxer
