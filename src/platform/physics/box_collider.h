#pragma once
#include "platform/physics/collider.h"

namespace boxer {

class TypeRegistry;

/// A box of `size` (local units, scaled with the object) around `center`.
class BoxCollider : public Collider {
 public:
  static void Register(TypeRegistry& r);

  Vector3 size = Vector3::one();

  bool OverlapsSphere(Vector3 worldCenter, float radius) const override;

 protected:
  Vector3 Dims() const override { return size; }
  int Kind() const override { return 1; }
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
};

}  // namespace boxer
