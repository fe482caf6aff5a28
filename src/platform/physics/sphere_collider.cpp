/*
 * Gives a sphere collider its Bullet shape and its own overlap test, both sized by the largest
 * scale axis because a sphere cannot stretch unevenly.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/content/reflect.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/shape_math.h"

namespace boxer {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
  // The floor keeps a zero radius from producing an empty shape.
  return std::make_unique<btSphereShape>(
      std::max(0.001f, std::fabs(radius) * shape_math::MaxComponent(scale)));
}

float SphereCollider::WorldRadius() const {
  // Signs are dropped before comparing, so radius 0.5 at scale (-2, 1, 1) gives 1.
  return std::fabs(radius) * shape_math::MaxComponent(shape_math::Abs(transform().lossyScale()));
}

bool SphereCollider::OverlapsSphere(Vector3 worldCenter, float r) const {
  float sum = WorldRadius() + r;
  // Comparing squares avoids a square root; spheres that just touch count as overlapping.
  return (worldCenter - WorldCenter()).SqrMagnitude() <= sum * sum;
}

void SphereCollider::Register(TypeRegistry& r) {
  RegisterComponent<SphereCollider, Collider>(r, "SphereCollider")
      .Field("radius", &SphereCollider::radius, Positive<float>());
}

}  // namespace boxer
