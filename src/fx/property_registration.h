#pragma once
/// Registers a property whose setter acts on other objects (bodies, parts):
/// content sets it once every reference of the file is resolved, so the setter
/// sees the lists it walks; Instantiate does not copy it, since the objects it
/// acts on carry the resulting state themselves.
#include <string>
#include <type_traits>

#include "platform/content/reflect.h"

namespace boxer {

template <class T, class G, class S>
void ActionProperty(TypeBuilder<T>& b, std::string name, G (T::*get)() const, void (T::*set)(S)) {
  using V = std::decay_t<G>;
  b.Property(std::move(name), get, set);
  FieldInfo& f = b.info().fields.back();
  f.copy = nullptr;
  f.read = [set](void* self, const JsonValue& v, ReadContext& ctx) {
    V value{};
    if (!Codec<V>::Read(value, v, ctx)) return false;
    T* target = static_cast<T*>(self);
    ctx.AfterResolve([target, set, value] { (target->*set)(value); });
    return true;
  };
}

}  // namespace boxer
