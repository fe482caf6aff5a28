/*
 * Each call is recorded before it is acted on, so its log entry precedes anything a callback
 * records.
 */
#include "platform/services/social_sdk.h"

namespace boxer {

void SocialSdk::Init(InitComplete onInitComplete, HideShow onHideShow) {
  Record("Init");
  onHideShow_ = std::move(onHideShow);
  initialized_ = !initFails_;
  // Runs last, so the handler already sees the final initialized_ and the stored onHideShow_.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  Record("ActivateApp");
}

void SocialSdk::LogAppEvent(std::string_view name) {
  Record("LogAppEvent", name);
}

void SocialSdk::NotifyVisibility(bool isGameShown) {
  Record("HideShow", isGameShown ? "shown" : "hidden");
  if (onHideShow_) onHideShow_(isGameShown);
}

}  // namespace boxer
