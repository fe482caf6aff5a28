#pragma once
/// A light the renderer shades with: directional (along the object's +z, from
/// infinitely far) or point (from the object's position, fading to nothing at `range`).
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace boxer {

class TypeRegistry;

enum class LightType { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  Color color = Color::white();
  /// Brightness factor on colour; 0 is dark.
  float intensity = 1;
  /// Point lights: distance in world units at which the light has faded out.
  float range = 10;
  bool castShadows = false;

  void OnEnable() override;
  void OnDisable() override;
  static void Register(TypeRegistry& r);

 private:
  int drawIndex_ = -1;  // place in the render registry
};

}  // namespace boxer
