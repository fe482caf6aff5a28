/*
 * Stores type records and finds them by name or C++ type, and finds a type's members by name along
 * its chain of bases. The records are held by unique_ptr, so the raw pointers in both maps stay
 * valid when the vector grows.
 */
#include "platform/core/type_registry.h"

namespace boxer {

namespace {
// Searches from the most derived type upwards, so a member there hides one of the same name in a
// base. The list argument selects which of the record's vectors to scan.
template <class Info, class List>
const Info* FindIn(const TypeInfo* t, std::string_view n, const TypeInfo** owner,
                   List TypeInfo::*list) {
  for (; t; t = t->base)
    for (const Info& i : t->*list)
      if (i.name == n) {
        // Set only on a match; after a miss the caller's value is unchanged.
        if (owner) *owner = t;
        return &i;
      }
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
  return FindIn<FieldInfo>(this, n, owner, &TypeInfo::fields);
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
  return FindIn<MethodInfo>(this, n, owner, &TypeInfo::methods);
}
const RoutineInfo* TypeInfo::FindRoutine(std::string_view n, const TypeInfo** owner) const {
  return FindIn<RoutineInfo>(this, n, owner, &TypeInfo::routines);
}
const SourceInfo* TypeInfo::FindSource(std::string_view n, const TypeInfo** owner) const {
  return FindIn<SourceInfo>(this, n, owner, &TypeInfo::sources);
}
bool TypeInfo::IsA(const TypeInfo& other) const {
  // Compares addresses, so both sides must be the stored records, not copies.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, TypeKind kind) {
  // For a known name the record comes back unchanged, and the type and kind passed are ignored.
  if (auto it = byName_.find(name); it != byName_.end()) return *it->second;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  info->kind = kind;
  TypeInfo* p = info.get();
  types_.push_back(std::move(info));
  byName_[name] = p;
  byType_[type] = p;
  return *p;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t);
  return out;
}

}  // namespace boxer
