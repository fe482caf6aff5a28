/*
 * Forwards the object, transform, name and tag queries of a contact to its other collider, which
 * must be non-null because each accessor dereferences it unchecked.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace boxer {

GameObject& Collision::gameObject() const {
  return collider->gameObject();
}
Transform& Collision::transform() const {
  return collider->transform();
}
const std::string& Collision::name() const {
  return collider->gameObject().name();
}
const std::string& Collision::tag() const {
  return collider->gameObject().tag();
}

}  // namespace boxer
