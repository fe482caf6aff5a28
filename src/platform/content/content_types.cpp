/*
 * Registers by name what content can use without a component: the GameObject pseudo-type with its
 * two callable methods, and the values of Space.
 */
#include "platform/content/reflect.h"
#include "platform/core/object_functions.h"
#include "platform/core/transform.h"

namespace boxer {

namespace {

// GameObject is not a component, but content events call its SetActive.
void RegisterGameObject(TypeRegistry& r) {
  TypeInfo& info = r.Add("GameObject", typeid(GameObject), TypeKind::Object);
  TypeBuilder<GameObject>(info).Method("SetActive", &GameObject::SetActive);
  // Destroy is a free function, so its entry is written by hand. The cast holds because
  // ContentEvent::CallOn passes the object itself for TypeKind::Object.
  info.methods.push_back(MethodInfo{"Destroy", {}, [](void* self, const ArgValue*) {
                                      Destroy(*static_cast<GameObject*>(self));
                                    }});
}

}  // namespace

void RegisterContentTypes(TypeRegistry& r) {
  RegisterGameObject(r);
  RegisterEnum<Space>(r, "Space", {{"World", 0}, {"Self", 1}});
}

}  // namespace boxer
