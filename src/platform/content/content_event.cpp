#include "platform/content/content_event.h"

#include "platform/core/game_object.h"
#include "platform/core/object_table.h"
#include "platform/core/type_info.h"

namespace boxer {

void ContentEvent::Invoke() const {
  // Index loops: a call may change this event (a page rebinding its buttons).
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    auto* go = static_cast<GameObject*>(ObjectTable::Current().Get(c.target));
    if (!go || !c.method || !c.type) continue;
    void* self = nullptr;
    if (c.type->kind == TypeKind::Object) {
      self = go;
    } else {
      Component* comp = c.type->findOn ? c.type->findOn(*go) : nullptr;
      if (!comp) continue;
      const TypeInfo* owner = nullptr;
      c.type->FindMethod(c.method->name, &owner);
      self = owner ? owner->selfOf(comp) : nullptr;
    }
    if (self) c.method->invoke(self, c.args.data());
  }
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

}  // namespace boxer
