/*
 * Ticks the listed animators by id; Remove leaves a null hole rather than erasing, so disabling
 * one during the loop shifts no index.
 */
#include "platform/anim/animator_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace boxer {

AnimatorSystem::AnimatorSystem() {
  animators_.reserve(256);
}

void AnimatorSystem::OnAnimation(float deltaTime) {
  ObjectTable& table = Engine::Current().objects();
  // Animators enabled during the loop wait for the next frame.
  size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (auto* a = static_cast<Animator*>(table.Get(animators_[i])); a && a->isActiveAndEnabled())
      a->Tick(deltaTime);
  // Compaction waits until after the loop and until holes pass both 32 and half the list: 40 holes
  // in 70 entries compact, 40 in 90 stay.
  if (holes_ > 32 && holes_ * 2 > animators_.size()) {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), ObjectId{}),
                     animators_.end());
    holes_ = 0;
  }
}

void AnimatorSystem::Add(Animator& a) {
  animators_.push_back(a.id());
}

void AnimatorSystem::Remove(Animator& a) {
  for (ObjectId& id : animators_)
    if (id == a.id()) {
      id = {};
      ++holes_;
      return;
    }
}

}  // namespace boxer
