#pragma once
/// Shows a fraction 0..1 on the slider of its object.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class Slider;

class UIHealthBar : public Component {
 public:
  static void Register(TypeRegistry& r);

  /// The slider on this object, looked up on first use; null when there is none.
  Slider* GetSlider();
  float Value() const { return value_; }
  /// Clamps v to 0..1 and moves the slider there.
  void SetValue(float v);

 private:
  Ref<Slider> slider_;
  float value_ = 0;
};

}  // namespace boxer
