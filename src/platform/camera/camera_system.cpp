/*
 * Keeps the lists of cameras, virtual cameras and settle listeners, and runs the frame's camera
 * work in a fixed order. OnLateUpdate ages the impulses, sums them into one shake, settles the
 * brains on the newest live virtual camera, calls the listeners, and last moves the wake area. The
 * lists hold Refs, so each use checks that the component still exists and is enabled.
 */
#include "platform/camera/camera_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/camera/camera.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_settled_listener.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace boxer {

CameraSystem::CameraSystem() {
  cameras_.reserve(4);
  live_.reserve(16);
  settledListeners_.reserve(8);
}

void CameraSystem::AddSettledListener(Component& listener) {
  Ref<Component> r(listener);
  // Searching first keeps a listener registered twice from being called twice.
  if (std::find(settledListeners_.begin(), settledListeners_.end(), r) == settledListeners_.end())
    settledListeners_.push_back(r);
}

void CameraSystem::RemoveSettledListener(Component& listener) {
  settledListeners_.erase(
      std::remove(settledListeners_.begin(), settledListeners_.end(), Ref<Component>(listener)),
      settledListeners_.end());
}

void CameraSystem::AddCamera(Camera& c) {
  Ref<Camera> r(c);
  if (std::find(cameras_.begin(), cameras_.end(), r) == cameras_.end()) cameras_.push_back(r);
}

void CameraSystem::RemoveCamera(Camera& c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), Ref<Camera>(c)), cameras_.end());
}

Camera* CameraSystem::MainCamera() const {
  Camera* first = nullptr;
  for (const Ref<Camera>& r : cameras_) {
    Camera* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A tagged camera wins wherever it stands in the list; without one, the earliest added enabled
    // camera is used.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

uint64_t CameraSystem::AddVirtualCamera(VirtualCamera& vc) {
  Ref<VirtualCamera> r(vc);
  // Taking out an old entry before appending makes a camera that is added again the newest, with
  // no duplicate.
  live_.erase(std::remove(live_.begin(), live_.end(), r), live_.end());
  live_.push_back(r);
  return ++activations_;
}

void CameraSystem::RemoveVirtualCamera(VirtualCamera& vc) {
  live_.erase(std::remove(live_.begin(), live_.end(), Ref<VirtualCamera>(vc)), live_.end());
}

VirtualCamera* CameraSystem::LiveCamera() const {
  // Newest is last, so the walk goes backwards and falls through to older cameras when newer ones
  // are gone or disabled.
  for (auto it = live_.rbegin(); it != live_.rend(); ++it)
    if (VirtualCamera* v = it->Get(); v && v->isActiveAndEnabled()) return v;
  return nullptr;
}

void CameraSystem::AddImpulse(float amplitude, float frequency, float duration) {
  int slot = impulseCount_;
  if (impulseCount_ == kMaxImpulses) {
    slot = 0;
    // With all slots taken, the impulse with the greatest age gives way, even if another has less
    // time left.
    for (int i = 1; i < impulseCount_; ++i)
      if (impulses_[i].age > impulses_[slot].age) slot = i;
  } else {
    ++impulseCount_;
  }
  // Each impulse starts at its own phase so two at once do not cancel out.
  impulses_[slot] = {amplitude, frequency, duration, 0,
                     1.7f * static_cast<float>(++impulseSerial_)};
}

Vector3 CameraSystem::Shake() const {
  Vector3 sum;
  for (int i = 0; i < impulseCount_; ++i) {
    const Impulse& p = impulses_[i];
    // Linear fade: at age 0.1 of a 0.4 duration, 0.75 of the amplitude is left.
    float fade = 1 - p.age / p.duration;
    float w = 2 * 3.14159265f * p.frequency * p.age + p.phase;
    // Incommensurate frequencies per axis keep the motion from looking like a line.
    sum += Vector3{std::sin(w), std::sin(w * 1.31f + 1.1f), std::sin(w * 0.73f + 2.3f) * 0.5f} *
           (p.amplitude * fade);
  }
  return sum;
}

void CameraSystem::OnSceneLoaded(Scene&) {
  // An infinite radius keeps everything awake until OnLateUpdate finds a main camera and sets a
  // real one.
  Engine::Current().SetWakeArea({}, std::numeric_limits<float>::infinity());
}

void CameraSystem::OnLateUpdate() {
  float dt = Engine::Current().time().deltaTime;
  // An ended impulse is overwritten by the last one and i stays put, so the moved impulse is aged
  // in this pass too.
  for (int i = 0; i < impulseCount_;) {
    impulses_[i].age += dt;
    if (impulses_[i].age >= impulses_[i].duration)
      impulses_[i] = impulses_[--impulseCount_];
    else
      ++i;
  }
  Vector3 shake = Shake();
  VirtualCamera* live = LiveCamera();
  for (const Ref<Camera>& r : cameras_)
    if (Camera* c = r.Get(); c && c->isActiveAndEnabled())
      if (auto* brain = c->GetComponent<CameraBrain>(); brain && brain->isActiveAndEnabled())
        brain->Settle(live, dt, shake);
  // By index: a listener may register or drop others while it runs.
  for (size_t i = 0; i < settledListeners_.size(); ++i)
    if (Component* c = settledListeners_[i].Get(); c && c->isActiveAndEnabled())
      if (auto* l = dynamic_cast<CameraSettledListener*>(c)) l->OnCamerasSettled();
  // Dead entries go after the loop, so this sweep cannot shift listeners still waiting for their
  // call.
  std::erase_if(settledListeners_, [](const Ref<Component>& r) { return !r.Get(); });
  // What sleeps when far wakes round the camera that looks at it.
  if (Camera* main = Camera::main())
    Engine::Current().SetWakeArea(main->transform().position(), wakeDistance);
}

}  // namespace boxer
