#pragma once
#include <cstdint>

namespace boxer {

/// Weak identity of a running tween: a slot of the runner plus that slot's
/// generation. A finished or killed tween's handle reads as inactive for ever,
/// even after the slot is reused. A default handle is null.
struct TweenHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const TweenHandle&) const = default;
};

}  // namespace boxer
