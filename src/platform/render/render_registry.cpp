/*
 * Keeps three parallel arrays where one index means the same component in each. Add appends,
 * Remove only marks a hole so other indices stay valid, and Compact later closes the holes and
 * writes the moved indices back.
 */
#include "platform/render/render_registry.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace boxer {

RenderRegistry::RenderRegistry() {
  entries_.reserve(4096);
  bounds_.reserve(4096);
  places_.reserve(4096);
}

RenderRegistry& RenderRegistry::Current() {
  return Engine::Current().System<RenderRegistry>();
}

void RenderRegistry::Add(Component& c, Kind kind, int& index) {
  if (index >= 0) return;
  index = static_cast<int>(entries_.size());
  // The address of index is kept, so it must not move while the component is listed.
  entries_.push_back({&c, &c.transform(), kind});
  bounds_.emplace_back();
  places_.push_back(&index);
}

void RenderRegistry::Remove(int& index) {
  if (index < 0) return;
  entries_[index].component = nullptr;
  places_[index] = nullptr;
  ++holes_;
  index = -1;
}

void RenderRegistry::Compact() {
  // Needs over 64 holes making up more than a quarter: 65 of 260 stay, 65 of 259 go.
  if (holes_ <= 64 || holes_ * 4 <= entries_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < entries_.size(); ++r) {
    if (!entries_[r].component) continue;
    entries_[w] = entries_[r];
    bounds_[w] = bounds_[r];
    places_[w] = places_[r];
    *places_[w] = static_cast<int>(w);
    ++w;
  }
  entries_.resize(w);
  bounds_.resize(w);
  places_.resize(w);
  holes_ = 0;
}

void RenderRegistry::ForgetBounds() {
  for (MeshBounds& b : bounds_) b = MeshBounds{};
}

}  // namespace boxer
