#pragma once
/// A punch-bag wall (tag "PunchingBag", a solid collider): its hit points are
/// shown on a world-space label; while it is being punched it moves along the
/// run at its own speed, which the character and the camera follower take too.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;

class Wall : public Component {
 public:
  /// Hit points left; the wall breaks when they reach 0 at the end of a punching run.
  int hp = 0;
  /// True while the wall is being punched; the wall pushes itself forward then.
  bool isContact = false;
  /// The label object whose world-space text shows the hit points.
  Ref<GameObject> hpTMP;
  /// World units per physics step along world X while punched.
  float backOffSpeed = 0;

  void Start() override;
  void FixedUpdate() override;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
