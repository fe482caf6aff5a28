/*
 * Works out which part of an image's rectangle a linear fill leaves visible, tests whether a point
 * hits the image, and registers its properties. HitLocal applies FilledRect first, then the
 * circle's outline.
 */
#include "platform/ui/image.h"

#include "platform/content/reflect.h"
#include "platform/ui/rect_transform.h"

namespace boxer {

Rect Image::FilledRect(const Rect& full) const {
  if (type_ != Type::Filled || fillMethod_ == FillMethod::Radial360) return full;
  Rect r = full;
  if (fillMethod_ == FillMethod::Horizontal) {
    r.width = full.width * fillAmount_;
    // Shifts the cut rectangle so the far edge stays put: x -50, width 200 and amount 0.25 give
    // width 50 at x 100.
    if (fillOrigin_ == 1) r.x = full.x + full.width - r.width;
  } else {
    r.height = full.height * fillAmount_;
    if (fillOrigin_ == 1) r.y = full.y + full.height - r.height;
  }
  return r;
}

bool Image::HitLocal(Vector2 local) const {
  RectTransform* rt = rectTransform();
  if (!rt) return true;
  Rect full = rt->rect();
  if (!FilledRect(full).Contains(local)) return false;
  // A sprite overrides the shape, and rounded corners still count as hits.
  if (sprite_ || shape_ != Shape::Circle) return true;
  // The circle shape is the ellipse inscribed in the rectangle.
  Vector2 c = full.center();
  float rx = full.width * 0.5f, ry = full.height * 0.5f;
  // Avoids dividing by zero.
  if (rx <= 0 || ry <= 0) return false;
  float dx = (local.x - c.x) / rx, dy = (local.y - c.y) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

void Image::Register(TypeRegistry& r) {
  RegisterComponent<Image, Graphic>(r, "Image")
      .Property("sprite", &Image::sprite, &Image::SetSprite)
      .Property("shape", &Image::shape, &Image::SetShape)
      .Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius)
      // "type" names the component itself in content files.
      .Property("imageType", &Image::type, &Image::SetType)
      .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin)
      .Property("fillClockwise", &Image::fillClockwise, &Image::SetFillClockwise);
}

}  // namespace boxer
