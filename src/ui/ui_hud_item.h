#pragma once
/// One HUD pop-up, "+ " and a number: plays its sound, steps its fade, scale
/// and position tweens through its key steps in real time, then destroys itself.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/tween/ease_kind.h"

namespace boxer {

class TypeRegistry;
class AudioData;
class Text;

class UIHudItem : public Component {
 public:
  static void Register(TypeRegistry& r);

  struct StepInfo {
    float alpha = 1;
    float scale = 1;
    Vector2 offset;
    EaseKind ease = EaseKind::OutCubic;
    float time = 0;
  };

  Ref<Text> text;
  std::shared_ptr<AudioData> audio;
  std::vector<StepInfo> stepInfos;

  int Point() const { return point_; }
  /// Stores v and shows "+ " and v on the label, when there is one.
  void SetPoint(int v);
  /// Plays the sound and starts PlayAnimation.
  void In();
  /// The animation routine: one transition per pair of steps, then the object goes.
  Routine PlayAnimation();

 private:
  int point_ = 0;
};

}  // namespace boxer
