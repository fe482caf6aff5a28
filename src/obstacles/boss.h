#pragma once
/// Paces its object from side to side along its local X axis: first towards
/// +X at 0.05 per physics step, then, once past +3 or -3, back and forth
/// between them at 0.02 per step.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class Boss : public Component {
 public:
  /// Content value; the fight uses the level controller's health instead.
  int hp = 0;

  void FixedUpdate() override;

  float speedForTest() const { return speed; }
  static void Register(TypeRegistry& r);

 private:
  float speed = 0.05f;
};

}  // namespace boxer
