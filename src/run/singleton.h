#pragma once
/// The game's singletons. A service singleton (audio, data, haptics) comes to be
/// in one way: the live one if there is one, else a copy of its resource object,
/// kept across scene loads. A scene singleton registers itself when created.
/// Every singleton empties its `instance` when it is destroyed, so the static
/// handle never outlives the engine it was made in.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace boxer {

namespace service_detail {
/// A copy of the resource object, surviving scene loads; null (logged by the loader) if none.
GameObject* MakeFromResource(const char* resource);
/// Logs that the copy lacks its component and destroys the copy.
void RefuseCopy(GameObject& copy, const char* resource, const char* component);
}  // namespace service_detail

/// The service T of `instance`, made from resource when none is alive; null
/// (with an error naming the resource file) when the resource is missing or
/// has no component T.
template <class T>
T* ServiceInstance(Ref<T>& instance, const char* resource, const char* component) {
  if (T* live = instance.Get()) return live;
  GameObject* made = service_detail::MakeFromResource(resource);
  if (!made) return nullptr;
  T* service = made->GetComponent<T>();
  if (!service) {
    service_detail::RefuseCopy(*made, resource, component);
    return nullptr;
  }
  instance = Ref<T>(service);
  return service;
}

/// For a singleton's OnDestroy: empties instance if it names self.
template <class T>
void ForgetInstance(Ref<T>& instance, const T* self) {
  if (instance.Get() == self) instance.Reset();
}

}  // namespace boxer
