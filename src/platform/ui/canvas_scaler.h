#pragma once
/// Scales a canvas so its layout holds on any screen: the canvas is laid out
/// at the reference resolution and scaled by a blend (in log space) of the
/// width ratio and the height ratio; match 0 follows the width, 1 the height.
#include "platform/core/component.h"
#include "platform/math/vector2.h"

namespace boxer {

class TypeRegistry;

class CanvasScaler : public Component {
 public:
  static void Register(TypeRegistry& r);

  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m < 0 ? 0 : (m > 1 ? 1 : m); }

  /// Canvas units to screen pixels for a screen of this size.
  float ScaleFactor(Vector2 screen) const;

 private:
  Vector2 referenceResolution_{1080, 1920};
  float match_ = 0.5f;
};

}  // namespace boxer
