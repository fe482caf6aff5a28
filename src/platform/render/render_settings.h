#pragma once
/// The look of a scene that no single object owns: the sky colour the frame
/// is cleared to, the ambient light, the fog towards the horizon and the reach
/// of the sun's shadows. A level places one on any object; without one the
/// renderer uses these defaults.
#include "platform/core/component.h"
#include "platform/math/color.h"

namespace boxer {

class TypeRegistry;

struct SceneLook {
  Color background{0.55f, 0.75f, 0.95f, 1};
  Color ambient{0.45f, 0.47f, 0.55f, 1};
  bool fog = true;
  /// Colour the far world fades into (usually the background's).
  Color fogColor{0.55f, 0.75f, 0.95f, 1};
  /// Distances from the camera, world units: fog starts, and hides everything.
  float fogStart = 40;
  float fogEnd = 160;
  /// Shadows fall within this distance in front of the camera.
  float shadowDistance = 40;
  /// 0 no shadows, 1 fully dark shadows (ambient only).
  float shadowStrength = 0.75f;
};

class RenderSettings : public Component {
 public:
  SceneLook look;

  void OnEnable() override;
  void OnDisable() override;
  /// Registers RenderSettings and its SceneLook record.
  static void Register(TypeRegistry& r);

 private:
  int drawIndex_ = -1;  // place in the render registry
};

}  // namespace boxer
