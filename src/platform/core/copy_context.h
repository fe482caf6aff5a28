#pragma once
#include <unordered_map>

#include "platform/core/object_id.h"

namespace boxer {

/// Maps the objects and components of a copied tree to their copies, so that
/// references inside the tree point at the copies and references outside it
/// stay as they were.
class CopyContext {
 public:
  void Map(ObjectId from, ObjectId to) { map_[from] = to; }
  ObjectId Remap(ObjectId id) const {
    auto it = map_.find(id);
    return it == map_.end() ? id : it->second;
  }

 private:
  std::unordered_map<ObjectId, ObjectId> map_;
};

}  // namespace boxer
