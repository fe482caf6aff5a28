#pragma once
#include "platform/physics/collider.h"

namespace boxer {

class TypeRegistry;

/// A sphere of `radius` around `center`; the object's largest scale axis scales it.
class SphereCollider : public Collider {
 public:
  static void Register(TypeRegistry& r);

  float radius = 0.5f;

  bool OverlapsSphere(Vector3 worldCenter, float radius) const override;
  /// Radius in world units.
  float WorldRadius() const;

 protected:
  Vector3 Dims() const override { return {radius, 0, 0}; }
  int Kind() const override { return 2; }
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;
};

}  // namespace boxer
