/*
 * Free functions that forward scene queries to the physics worlds and settings to the engine's
 * PhysicsSystem.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace boxer::Physics {

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask);
  return out;
}

int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                          LayerMask layerMask) {
  results.clear();
  SceneManager& scenes = Engine::Current().scenes();
  // The results are cleared once above, and both worlds then fill the same vector, the active
  // scene before the persistent one. A scene without a physics world contributes nothing.
  for (Scene* s : {&scenes.activeScene(), &scenes.persistentScene()})
    if (PhysicsWorld* w = s->FindExtension<PhysicsWorld>())
      w->OverlapSphere(center, radius, layerMask, results);
  return int(results.size());
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Current().System<PhysicsSystem>().IgnoreLayerCollision(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
  // LayersCollide answers true for layers outside 0..31, so such layers read here as not ignored.
  return !Engine::Current().System<PhysicsSystem>().LayersCollide(a, b);
}

Vector3 gravity() {
  return Engine::Current().System<PhysicsSystem>().gravity();
}

void SetGravity(Vector3 g) {
  Engine::Current().System<PhysicsSystem>().SetGravity(g);
}

}  // namespace boxer::Physics
