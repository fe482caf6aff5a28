#pragma once
/// Turns the frame's pointer and key input into element events: the front-most
/// raycast target under the pointer gets enter and exit as the pointer crosses
/// it, down, up and click (with a click count), and drags that begin once the
/// pointer has moved past a threshold in millimetres; arrow keys send moves to
/// the selected element. Runs in the input step, right after the input state.
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event.h"

namespace boxer {

class Component;
class GameObject;
struct InputEvent;

class EventSystem : public EngineSystem {
 public:
  EventSystem();
  int order() const override { return -90; }
  void OnInput() override;

  /// Seconds within which a press on the same element counts as the next click.
  static constexpr double kMultiClickTime = 0.3;

  /// Distance a press must travel before it becomes a drag, in millimetres of
  /// the physical screen (converted with the screen's dpi).
  float dragThresholdMm() const { return dragThresholdMm_; }
  void SetDragThresholdMm(float mm) { dragThresholdMm_ = mm < 0 ? 0 : mm; }
  float dragThresholdPixels() const;

  /// The element that receives navigation moves; set by presses and by code.
  GameObject* selected() const { return selected_.Get(); }
  void SetSelected(GameObject* g) { selected_ = Ref<GameObject>(g); }
  /// The element under the pointer after the last event, or null.
  GameObject* hovered() const;
  /// The primary pointer's current event data.
  const PointerEvent& pointer() const { return pointer_; }

  /// Handles one event now (OnInput feeds it the frame's events).
  void Process(const InputEvent& e);

 private:
  GameObject* HitAt(Vector2 p);
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void Drag();

  PointerEvent pointer_;
  bool held_ = false;
  Ref<GameObject> lastPress_;
  std::vector<Ref<GameObject>> hovered_, nextHover_;
  Ref<GameObject> selected_;
  float dragThresholdMm_ = 1.5f;
  bool laidOut_ = false;
};

}  // namespace boxer
