#pragma once
/// Colours its object's screen text, world text and image between an in and an
/// out colour (every one of them that exists).
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "tween/tween_kind.h"

namespace boxer {

class Text;
class WorldText;
class Image;

class TweenColor : public TweenKind<TweenColor, Color> {
 public:
  TweenColor()
      : TweenKind({.valueIn = Color(1, 1, 1, 1),
                   .valueOut = Color(0.5f, 0.5f, 0.5f, 1),
                   .timeIn = 1,
                   .timeOut = 1,
                   .startState = true}) {}

  bool activeWhenIn = false;
  bool destroyWhenOut = false;
  bool disactiveWhenOut = false;
  bool ignoreTimeScale = true;

  /// Starts a transition towards the new state (nothing restarts when it is
  /// unchanged), activating the object in both directions when activeWhenIn is set.
  void SetState(bool value);
  /// Out when in, else In.
  void Switch();
  /// Apply valueIn / valueOut at once; the state is not changed.
  void SetValueIn();
  void SetValueOut();
  /// Applies a colour at once to every target that exists.
  void SetValue(Color v);
  /// The state, then the event.
  void OnInComplete();
  /// The state, destroy and deactivate as configured, then the event.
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
};

}  // namespace boxer
