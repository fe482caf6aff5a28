#pragma once
/// Turns the toolkit's pointer events on a screen element into content events,
/// with a vibration and a click sound on press. A keyboard key (altKey) can
/// stand in for press and release; it never clicks.
#include <memory>
#include <string>

#include "platform/content/content_event.h"
#include "platform/core/component.h"
#include "platform/ui/event_handlers.h"
#include "run/haptic_kind.h"

namespace boxer {

class TypeRegistry;
class AudioData;

class UIButton : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public MoveHandler {
 public:
  static void Register(TypeRegistry& r);

  ContentEvent PointerEnter;
  ContentEvent PointerExit;
  ContentEvent PointerDown;
  ContentEvent PointerUp;
  ContentEvent PointerClick;
  ContentEvent PointerClickDouble;
  ContentEvent PointerMove;
  std::shared_ptr<AudioData> audioClick;
  HapticKind hapticType = HapticKind::None;
  /// Name of a key that acts as press and release ("Space", "A"); empty for none.
  std::string altKey;

  /// The event a key press carries: no pointer, nothing a handler may read.
  static const PointerEvent kKeyEvent;

  void OnPointerEnter(const PointerEvent& e) override;
  void OnPointerExit(const PointerEvent& e) override;
  /// Vibration, then sound, then PointerDown.
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  /// PointerClick, and PointerClickDouble on the second click of a run.
  void OnPointerClick(const PointerEvent& e) override;
  void OnMove(const MoveEvent& e) override;

  void Update() override;
};

}  // namespace boxer
