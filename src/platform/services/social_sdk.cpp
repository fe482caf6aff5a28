#include "platform/services/social_sdk.h"

#include "platform/core/debug_log.h"

namespace boxer {

void SocialSdk::Record(std::string method, std::string detail) {
  Debug::Log("social: " + method + (detail.empty() ? "" : " " + detail));
  calls_.push_back({"social", std::move(method), std::move(detail)});
}

void SocialSdk::Init(InitComplete onInitComplete, HideShow onHideShow) {
  Record("Init");
  onHideShow_ = std::move(onHideShow);
  initialized_ = !initFails_;
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  Record("ActivateApp");
}

void SocialSdk::LogAppEvent(const std::string& name) {
  Record("LogAppEvent", name);
}

void SocialSdk::NotifyVisibility(bool isGameShown) {
  Record("HideShow", isGameShown ? "shown" : "hidden");
  if (onHideShow_) onHideShow_(isGameShown);
}

}  // namespace boxer
