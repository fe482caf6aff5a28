/*
 * Carries out a component's requests through the current engine, which holds the running routines
 * and the delayed calls; this component is passed along as their owner. Calls by name first look
 * the name up in type_, so an unregistered type, where it is null, ends in a logged error.
 */
#include "platform/core/component.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"

namespace boxer {

Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}

void Component::SetEnabled(bool value) {
  // An unchanged value returns here, so the engine isn't told twice.
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake, or on an inactive object, only the flag changes.
  if (gameObject_ && gameObject_->activeInHierarchy() && awoken_)
    Engine::Current().SetComponentLive(*this, value);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return {};
  return Engine::Current().routines().Start(*this, std::move(routine));
}

RoutineHandle Component::StartCoroutine(std::string_view name) {
  const TypeInfo* owner = nullptr;
  const RoutineInfo* r = type_ ? type_->FindRoutine(name, &owner) : nullptr;
  if (!r) {
    Debug::LogError("StartCoroutine: no routine named '" + std::string(name) + "'");
    return {};
  }
  if (!gameObject_->activeInHierarchy() || destroying_) return {};
  // The routine may be registered on a base type, so owner's selfOf turns this into the pointer
  // type that start casts back from void*. The name goes along so that StopCoroutine can find the
  // routine by it.
  return Engine::Current().routines().Start(*this, r->start(owner->selfOf(this)), r->name);
}

void Component::StopCoroutine(RoutineHandle handle) {
  Engine::Current().routines().Stop(handle);
}
void Component::StopCoroutine(std::string_view name) {
  Engine::Current().routines().StopNamed(*this, name);
}
void Component::StopAllCoroutines() {
  Engine::Current().routines().StopAll(*this);
}

void Component::Invoke(std::string_view method, float seconds) {
  // A repeat rate of zero stands for a single call.
  InvokeRepeating(method, seconds, 0.0f);
}

void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
  const MethodInfo* m = type_ ? type_->FindMethod(method) : nullptr;
  // A delayed call carries no arguments, so methods with parameters are refused.
  if (!m || !m->params.empty()) {
    Debug::LogError("Invoke: no method '" + std::string(method) + "' without arguments");
    return;
  }
  Engine& e = Engine::Current();
  // The due time is absolute: 1.5 seconds asked for at time 12 gives 13.5.
  e.delayedCalls().Add(*this, *m, e.time().time + seconds, repeatRate);
}

void Component::CancelInvoke() {
  Engine::Current().delayedCalls().Cancel(*this);
}
void Component::CancelInvoke(std::string_view method) {
  // An empty name cancels nothing, unlike the overload without a name.
  if (!method.empty()) Engine::Current().delayedCalls().Cancel(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
  return Engine::Current().delayedCalls().IsPending(*this, method);
}

}  // namespace boxer
