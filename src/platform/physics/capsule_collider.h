#pragma once
#include "platform/physics/collider.h"

namespace boxer {

class TypeRegistry;

/// A capsule around `center` along local axis `direction` (0 X, 1 Y, 2 Z);
/// `height` is the whole length including the two caps.
class CapsuleCollider : public Collider {
 public:
  static void Register(TypeRegistry& r);

  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  bool OverlapsSphere(Vector3 worldCenter, float radius) const override;

 protected:
  Vector3 Dims() const override { return {radius, height, float(direction)}; }
  int Kind() const override { return 3; }
  std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

 private:
  /// World radius and half the distance between the cap centres, at scale.
  void Scaled(Vector3 scale, float& r, float& halfSegment) const;
};

}  // namespace boxer
