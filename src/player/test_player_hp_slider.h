#pragma once
/// Keeps a screen element (the strength bar) hanging over the character's
/// head: 450 pixels above the character's screen point at strength 0, 60 more
/// at full strength. Follows every frame, also at time scale 0.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class TestPlayerHpSlider : public Component {
 public:
  void Update() override;

  float offsetForTest() const { return offset; }
  static void Register(TypeRegistry& r);

 private:
  float offset = 0;
};

}  // namespace boxer
