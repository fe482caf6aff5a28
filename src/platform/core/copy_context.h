#pragma once
#include <algorithm>
#include <vector>

#include "platform/core/object_id.h"

namespace boxer {

/// Maps the objects and components of a copied tree to their copies, so that
/// references inside the tree point at the copies and references outside it
/// stay as they were. A flat sorted table: cleared and filled again, it reuses
/// its memory, so copying onto a pooled copy allocates nothing.
class CopyContext {
 public:
  /// Room for count objects and components, so filling it allocates nothing.
  void Reserve(size_t count) { map_.reserve(count); }
  void Clear() {
    map_.clear();
    sorted_ = true;
  }
  void Map(ObjectId from, ObjectId to) {
    map_.push_back({from, to});
    sorted_ = false;
  }
  ObjectId Remap(ObjectId id) const {
    if (!sorted_) {
      std::sort(map_.begin(), map_.end(), Less);
      sorted_ = true;
    }
    auto it = std::lower_bound(map_.begin(), map_.end(), Pair{id, {}}, Less);
    return it != map_.end() && it->from == id ? it->to : id;
  }

 private:
  struct Pair {
    ObjectId from, to;
  };
  static bool Less(const Pair& a, const Pair& b) {
    return a.from.index != b.from.index ? a.from.index < b.from.index
                                        : a.from.generation < b.from.generation;
  }
  mutable std::vector<Pair> map_;
  mutable bool sorted_ = true;
};

}  // namespace boxer
