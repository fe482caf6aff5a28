#pragma once
/// Base of every drawn screen element (images, texts): a colour that tints it
/// and whether presses can land on it. A graphic lives on an object with a
/// RectTransform under a Canvas; the canvas lays it out and lists it for the
/// renderer and the event system.
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace boxer {

class TypeRegistry;

class RectTransform;

class Graphic : public Component {
 public:
  static void Register(TypeRegistry& r);

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Whether the event system's raycast can hit this element.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  /// The element's layout transform, or null when its object has a plain transform.
  RectTransform* rectTransform() const;
  /// Whether a point in the element's local space (origin at the pivot) lies on
  /// it; the rectangle test has already passed. Shapes narrower than their
  /// rectangle (circles) override it.
  virtual bool HitLocal(Vector2 local) const {
    (void)local;
    return true;
  }

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace boxer
