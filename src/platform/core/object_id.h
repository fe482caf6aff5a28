#pragma once
#include <cstdint>
#include <functional>

namespace boxer {

/// Identity of an engine object: a slot index plus the slot's generation. Index 0
/// is never used, so a default ObjectId is null. A stale id (its object destroyed,
/// the slot reused) no longer matches the slot's generation and resolves to nothing.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace boxer

template <>
struct std::hash<boxer::ObjectId> {
  size_t operator()(const boxer::ObjectId& id) const noexcept {
    // Both halves in 64 bits first: size_t is 32 bits on some targets.
    return std::hash<uint64_t>{}((static_cast<uint64_t>(id.generation) << 32) ^ id.index);
  }
};
