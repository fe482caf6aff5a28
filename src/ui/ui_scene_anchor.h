#pragma once
/// Keeps a screen element over a moving point of the world: every frame the
/// target's position plus sceneOffset, converted by the game screen, plus
/// uiOffset becomes the element's anchored position.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;
class RectTransform;

class UISceneAnchor : public Component {
 public:
  static void Register(TypeRegistry& r);

  Ref<Transform> target;
  Vector3 sceneOffset;
  Vector2 uiOffset;

  /// This element's layout transform, looked up on first use; null for a plain object.
  RectTransform* GetRectTransform();
  /// Places the element once.
  void UpdatePos();
  void Update() override;

 private:
  Vector2 uiPos_;
  Ref<RectTransform> rectTransform_;
};

}  // namespace boxer
