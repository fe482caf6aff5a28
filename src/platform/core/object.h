#pragma once
#include "platform/core/object_id.h"

namespace boxer {

/// Base of everything a weak handle can reach (game objects and components).
/// Constructing one registers it with the current engine's object table; the
/// destructor unregisters it, so every Ref to it reads empty from then on.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// This object's handle identity; stable for its whole life.
  ObjectId id() const { return id_; }

 private:
  friend class ObjectPool;  // a parked copy takes a new identity
  ObjectId id_;
};

}  // namespace boxer
