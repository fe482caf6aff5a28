/*
 * Turns a box's size and scale into a Bullet shape, and answers sphere overlap queries directly
 * from the current transform without asking Bullet. Both paths use half extents made from the
 * absolute size.
 */
#include "platform/physics/box_collider.h"

#include "platform/content/reflect.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/shape_math.h"

namespace boxer {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
  Vector3 half = Vector3::Scale(shape_math::Abs(size), scale) * 0.5f;
  // Bullet keeps a collision margin inside the box; a degenerate box still needs one.
  const float minHalf = 0.005f;
  half = {std::max(half.x, minHalf), std::max(half.y, minHalf), std::max(half.z, minHalf)};
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin must stay smaller than the box: a 0.5 half extent gets the full 0.04, while the
  // 0.005 minimum gets 0.0025.
  box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
  return box;
}

bool BoxCollider::OverlapsSphere(Vector3 worldCenter, float r) const {
  Transform& t = transform();
  Vector3 half = Vector3::Scale(shape_math::Abs(size), shape_math::Abs(t.lossyScale())) * 0.5f;
  // Only position and rotation are undone. Scale is already in the half extents, so r and the
  // distance stay in world units.
  Vector3 local = t.rotation().Inverse() * (worldCenter - WorldCenter());
  Vector3 closest{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                  std::clamp(local.z, -half.z, half.z)};
  return (local - closest).SqrMagnitude() <= r * r;
}

void BoxCollider::Register(TypeRegistry& r) {
  RegisterComponent<BoxCollider, Collider>(r, "BoxCollider")
      .Field("size", &BoxCollider::size, Positive<Vector3>());
}

}  // namespace boxer
