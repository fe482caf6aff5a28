#pragma once
/// Fades a world-space label with its distance from the main camera, so the
/// hit points of far walls do not crowd the horizon, and hides it while it
/// would stand in the HUD's band at the top of the screen.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace boxer {

class WorldText;
class TypeRegistry;

class UIWorldLabelFade : public Component {
 public:
  /// Fully shown up to this distance in metres, gone from farDistance on.
  float nearDistance = 14;
  float farDistance = 30;
  /// The share of the screen's height, from the top, that the HUD keeps for itself.
  float hudBand = 0.2f;

  void Start() override;
  void LateUpdate() override;
  /// Beyond the engine's wake area a label is far past farDistance: faded
  /// out by its last update, it needs no more until the camera comes near.
  bool sleepsWhenFar() const override { return true; }

  static void Register(TypeRegistry& r);

 private:
  Ref<WorldText> text_;
  Color color_;  // the label's own colour at full opacity
};

}  // namespace boxer
