/*
 * Collects input events in a queue and, on each OnInput call, turns the whole queue into the state
 * that the queries read. OnInput swaps the queue into frame_, then goes through it in order to
 * update the pointer, the held keys and the one-frame flags. Held state lasts across frames, while
 * key presses and releases are looked up in frame_ itself.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_trace.h"

namespace boxer {

InputSystem::InputSystem() {
  queued_.reserve(64);
  frame_.reserve(64);
  keysHeld_.reserve(16);
}

void InputSystem::Queue(const InputEvent& e) {
  queued_.push_back(e);
}

void InputSystem::OnInput() {
  uint64_t frame = Engine::Current().time().frameCount;
  // Takes every entry due by now, so entries for skipped frames still arrive, behind the events
  // already queued. The first later entry stops the loop, so entries must be in frame order.
  if (trace_) {
    const auto& entries = trace_->entries();
    while (traceIndex_ < entries.size() && entries[traceIndex_].frame <= frame)
      queued_.push_back(entries[traceIndex_++].event);
  }
  frame_.swap(queued_);
  queued_.clear();
  // A down and an up in the same frame leave both flags true and held_ false.
  down_ = up_ = false;
  for (const InputEvent& e : frame_) {
    if (record_) record_->Add(frame, e);
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        pointer_ = e.position;
        held_ = true;
        down_ = true;
        break;
      case InputEvent::Kind::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Kind::PointerUp:
        pointer_ = e.position;
        held_ = false;
        up_ = true;
        break;
      case InputEvent::Kind::KeyDown:
        // A repeated KeyDown adds no second entry, though GetKeyDown still reports it.
        if (!GetKey(e.key)) keysHeld_.push_back(e.key);
        break;
      case InputEvent::Kind::KeyUp:
        keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), e.key), keysHeld_.end());
        break;
    }
  }
}

bool InputSystem::GetKey(std::string_view key) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

bool InputSystem::GetKeyDown(std::string_view key) const {
  for (const InputEvent& e : frame_)
    if (e.kind == InputEvent::Kind::KeyDown && e.key == key) return true;
  return false;
}

bool InputSystem::GetKeyUp(std::string_view key) const {
  for (const InputEvent& e : frame_)
    if (e.kind == InputEvent::Kind::KeyUp && e.key == key) return true;
  return false;
}

namespace Input {
static InputSystem& I() {
  return Engine::Current().System<InputSystem>();
}
Vector2 mousePosition() {
  return I().pointerPosition();
}
bool GetMouseButton() {
  return I().pointerHeld();
}
bool GetMouseButtonDown() {
  return I().pointerDownThisFrame();
}
bool GetMouseButtonUp() {
  return I().pointerUpThisFrame();
}
bool GetKey(std::string_view key) {
  return I().GetKey(key);
}
bool GetKeyDown(std::string_view key) {
  return I().GetKeyDown(key);
}
bool GetKeyUp(std::string_view key) {
  return I().GetKeyUp(key);
}
}  // namespace Input

}  // namespace boxer
