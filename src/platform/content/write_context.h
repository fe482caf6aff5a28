#pragma once
/// What writing a field's value back as JSON text needs (enum names come from
/// the registry). Fields whose kind has no writer leave FieldInfo::write empty.
namespace boxer {

class TypeRegistry;

class WriteContext {
 public:
  explicit WriteContext(const TypeRegistry& types) : types_(types) {}
  const TypeRegistry& types() const { return types_; }

 private:
  const TypeRegistry& types_;
};

}  // namespace boxer
