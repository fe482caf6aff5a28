#pragma once
/// Colours its object's screen text, world text and image between an in and an
/// out colour (every one of them that exists).
#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/tween/ease_kind.h"
#include "platform/tween/tween.h"

namespace boxer {

class Text;
class WorldText;
class Image;

class TweenColor : public Component {
 public:
  Color valueIn = Color(1, 1, 1, 1);
  Color valueOut = Color(0.5f, 0.5f, 0.5f, 1);
  float timeIn = 1;
  float timeOut = 1;
  EaseKind easeIn = EaseKind::OutCubic;
  EaseKind easeOut = EaseKind::OutCubic;
  float delayIn = 0;
  float delayOut = 0;
  bool startState = true;
  bool activeWhenIn = false;
  bool destroyWhenOut = false;
  bool disactiveWhenOut = false;
  bool ignoreTimeScale = true;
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
  /// Apply valueIn / valueOut at once; the state is not changed.
  void SetValueIn();
  void SetValueOut();
  /// Applies a colour at once to every target that exists.
  void SetValue(Color v);
  void OnInComplete();
  void OnOutComplete();
  /// The targets, looked up while none is cached; null when missing.
  Text* TextUI();
  WorldText* GetText();
  Image* GetImage();

  void Start() override;

 private:
  Ref<Text> textUI;
  Ref<WorldText> text;
  Ref<Image> image;
  Tween tween;
  Color curValue;
};

}  // namespace boxer
