#pragma once
/// The physics module: steps every live scene's physics world once per fixed
/// step (after the FixedUpdates) and holds the engine-wide settings: gravity
/// and the layer collision matrix. Made on first use through
/// `Engine::Current().System<PhysicsSystem>()`.
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/math/vector3.h"
#include "platform/physics/world_ref.h"

namespace boxer {

class PhysicsWorld;
class PhysicsSettings;

class PhysicsSystem : public EngineSystem {
 public:
  PhysicsSystem();

  void OnFixedStep(float fixedDeltaTime) override;
  /// The loaded scene's world makes room for play, and Bullet's reserve is topped up.
  void OnSceneLoaded(Scene& scene) override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  /// Whether colliders on layers a and b (0..31) may touch; out-of-range layers are ignored.
  bool LayersCollide(int a, int b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  /// Layers that layer collides with, as a bit mask.
  uint32_t CollisionMask(int layer) const { return masks_[layer & 31]; }
  int solverIterations() const { return solverIterations_; }
  /// Replaces gravity, the matrix and the solver passes.
  void Apply(const PhysicsSettings& settings);
  /// Bumped on every settings change; worlds re-filter their pairs when it moves.
  uint64_t settingsVersion() const { return settingsVersion_; }

  /// World table (used by the worlds themselves and by components' handles).
  WorldRef Register(PhysicsWorld& world);
  void Unregister(WorldRef ref);
  /// The world, or null when its scene is gone.
  PhysicsWorld* Resolve(WorldRef ref) const;
  /// The system of the current engine, or null when none was made.
  static PhysicsSystem* Find();

 private:
  struct Slot {
    PhysicsWorld* world = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> worlds_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t masks_[32];
  int solverIterations_ = 10;
  uint64_t settingsVersion_ = 1;
};

}  // namespace boxer
