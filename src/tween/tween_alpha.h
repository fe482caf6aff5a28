#pragma once
/// Fades its object between an in and an out opacity: the canvas group when
/// there is one, otherwise the image and the sprite renderer (both, when both exist).
#include "platform/core/ref.h"
#include "tween/plain_tween_kind.h"

namespace boxer {

class CanvasGroup;
class Image;
class SpriteRenderer;

class TweenAlpha : public PlainTweenKind<TweenAlpha, float> {
 public:
  TweenAlpha()
      : PlainTweenKind(
            {.valueIn = 1, .valueOut = 0, .timeIn = 1, .timeOut = 1, .startState = true}) {}

  /// Out when in, else In.
  void Switch();
  /// Applies an opacity at once.
  void SetValue(float v);
  /// The state, the event, then Out() when triggerOutWhenInComplete is set.
  void OnInComplete();
  /// The state, destroy and deactivate as configured, then the event.
  void OnOutComplete();

  void Awake() override;
  void Start() override;

 private:
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> image;
  Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace boxer
