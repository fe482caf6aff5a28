#pragma once
/// Spins its object (a glove pickup) about its own Y axis at 50 degrees per
/// second of game time, one turn step per physics step.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class BoxingClovesRotate : public Component {
 public:
  void FixedUpdate() override;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
