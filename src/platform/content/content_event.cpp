/*
 * Fires the calls a content file lists: Invoke looks up each target by id, and CallOn turns it
 * into the pointer the method needs, either the object itself or its component of the call's type.
 */
#include "platform/content/content_event.h"

#include "platform/core/game_object.h"
#include "platform/core/object_table.h"
#include "platform/core/type_info.h"

namespace boxer {

void ContentEvent::Invoke() const {
  // Index loops: a call may change this event (a page rebinding its buttons).
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    if (auto* go = static_cast<GameObject*>(ObjectTable::Current().Get(c.target)))
      CallOn(*go, c.type, c.method, c.args.data());
  }
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

void ContentEvent::CallOn(GameObject& target, const TypeInfo* type, const MethodInfo* method,
                          const ArgValue* args) {
  if (!type || !method) return;
  void* self = nullptr;
  if (type->kind == TypeKind::Object) {
    self = &target;
  } else {
    Component* comp = type->findOn ? type->findOn(target) : nullptr;
    if (!comp) return;
    const TypeInfo* owner = nullptr;
    // The lookup by name tells which type declares the method, since selfOf must come from that
    // type. An unknown name leaves owner null and nothing is called.
    type->FindMethod(method->name, &owner);
    self = owner ? owner->selfOf(comp) : nullptr;
  }
  if (self) method->invoke(self, args);
}

}  // namespace boxer
