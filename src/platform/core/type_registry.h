#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/type_info.h"

namespace boxer {

/// Every registered type by name and by C++ type. Types are added once at
/// start-up (see platform/content/reflect.h for the builder) and never removed.
class TypeRegistry {
 public:
  /// Adds a type; returns the stored record (stable for the registry's life).
  /// Registering the same name twice returns the existing record.
  TypeInfo& Add(std::string name, std::type_index type, TypeKind kind);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  /// Every type in name order.
  std::vector<const TypeInfo*> All() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace boxer
