/*
 * Passes one registry to each obstacle component's own Register, which adds that type under its
 * content name.
 */
#include "obstacles/obstacle_types.h"

#include "obstacles/boss.h"
#include "obstacles/boss_collider.h"
#include "obstacles/wall.h"
#include "obstacles/wall_collider.h"

namespace boxer {

void RegisterObstacleTypes(TypeRegistry& r) {
  Wall::Register(r);
  WallCollider::Register(r);
  BossCollider::Register(r);
  Boss::Register(r);
}

}  // namespace boxer
