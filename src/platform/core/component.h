#pragma once
/// Base of every component. A component lives on one GameObject, which owns it.
/// Callbacks other than Awake and OnDestroy run only while the component is
/// enabled and its object is active in the hierarchy.
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace boxer {

class GameObject;
class Transform;
struct TypeInfo;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  /// The owning object; valid for the component's whole life.
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enabling or disabling runs OnEnable / OnDisable when the object is active.
  void SetEnabled(bool value);
  /// Enabled, on an active object, in a scene that runs callbacks.
  bool isActiveAndEnabled() const;
  /// Torn down (OnDestroy ran); it is removed before the next frame.
  bool isDestroying() const { return destroying_; }

  /// The registered type of this component, or null for an unregistered type.
  const TypeInfo* typeInfo() const { return type_; }

  // Callbacks, in the order the frame calls them. The per-frame ones left
  // as they are here mark themselves unused when first called, and the frame
  // stops calling them: a component without per-frame code costs no frame time.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { unusedHooks_ |= 1u << kFixedUpdateHook; }
  virtual void Update() { unusedHooks_ |= 1u << kUpdateHook; }
  virtual void LateUpdate() { unusedHooks_ |= 1u << kLateUpdateHook; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// A component whose per-frame callbacks only show near the camera (a
  /// spinning pickup) says so: it gets none while its object lies outside the
  /// engine's wake area. Asked once, when the component joins the frame.
  virtual bool sleepsWhenFar() const { return false; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// Called, at load, on the copies an object pool makes ahead: allocates now
  /// what the first use would (buffers sized from the fields). No callback
  /// has run yet and none may be started here.
  virtual void Preallocate() {}

  /// Starts a timed routine owned by this component; its first step runs inside
  /// this call. Does nothing (and returns an empty handle) when the object is
  /// inactive. The routine stops when the object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  /// Starts a routine registered under name for this component's type.
  /// An unknown name logs an error and returns an empty handle.
  RoutineHandle StartCoroutine(std::string_view name);
  void StopCoroutine(RoutineHandle handle);
  /// Stops the routines started by name with this name.
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  /// Calls the registered method name after seconds of scaled time. The call
  /// still happens when the component is disabled; it is dropped if the
  /// component is destroyed.
  void Invoke(std::string_view method, float seconds);
  /// As Invoke, then again every repeatRate seconds.
  void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  /// The per-frame callbacks, as the engine's hook lists number them.
  enum FrameHook : uint8_t { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kFrameHooks };

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class RoutineScheduler;
  friend class ObjectCopier;
  friend class ObjectPool;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyRequested_ = false;
  bool destroying_ = false;  // torn down: OnDestroy ran
  bool listed_ = false;      // in the engine's hook lists (or dropped from them as unused)
  bool sleeper_ = false;     // sleepsWhenFar(), as asked when listed
  uint8_t unusedHooks_ = 0;  // per-frame callbacks found to be the empty default
  uint32_t hookIndex_[kFrameHooks] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
  uint32_t routineHead_ = 0;  // first routine slot owned by this component
};

}  // namespace boxer
