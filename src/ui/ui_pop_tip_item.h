#pragma once
/// One pooled pop-tip item: its label, its entry sound, the slot it is in, and
/// the three tweens (fade, scale, position) the strip rewrites for every move.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "ui/pop_tip_type.h"

namespace boxer {

class TypeRegistry;
class AudioData;
class Text;
class TweenAlpha;
class TweenPosition;
class TweenScale;
class UIPopTip;

class UIPopTipItem : public Component {
 public:
  static void Register(TypeRegistry& r);

  Ref<Text> text;
  std::shared_ptr<AudioData> audioIn;
  int step = 0;
  bool isActive = false;

  virtual const PopTipValue& GetValue() const { return value_; }
  /// Stores the content and refreshes the label.
  virtual void SetValue(PopTipValue v);
  virtual PopTipType GetType() const { return type_; }
  /// Stores the kind and refreshes the label.
  virtual void SetType(PopTipType t);

  /// The label from the kind and the content.
  void UpdateContent();
  /// Back to slot 0's opacity and position at zero size.
  void Reset();
  /// Moves from the current slot to the next over the strip's timeStep.
  void Step();
  /// Fades out and shrinks to half in its slot.
  void Out();

  void Awake() override;
  void Update() override;

 protected:
  PopTipValue value_;

 private:
  Ref<UIPopTip> popTip_;
  Ref<TweenAlpha> tweenAlpha_;
  Ref<TweenScale> tweenScale_;
  Ref<TweenPosition> tweenPosition_;
  float stayTimer_ = 0;
  PopTipType type_ = PopTipType::None;
};

}  // namespace boxer
