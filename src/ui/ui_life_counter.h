#pragma once
/// Shows a count on a label and pulses its icon whenever the count drops.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class Text;
class TweenScale;

class UILifeCounter : public Component {
 public:
  static void Register(TypeRegistry& r);

  Ref<Text> text;
  Ref<TweenScale> icon;

  int Count() const { return count_; }
  /// A lower count pulses the icon first; the label shows v either way.
  void SetCount(int v);

 private:
  int count_ = 0;
};

}  // namespace boxer
