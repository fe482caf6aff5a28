#include "platform/ui/canvas_scaler.h"

#include "platform/content/reflect.h"

#include <cmath>

namespace boxer {

float CanvasScaler::ScaleFactor(Vector2 screen) const {
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
  // Blending logarithms keeps a screen twice as wide and half as tall at scale 1.
  float w = std::log2(screen.x / referenceResolution_.x);
  float h = std::log2(screen.y / referenceResolution_.y);
  return std::exp2(w + (h - w) * match_);
}

void CanvasScaler::Register(TypeRegistry& r) {
  RegisterComponent<CanvasScaler>(r, "CanvasScaler")
      .Property("referenceResolution", &CanvasScaler::referenceResolution,
                &CanvasScaler::SetReferenceResolution)
      .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                &CanvasScaler::SetMatchWidthOrHeight);
}

}  // namespace boxer
