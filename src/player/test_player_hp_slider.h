#pragma once
/// Keeps a screen element (the strength bar) hanging over the character's
/// head: 450 pixels above the character's screen point at strength 0, 60 more
/// at full strength. It follows every frame, also at time scale 0, right after
/// the cameras settle, so it is placed through the very pose that is drawn.
#include "platform/camera/camera_settled_listener.h"
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class TestPlayerHpSlider : public Component, public CameraSettledListener {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnCamerasSettled() override;

  float offsetForTest() const { return offset; }
  static void Register(TypeRegistry& r);

 private:
  float offset = 0;
};

}  // namespace boxer
