#pragma once
#include <cstdint>

namespace boxer {

/// Handle of a physics world in the physics system's table: slot plus
/// generation, so a handle to a world whose scene is gone resolves to nothing.
struct WorldRef {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const WorldRef&) const = default;
};

}  // namespace boxer
