#pragma once
/// Pushes its object forward along its local X axis by `speed` every physics
/// step and advances the level's progress-to-boss bar by half of that, so the
/// two instances of a level (the player and the camera follower) together
/// advance it by the mean of their steps.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class GameObject;
class TypeRegistry;

class PlayerMovement : public Component {
 public:
  /// World units per physics step (not per second); changed by pickups and walls.
  float speed = 0;

  void FixedUpdate() override;

  static void Register(TypeRegistry& r);
};

/// Sets the character's speed (when it has a PlayerMovement) and gives the
/// camera follower's the same value, so the follower keeps the character's
/// pace and the progress bar, which averages the two, reads the character's
/// true share of the distance.
void SetRunSpeed(PlayerMovement* character, const Ref<GameObject>& follower, float speed);

}  // namespace boxer
