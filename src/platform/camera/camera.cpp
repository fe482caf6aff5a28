/*
 * Implements the camera's projections and its registration with CameraSystem. World points go
 * through the view matrix to camera space, then to viewport and screen coordinates; the reverse
 * path rebuilds a camera-space point from its depth and applies the object's rotation and
 * position. Screen size is read on each call.
 */
#include "platform/camera/camera.h"

#include "platform/content/reflect.h"

#include <cmath>

#include "platform/camera/camera_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/math/mathf.h"

namespace boxer {

void Camera::SetFieldOfView(float deg) {
  fieldOfView_ = Mathf::Clamp(deg, 1.0f, 179.0f);
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale is used on purpose in place of the object's own, so distances in camera space stay
  // in world units.
  return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = worldToCameraMatrix().MultiplyPoint(world);
  // Straight from the frustum's slopes: the same as the projection matrix
  // without its depth terms, and defined for points behind the camera too.
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  // Keeps the division finite in the camera's plane; the returned z is still the true depth. With
  // a 90 degree view (tanHalf 1) and aspect 2, camera-space (2, 0.5, 1) gives viewport (1, 0.75,
  // 1).
  float depth = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
  float ndcX = v.x / (depth * tanHalf * aspect());
  float ndcY = v.y / (depth * tanHalf);
  return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
          v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  // Undoes WorldToViewportPoint: (1, 0.75, 1) gives back (2, 0.5, 1) in that example. At z = 0
  // every x, y lands on the camera itself.
  Vector3 local{(vp.x * 2 - 1) * tanHalf * aspect() * vp.z, (vp.y * 2 - 1) * tanHalf * vp.z, vp.z};
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  return ViewportToWorldPoint(
      {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // Any positive depth gives the same direction; zero would leave nothing to normalize.
  Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 1});
  Vector3 o = transform().position();
  return {o, (p - o).Normalized()};
}

Camera* Camera::main() {
  CameraSystem* sys = Engine::Current().FindSystem<CameraSystem>();
  return sys ? sys->MainCamera() : nullptr;
}

void Camera::OnEnable() {
  Engine::Current().System<CameraSystem>().AddCamera(*this);
}

void Camera::OnDisable() {
  Engine::Current().System<CameraSystem>().RemoveCamera(*this);
}

void Camera::Register(TypeRegistry& r) {
  // fieldOfView is bound through its setter, so the 1..179 clamp applies; the clip planes are
  // bound as plain fields.
  RegisterComponent<Camera>(r, "Camera")
      .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
      .Field("nearClipPlane", &Camera::near_)
      .Field("farClipPlane", &Camera::far_);
}

}  // namespace boxer
