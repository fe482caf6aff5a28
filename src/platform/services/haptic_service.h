#pragma once
/// The haptics service: plays patterns through the backend the platform
/// provides. An engine module, `Engine::Current().System<HapticService>()`;
/// until a backend is set it uses the desktop backend.
#include <memory>

#include "platform/core/engine_system.h"
#include "platform/services/haptic_backend.h"

namespace boxer {

class HapticService : public EngineSystem {
 public:
  HapticService();
  ~HapticService() override;
  /// Plays a pattern through the backend.
  void Play(HapticPattern pattern) { backend_->Play(pattern); }
  /// Replaces the backend (owned from now on); null restores the desktop one.
  void SetBackend(std::unique_ptr<HapticBackend> backend);
  HapticBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<HapticBackend> backend_;
};

}  // namespace boxer
