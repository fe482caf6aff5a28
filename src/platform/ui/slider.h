#pragma once
/// A value between a minimum and a maximum shown by a fill rectangle whose
/// anchors span the filled share of the slider, optionally snapped to whole
/// numbers. When interactable (and no canvas group above forbids it), presses
/// and drags on it set the value from the pointer's position.
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

namespace boxer {

class TypeRegistry;

class RectTransform;

class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  static void Register(TypeRegistry& r);

  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool w);
  /// The value, clamped to min..max and rounded when wholeNumbers.
  float value() const { return value_; }
  /// Clamps (and rounds), moves the fill and fires onValueChanged when it changed.
  void SetValue(float v);
  /// The value as a share of the range, 0..1.
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  RectTransform* fillRect() const;
  void SetFillRect(RectTransform* r);

  /// Fired after every change of the value.
  ContentEvent onValueChanged;

  void OnEnable() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Constrain(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEvent& e);
  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  bool interactable_ = true;
  Ref<RectTransform> fillRect_;
};

}  // namespace boxer
