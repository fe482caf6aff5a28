#pragma once
/// A part of the screen that comes in and goes out. It sequences timing and
/// side effects only (activation, a delay, a sound, a content event, a later
/// deactivation); what moves is whatever the content binds to onIn and onOut.
/// Its three routines ("In_Internal", "Out_Internal", "Disactive") wait in
/// game time, so they stall while the time scale is 0.
#include <memory>

#include "platform/content/content_event.h"
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;
class AudioData;

class UIPage : public Component {
 public:
  static void Register(TypeRegistry& r);

  bool triggerInOnStart = false;
  bool activeWhenIn = false;
  bool disactiveWhenOut = false;
  float delayDisactive = 1;
  float delayIn = 0;
  float delayOut = 0;
  std::shared_ptr<AudioData> audioIn;
  std::shared_ptr<AudioData> audioOut;
  ContentEvent onIn;
  ContentEvent onOut;

  /// Starts coming in, abandoning any pending wait; on an inactive page without
  /// activeWhenIn nothing happens.
  void In();
  /// Starts going out, abandoning any pending wait; never activates the object.
  void Out();
  bool State() const { return state_; }
  /// The waits before it counts as in and as out (duration sources for tweens).
  float DelayIn() const { return delayIn; }
  float DelayOut() const { return delayOut; }
  /// Stores the value at once, then calls In (true) or Out (false).
  void SetState(bool value);

  void Start() override;

  Routine In_Internal();
  Routine Out_Internal();
  Routine Disactive();

 private:
  bool state_ = false;
};

}  // namespace boxer
