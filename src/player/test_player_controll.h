#pragma once
/// Turns horizontal drags on its touch surface into sideways moves of the
/// player, 0.0017 world units per pixel, kept strictly between two borders on
/// the world Z axis. Both handlers read the pointer from the input system.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_handlers.h"

namespace boxer {

class TypeRegistry;

class TestPlayerControll : public Component, public BeginDragHandler, public DragHandler {
 public:
  /// The character that is moved.
  Ref<GameObject> player;

  void OnBeginDrag(const PointerEvent& e) override;
  /// Moves the player by the pointer's horizontal travel since the previous
  /// event; a step whose end lies on or beyond a border is dropped whole.
  void OnDrag(const PointerEvent& e) override;

  static constexpr float kMetresPerPixel = -0.0017f;
  float leftBorderForTest() const { return leftBorder; }
  float rightBorderForTest() const { return rightBorder; }

  static void Register(TypeRegistry& r);

 private:
  Vector3 startPos;
  float leftBorder = 2.29f;
  float rightBorder = -4.11f;
};

}  // namespace boxer
