#pragma once
/// Turns the touching pairs of consecutive steps into enter and exit callbacks.
/// After each step the pairs are read from Bullet's contact manifolds (a pair
/// that touched during the step's collision pass counts, even if the solver
/// has pushed it apart by the end of the step), sorted by the members' serials
/// and compared with the last step's list. Exits are dispatched first, then
/// enters, each in pair order; within a pair the earlier member hears first.
///
/// A member that left the world (disabled or destroyed) drops its pairs without
/// an exit. Every callback target is re-checked just before its call, so a
/// callback may destroy or disable anything.
#include <cstdint>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/math/vector3.h"

namespace boxer {

class PhysicsWorld;

class ContactTracker {
 public:
  ContactTracker();
  /// Reads this step's touching pairs, then calls the callbacks.
  void Update(PhysicsWorld& world);
  /// Pairs touching after the last step.
  size_t touchingCount() const { return previous_.size(); }
  /// Room for pairs touching pairs at once, so play adds none.
  void Reserve(size_t pairs) {
    current_.reserve(pairs), previous_.reserve(pairs);
    events_.reserve(pairs), targets_.reserve(pairs);
  }

 private:
  struct Pair {
    uint64_t serialA = 0, serialB = 0;  // serialA < serialB
    uint32_t slotA = 0, slotB = 0;      // collider slots
    bool trigger = false;
    Vector3 point, normal;  // normal points from B towards A
    Vector3 velocityA, velocityB;
    bool operator<(const Pair& o) const;
    bool SameKey(const Pair& o) const {
      return serialA == o.serialA && serialB == o.serialB && trigger == o.trigger;
    }
  };
  struct Event {
    Pair pair;
    bool enter;
  };

  void Collect(PhysicsWorld& world);
  void Diff(PhysicsWorld& world);
  void Dispatch(PhysicsWorld& world, const Event& e);
  /// Calls the callbacks of one side (self) about the other; false once either is gone.
  bool Deliver(PhysicsWorld& world, const Event& e, bool sideA);
  static bool Alive(const PhysicsWorld& world, uint32_t slot, uint64_t serial);

  std::vector<Pair> current_, previous_;
  std::vector<Event> events_;
  std::vector<ObjectId> targets_;
};

}  // namespace boxer
