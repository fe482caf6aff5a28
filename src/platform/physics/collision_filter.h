#pragma once
/// Decides which Bullet objects may form a pair: the layer matrix, no pair
/// within one body or between joined bodies (unless the joint allows it), and
/// only pairs that can produce an event or a response: a trigger needs a rigid
/// body on either side, two solids need a dynamic body on either side.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace boxer {

class PhysicsWorld;

class CollisionFilter : public btOverlapFilterCallback {
 public:
  explicit CollisionFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  struct Info {
    int body = -1;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
  };
  Info InfoOf(const btBroadphaseProxy* p) const;
  const PhysicsWorld& world_;
};

}  // namespace boxer
