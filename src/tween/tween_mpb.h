#pragma once
/// Drives one named property of the renderer's material property block on its
/// object between an in and an out value (a float from x, or a colour or vector
/// from all four components). Properties others set on the renderer survive:
/// the block starts as a copy of the renderer's.
#include <string>

#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector4.h"
#include "platform/render/material_property_block.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"
#include "tween/external_time_delegate.h"

namespace boxer {

class Renderer;

class TweenMPB : public Component {
 public:
  using ExternalTimeDelegate = boxer::ExternalTimeDelegate;
  enum class ValueType { Float = 0, Color = 1, Vector = 2 };

  ValueType valueType = ValueType::Float;
  std::string valueName;
  Vector4 valueIn;
  Vector4 valueOut;
  float timeIn = 0;
  float timeOut = 0;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = false;
  bool activeWhenIn = false;
  bool destroyWhenOut = false;
  bool disactiveWhenOut = false;
  bool ignoreTimeScale = true;
  bool triggerOutWhenInComplete = false;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  ExternalTimeDelegate externalTimeIn;
  ExternalTimeDelegate externalTimeOut;
  bool state = false;

  bool State() const { return state; }
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Writes the property into the block and the block to the renderer (when there is one).
  void SetValue(Vector4 v);
  void OnInComplete();
  void OnOutComplete();
  float TimeIn() const { return timeIn; }
  void SetTimeIn(float t) { timeIn = t; }
  float TimeOut() const { return timeOut; }
  void SetTimeOut(float t) { timeOut = t; }
  /// The block this component writes.
  const MaterialPropertyBlock& propertyBlock() const { return mpb; }

  void Awake() override;
  void Start() override;

 private:
  Ref<Renderer> renderer;
  MaterialPropertyBlock mpb;
  Vector4 curValue;
  Tween tween;
  bool ignoreStartState = false;
};

}  // namespace boxer
