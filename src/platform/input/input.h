#pragma once
/// The input state of the current frame: the primary pointer (mouse or first
/// touch) and the keys. Events queued during a frame (by the window or a
/// scripted trace) take effect at the start of the next frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/input_event.h"
#include "platform/math/vector2.h"

namespace boxer {

class InputTrace;

class InputSystem : public EngineSystem {
 public:
  InputSystem();
  int order() const override { return -100; }  // before the event system reads it
  void OnInput() override;

  /// Queues an event for the next frame (window backends and tests).
  void Queue(const InputEvent& e);
  /// Plays a scripted trace: its events are queued at their frame numbers.
  void Play(const InputTrace* trace) {
    trace_ = trace;
    traceIndex_ = 0;
  }
  /// Records every event that takes effect, with its frame, into out.
  void Record(InputTrace* out) { record_ = out; }

  Vector2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool pointerDownThisFrame() const { return down_; }
  bool pointerUpThisFrame() const { return up_; }
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  /// The events that took effect this frame, in order.
  const std::vector<InputEvent>& frameEvents() const { return frame_; }

 private:
  std::vector<InputEvent> queued_, frame_;
  std::vector<std::string> keysHeld_;
  Vector2 pointer_;
  bool held_ = false, down_ = false, up_ = false;
  const InputTrace* trace_ = nullptr;
  size_t traceIndex_ = 0;
  InputTrace* record_ = nullptr;
};

/// Shorthands over the current engine's input.
namespace Input {
Vector2 mousePosition();
bool GetMouseButton();
bool GetMouseButtonDown();
bool GetMouseButtonUp();
bool GetKey(std::string_view key);
bool GetKeyDown(std::string_view key);
bool GetKeyUp(std::string_view key);
}  // namespace Input

}  // namespace boxer
