#pragma once
/// Value kinds shared by the physics components.
#include <cstdint>

namespace boxer {

/// How AddForce treats its vector. Force and Acceleration act over the next
/// fixed step; Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

/// Discrete tests overlap at the step's poses only; the continuous kinds sweep
/// fast bodies so they cannot tunnel through thin colliders.
enum class CollisionDetectionMode {
  Discrete = 0,
  Continuous = 1,
  ContinuousDynamic = 2,
  ContinuousSpeculative = 3
};

/// Axes a rigid body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// How the friction or bounciness of two touching materials combine; when the
/// two differ, the later kind in this list wins.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

/// A set of layers (bit n = layer n).
using LayerMask = int;
inline constexpr LayerMask kAllLayers = -1;

}  // namespace boxer
