#pragma once
/// The camera module: the enabled cameras, the live virtual cameras in order
/// of activation, and the running impulses. After LateUpdate it settles every
/// CameraBrain on the live virtual camera, then calls the settle listeners.
///
/// One authority for the main camera's pose: where a CameraBrain sits beside
/// the main camera, the brain is the only writer of its position, rotation and
/// field of view, once a frame, from the live virtual camera. Code that wants
/// the view somewhere moves a virtual camera (its follow target, or its own
/// transform), never the main camera itself; the brain then blends and shakes.
/// Whatever is placed through the camera (world-anchored screen elements) is
/// placed after the settle, through CameraSettledListener, so it lines up with
/// the pose that is drawn. With no live virtual camera the brain leaves the
/// camera to whatever moves it.
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace boxer {

class Camera;
class CameraBrain;
class CameraSettledListener;
class Component;
class VirtualCamera;

class CameraSystem : public EngineSystem {
 public:
  CameraSystem();
  int order() const override { return 0; }
  void OnLateUpdate() override;
  /// A loaded scene starts with everything awake, as the first run did, until
  /// its first frame has placed the camera.
  void OnSceneLoaded(Scene& scene) override;
  /// Metres round the main camera in which components that sleep when far
  /// run their per-frame code (set on the engine after each frame's camera move).
  float wakeDistance = 80;

  void AddCamera(Camera& c);
  void RemoveCamera(Camera& c);
  /// See Camera::main.
  Camera* MainCamera() const;

  /// Makes vc live; returns its activation number.
  uint64_t AddVirtualCamera(VirtualCamera& vc);
  void RemoveVirtualCamera(VirtualCamera& vc);
  /// The most recently activated live virtual camera, or null. Valid this frame.
  VirtualCamera* LiveCamera() const;

  /// Registers listener (a component) to be called after every settle; a
  /// component registered twice is called once. Destroyed ones drop out.
  void AddSettledListener(Component& listener);
  void RemoveSettledListener(Component& listener);

  /// Adds a shake (see ImpulseSource); at most kMaxImpulses run at once, a
  /// new one replacing the oldest.
  void AddImpulse(float amplitude, float frequency, float duration);
  /// The summed shake offset at the current time, world units.
  Vector3 Shake() const;
  static constexpr int kMaxImpulses = 16;

 private:
  struct Impulse {
    float amplitude = 0, frequency = 0, duration = 0, age = 0;
    float phase = 0;
  };
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCamera>> live_;  // activation order, newest last
  std::vector<Ref<Component>> settledListeners_;
  uint64_t activations_ = 0;
  Impulse impulses_[kMaxImpulses];
  int impulseCount_ = 0;
  uint32_t impulseSerial_ = 0;
};

}  // namespace boxer
