/*
 * Reduces a capsule to a world radius and half the segment between its cap centres, then uses
 * those for both the Bullet shape and the sphere overlap test. Scaled() is the shared step, so the
 * two agree on size, and direction is clamped to 0 to 2 wherever it is read.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/content/reflect.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/shape_math.h"

namespace boxer {

void CapsuleCollider::Scaled(Vector3 scale, float& r, float& halfSegment) const {
  int axis = std::clamp(direction, 0, 2);
  float along = scale[axis];
  // The caps stay round under uneven scale by taking the larger of the two cross axes; for
  // direction 1 those are Z and X.
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  r = std::max(0.001f, std::fabs(radius) * across);
  // A capsule can't be shorter than its two caps. Radius 0.5 and height 2 give a half segment of
  // 0.5; height 0.5 is raised to 1, leaving a sphere.
  float h = std::max(std::fabs(height) * along, 2 * r);
  halfSegment = h * 0.5f - r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
  float r, half;
  Scaled(scale, r, half);
  switch (std::clamp(direction, 0, 2)) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, 2 * half);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, 2 * half);
    default:
      // Bullet's height is the distance between the cap centres, not the whole length, and its
      // plain capsule runs along Y.
      return std::make_unique<btCapsuleShape>(r, 2 * half);
  }
}

bool CapsuleCollider::OverlapsSphere(Vector3 worldCenter, float radiusQuery) const {
  Transform& t = transform();
  float r, half;
  Scaled(shape_math::Abs(t.lossyScale()), r, half);
  Vector3 axis;
  axis[std::clamp(direction, 0, 2)] = 1;
  Vector3 dir = t.rotation() * axis;
  Vector3 c = WorldCenter();
  float sum = r + radiusQuery;
  return shape_math::SqrDistanceToSegment(worldCenter, c - dir * half, c + dir * half) <= sum * sum;
}

void CapsuleCollider::Register(TypeRegistry& r) {
  RegisterComponent<CapsuleCollider, Collider>(r, "CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius, Positive<float>())
      .Field("height", &CapsuleCollider::height, Positive<float>())
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace boxer
