#pragma once
/// Runs every enabled Animator once per frame, in the order they were enabled,
/// at the animation step of the frame (after tweens, before LateUpdate).
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object_id.h"

namespace boxer {

class Animator;

class AnimatorSystem : public EngineSystem {
 public:
  AnimatorSystem();
  void OnAnimation(float deltaTime) override;
  void Add(Animator& a);
  void Remove(Animator& a);

 private:
  std::vector<ObjectId> animators_;
  size_t holes_ = 0;
};

}  // namespace boxer
