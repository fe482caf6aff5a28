/*
 * Makes the copy of a resource object that a service lives on and keeps it across scene loads.
 * When ServiceInstance finds no such component on it, the copy is logged and destroyed.
 */
#include "run/singleton.h"

#include <string>

#include "platform/content/content_loader.h"
#include "platform/core/debug_log.h"
#include "platform/core/object_functions.h"

namespace boxer::service_detail {

GameObject* MakeFromResource(const char* resource) {
  Ref<GameObject> tmpl = Resources::Load(resource);
  if (!tmpl) return nullptr;  // Resources::Load has logged why
  GameObject* made = Instantiate(*tmpl);
  if (made) DontDestroyOnLoad(*made);
  return made;
}

void RefuseCopy(GameObject& copy, const char* resource, const char* component) {
  Debug::LogError(std::string("resources/") + resource + ".json: the object has no " + component);
  Destroy(copy);
}

}  // namespace boxer::service_detail
