/*
 * Keeps a value inside its range and mirrors it in the anchors of the fill rectangle. Pointer
 * presses and drags become a share of the slider's own rectangle, which passes through
 * SetNormalizedValue to SetValue, where the value is constrained, the fill moved and the change
 * announced. The range setters send the current value down the same path, so narrowing the range
 * can also fire onValueChanged.
 */
#include "platform/ui/slider.h"

#include "platform/content/reflect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace boxer {

float Slider::Constrain(float v) const {
  // Ordering the limits first lets a range with its minimum above its maximum still clamp.
  float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w) {
  wholeNumbers_ = w;
  SetValue(value_);
}

void Slider::SetValue(float v) {
  float c = Constrain(v);
  bool changed = c != value_;
  value_ = c;
  UpdateVisuals();
  // Fired last, so listeners find the new value and the fill already in place.
  if (changed) onValueChanged.Invoke();
}

float Slider::normalizedValue() const {
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) {
  // On a range of 0 to 10, a share of 0.25 gives 2.5, which SetValue rounds to 3 when
  // wholeNumbers_ is set.
  SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t)));
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

RectTransform* Slider::fillRect() const {
  return fillRect_.Get();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = Ref<RectTransform>(r);
  UpdateVisuals();
}

void Slider::OnEnable() {
  // Registered fields are bound straight to the members, past the setters, so a loaded value is
  // constrained here, without firing onValueChanged.
  value_ = Constrain(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect_.Get();
  if (!fill) return;
  float t = normalizedValue();
  // Starts from the full area, so each direction trims one edge and the cross axis stays filled.
  // At a share of 0.25, LeftToRight spans 0 to 0.25 and RightToLeft spans 0.75 to 1.
  Vector2 lo{0, 0}, hi{1, 1};
  switch (direction_) {
    case Direction::LeftToRight:
      hi.x = t;
      break;
    case Direction::RightToLeft:
      lo.x = 1 - t;
      break;
    case Direction::BottomToTop:
      hi.y = t;
      break;
    case Direction::TopToBottom:
      lo.y = 1 - t;
      break;
  }
  if (fill->anchorMin() != lo) fill->SetAnchorMin(lo);
  if (fill->anchorMax() != hi) fill->SetAnchorMax(hi);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject())) return;
  auto* area = dynamic_cast<RectTransform*>(&transform());
  Vector2 local;
  if (!area ||
      !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local))
    return;
  Rect r = area->rect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  // In an area 200 wide with a centred pivot, r.x is -100, so a local x of 50 gives 0.75, or 0.25
  // once mirrored for RightToLeft. An area without width or height gives 0 before mirroring.
  float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                       : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1 - t;
  // Shares outside 0 to 1 are clamped there, so a drag past either end holds the value at that
  // end.
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  SetFromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
  SetFromPointer(e);
}

void Slider::Register(TypeRegistry& r) {
  RegisterComponent<Slider>(r, "Slider")
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("interactable", &Slider::interactable_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

}  // namespace boxer
