/*
 * Decides for Bullet's broadphase whether two proxies may pair at all. InfoOf() decodes each
 * proxy's user index into a body or collider slot of the world, and the rules then run on those
 * two summaries, where the first that fails rejects the pair.
 */
#include "platform/physics/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace boxer {

CollisionFilter::Info CollisionFilter::InfoOf(const btBroadphaseProxy* p) const {
  Info info;
  auto* object = static_cast<const btCollisionObject*>(p->m_clientObject);
  int index = object->getUserIndex();
  uint32_t slot = ProxySlot(index);
  if (ProxyIsBody(index)) {
    const BodySlot& b = world_.bodies_[slot];
    info.body = int(slot);
    info.layer = b.layer;
    info.dynamic = !b.kinematic;
  } else {
    const ColliderSlot& c = world_.colliders_[slot];
    info.body = c.body;
    info.layer = c.layer;
    info.trigger = c.trigger;
  }
  return info;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  Info ia = InfoOf(a), ib = InfoOf(b);
  // A trigger carries its body's index, so it never pairs with the body it belongs to.
  if (ia.body >= 0 && ia.body == ib.body) return false;
  if (!world_.system_.LayersCollide(ia.layer, ib.layer)) return false;
  if (ia.trigger || ib.trigger) {
    // A trigger pair needs a body, dynamic or kinematic, on at least one side.
    if (ia.body < 0 && ib.body < 0) return false;
  } else if (!ia.dynamic && !ib.dynamic) {
    return false;
  }
  if (ia.body >= 0 && ib.body >= 0 && world_.JointLinked(ia.body, ib.body)) return false;
  return true;
}

}  // namespace boxer
