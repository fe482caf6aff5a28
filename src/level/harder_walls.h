#pragma once
/// Past the last level the levels come back harder: on every later round each
/// wall's hit points grow by a quarter of the level's own, before the walls
/// first show them.
#include "platform/core/engine_system.h"

namespace boxer {

class HarderWalls : public EngineSystem {
 public:
  static constexpr float kPerRound = 0.25f;
  /// After the progress has counted the level.
  int order() const override { return 10; }
  void OnSceneLoaded(Scene& scene) override;
};

}  // namespace boxer
