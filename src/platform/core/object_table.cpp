#include "platform/core/object_table.h"

#include <cassert>

#include "platform/core/object.h"

namespace boxer {

ObjectTable* ObjectTable::current_ = nullptr;

ObjectTable::ObjectTable() {
  slots_.reserve(4096);
  slots_.emplace_back();  // index 0 is the null handle
}

ObjectId ObjectTable::Add(Object* object) {
  uint32_t index;
  if (freeHead_ != 0) {
    index = freeHead_;
    freeHead_ = slots_[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.object = object;
  s.nextFree = 0;
  ++live_;
  return {index, s.generation};
}

void ObjectTable::Remove(ObjectId id) {
  if (Get(id) == nullptr) return;
  Slot& s = slots_[id.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  s.nextFree = freeHead_;
  freeHead_ = id.index;
  --live_;
}

ObjectTable& ObjectTable::Current() {
  assert(current_ && "no engine is current");
  return *current_;
}

Object::Object() : id_(ObjectTable::Current().Add(this)) {}

Object::~Object() {
  if (ObjectTable::current_) ObjectTable::current_->Remove(id_);
}

}  // namespace boxer
