#pragma once
/// Fades its object between an in and an out opacity: the canvas group when
/// there is one, otherwise the image and the sprite renderer (both, when both exist).
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"

namespace boxer {

class CanvasGroup;
class Image;
class SpriteRenderer;

class TweenAlpha : public Component {
 public:
  float valueIn = 1;
  float valueOut = 0;
  float timeIn = 1;
  float timeOut = 1;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = true;
  bool activeWhenIn = false;
  bool disactiveWhenOut = false;
  bool destroyWhenOut = false;
  bool ignoreTimeScale = true;
  bool triggerOutWhenInComplete = false;
  ContentEvent onInComplete;
  ContentEvent onOutComplete;
  bool state = false;

  bool State() const { return state; }
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Out when in, else In.
  void Switch();
  /// Applies an opacity at once.
  void SetValue(float v);
  void OnInComplete();
  void OnOutComplete();

  void Awake() override;
  void Start() override;

 private:
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> image;
  Ref<SpriteRenderer> spriteRenderer;
  Tween tween;
  float curValue = 0;
};

}  // namespace boxer
