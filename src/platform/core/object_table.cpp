#include "platform/core/object_table.h"

#include <atomic>
#include <cassert>

#include "platform/core/object.h"

namespace boxer {

ObjectTable* ObjectTable::current_ = nullptr;

namespace {

// Generations come from one count shared by every table of the process, so no
// two slots of any two engines ever carry the same generation: a handle kept
// past its engine (a static singleton reference) reads empty in the next one
// rather than reaching whatever that engine put in the same slot.
std::atomic<uint32_t> nextGeneration{1};

uint32_t NewGeneration() {
  uint32_t g = nextGeneration.fetch_add(1, std::memory_order_relaxed);
  return g != 0 ? g : nextGeneration.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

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
    slots_.back().generation = NewGeneration();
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
  s.generation = NewGeneration();
  s.nextFree = freeHead_;
  freeHead_ = id.index;
  --live_;
  ++removals_;
}

ObjectId ObjectTable::Renew(ObjectId id) {
  if (Get(id) == nullptr) return id;
  Slot& s = slots_[id.index];
  s.generation = NewGeneration();
  return {id.index, s.generation};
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
