#pragma once
/// A perspective camera looking along its object's forward (+Z) axis, and the
/// projections between the world, the viewport (0..1 across the view, origin
/// bottom left) and the screen (pixels of the current screen).
#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace boxer {

class TypeRegistry;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  static void Register(TypeRegistry& r);

  /// Vertical field of view in degrees, kept within 1..179.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float deg);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  /// Width over height of the current screen.
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  /// x, y in 0..1 across the view (bottom left 0, 0); z the distance in front
  /// of the camera in world units (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  /// As WorldToViewportPoint, x and y in screen pixels.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The world point at viewport (x, y) and z world units in front of the camera.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The ray from the camera through a screen point (pixels).
  Ray ScreenPointToRay(Vector2 screen) const;

  /// The enabled camera on an object tagged "MainCamera" (or else the first
  /// enabled camera); null when there is none. Valid this frame.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60, near_ = 0.3f, far_ = 1000;
};

}  // namespace boxer
