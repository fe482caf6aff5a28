#pragma once
/// A rectangle drawn on a canvas: a sprite, or a plain, rounded or circle shape
/// in its colour, optionally cut by a fill (horizontal, vertical or radial)
/// that shows only fillAmount of it.
#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace boxer {

class TypeRegistry;

class Image : public Graphic {
 public:
  static void Register(TypeRegistry& r);

  /// What is drawn when there is no sprite.
  enum class Shape { Plain, Rounded, Circle };
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Shape shape() const { return shape_; }
  void SetShape(Shape s) { shape_ = s; }
  /// Corner radius of the rounded shape, in canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  /// Share of the image shown by a Filled image, clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  /// Edge a linear fill grows from: 0 the left or bottom edge, 1 the right or top edge.
  /// A radial fill starts at the top and ignores it.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }

  /// The part of the rectangle (local space) a linear fill leaves visible;
  /// the whole rectangle for a Simple image or a radial fill.
  Rect FilledRect(const Rect& full) const;
  bool HitLocal(Vector2 local) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Shape shape_ = Shape::Plain;
  float cornerRadius_ = 16;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace boxer
