/*
 * Holds the engine-wide physics settings and a table of worlds reached through generation-checked
 * handles. The constructor sets defaults and then applies the optional settings file; each fixed
 * step advances the active and persistent scenes' worlds. Changes to settings raise a version
 * number that worlds can compare.
 */
#include "platform/physics/physics_system.h"

#include <filesystem>

#include "platform/content/asset_cache.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"

namespace boxer {

namespace {
constexpr const char* kSettingsPath = "resources/PhysicsSettings.json";
}

PhysicsSystem::PhysicsSystem() {
  // Every bit set means each layer starts out colliding with all 32, itself included.
  for (uint32_t& m : masks_) m = 0xffffffffu;
  worlds_.reserve(8);
  Engine& e = Engine::Current();
  // Settings are optional content; a faulty file is reported and the defaults stay.
  std::error_code ec;
  // The file is tried only if its type is registered. With ec, a filesystem error counts as a
  // missing file instead of throwing.
  if (e.types().Find("PhysicsSettings") &&
      std::filesystem::exists(std::filesystem::path(e.config().contentDir) / kSettingsPath, ec)) {
    std::vector<ContentError> errors;
    auto asset = e.System<AssetCache>().Load(kSettingsPath, errors);
    // The cast gives null for a failed load or another asset type, which leaves the defaults in
    // place.
    if (auto* s = dynamic_cast<PhysicsSettings*>(asset.get())) Apply(*s);
    for (const ContentError& err : errors) Debug::LogError(err.ToString());
  }
}

void PhysicsSystem::OnFixedStep(float dt) {
  Engine& engine = Engine::Current();
  SceneManager& scenes = engine.scenes();
  for (Scene* s : {&scenes.activeScene(), &scenes.persistentScene()})
    if (PhysicsWorld* w = s->FindExtension<PhysicsWorld>()) w->Step(dt);
  engine.ClearMoves();  // every world has woken what moved
}

void PhysicsSystem::OnSceneLoaded(Scene& scene) {
  if (PhysicsWorld* w = scene.FindExtension<PhysicsWorld>()) w->PrepareForPlay();
  BulletMemory::Reserve();
}

void PhysicsSystem::SetGravity(Vector3 g) {
  gravity_ = g;
  ++settingsVersion_;
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
  // Returning early also keeps the array index and the shift below in range.
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (masks_[a] >> b) & 1u;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("IgnoreLayerCollision: layers are 0..31");
    return;
  }
  // Both rows change together to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 of
  // masks_[8] and bit 8 of masks_[9].
  if (ignore) {
    masks_[a] &= ~(1u << b);
    masks_[b] &= ~(1u << a);
  } else {
    masks_[a] |= 1u << b;
    masks_[b] |= 1u << a;
  }
  ++settingsVersion_;
}

void PhysicsSystem::Apply(const PhysicsSettings& settings) {
  for (uint32_t& m : masks_) m = 0xffffffffu;
  gravity_ = settings.gravity;
  solverIterations_ = settings.solverIterations;
  // Each valid pair bumps the version as well, so only a difference in version has meaning, not
  // its size.
  for (const LayerPair& p : settings.ignoreCollisions) IgnoreLayerCollision(p.a, p.b, true);
  ++settingsVersion_;
}

WorldRef PhysicsSystem::Register(PhysicsWorld& world) {
  // A freed entry is reused under a higher generation: once entry 2 passes from generation 1 to 2,
  // the old handle {2, 1} no longer resolves.
  for (uint32_t i = 0; i < worlds_.size(); ++i)
    if (!worlds_[i].world) {
      worlds_[i].world = &world;
      return {i, ++worlds_[i].generation};
    }
  worlds_.push_back({&world, 1});
  return {uint32_t(worlds_.size() - 1), 1};
}

void PhysicsSystem::Unregister(WorldRef ref) {
  // The generation check keeps an outdated handle from clearing the entry's later owner.
  if (ref.index < worlds_.size() && worlds_[ref.index].generation == ref.generation)
    worlds_[ref.index].world = nullptr;
}

PhysicsWorld* PhysicsSystem::Resolve(WorldRef ref) const {
  if (ref.IsNull() || ref.index >= worlds_.size()) return nullptr;
  const Slot& s = worlds_[ref.index];
  // Unregister leaves the generation alone, so a handle to a removed world still matches here but
  // yields the null pointer.
  return s.generation == ref.generation ? s.world : nullptr;
}

PhysicsSystem* PhysicsSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsSystem>() : nullptr;
}

}  // namespace boxer
