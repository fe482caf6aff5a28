#pragma once
/// Marker on the launched boss ragdoll (child 1 -> 0 of the copy): the launch
/// enables it. It has no behaviour; the score floors decide the end of the level.
#include "platform/core/component.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

class CheckBossStop : public Component {
 public:
  void Start() override {}
  void FixedUpdate() override {}

  static void Register(TypeRegistry& r);

 private:
  Vector3 lastBossPoss;
};

}  // namespace boxer
