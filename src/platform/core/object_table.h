#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/object_id.h"

namespace boxer {

class Object;

/// Slot table behind every weak handle. Freed slots take a new generation, so a
/// handle to a destroyed object can never reach whatever reuses the slot; the
/// generations are unique across every table of the process, so neither can a
/// handle from another engine.
class ObjectTable {
 public:
  ObjectTable();

  /// Registers an object; returns its new id. Never fails (the table grows).
  ObjectId Add(Object* object);
  /// Unregisters; the id and every copy of it read empty afterwards.
  void Remove(ObjectId id);
  /// The same object under a new id: every copy of the old one reads empty.
  ObjectId Renew(ObjectId id);
  /// The live object for id, or null when the id is null or stale.
  Object* Get(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  /// Number of live objects.
  size_t size() const { return live_; }
  /// How many objects were removed so far: while it stays the same, every id
  /// that resolved still does.
  const uint64_t& removals() const { return removals_; }

  /// The table of the engine that is current on this thread; asserts one exists.
  static ObjectTable& Current();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;  // set when the slot is first used
    uint32_t nextFree = 0;
  };
  std::vector<Slot> slots_;
  uint32_t freeHead_ = 0;
  size_t live_ = 0;
  uint64_t removals_ = 0;

  friend class Engine;
  friend class Object;
  static ObjectTable* current_;
};

}  // namespace boxer
