/*
 * Explode gathers the colliders around a world-space centre into hits_, pushes the body attached
 * to each, then fires the impulse source. It runs from Start when explodeOnStart is set, or by
 * name through the registered method and button.
 */
#include "fx/fx_explosion.h"

#include "platform/camera/impulse_source.h"
#include "platform/content/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "util/vector_utils.h"

namespace boxer {

void FXExplosion::Explode() {
  const Vector3 center = transform().TransformPoint(offset);
  Physics::OverlapSphereNonAlloc(center, radius, hits_, layerMask);
  for (Collider* c : hits_) {
    Rigidbody* body = c->attachedRigidbody();
    if (!body) continue;
    // Drawn inside the loop, so two colliders of one body can push it with, say, 600 and then 900.
    float force = VectorUtils::Random(forceRange);
    body->AddExplosionForce(force, center, radius, upward, ForceMode::Force);
  }
  hits_.clear();  // the pointers are only good for this frame
  // Outside the loop: one impulse per explosion, even when no body was found.
  if (auto* impulse = GetComponent<ImpulseSource>()) impulse->GenerateImpulse();
}

void FXExplosion::Start() {
  if (explodeOnStart) Explode();
}

void FXExplosion::Register(TypeRegistry& r) {
  RegisterComponent<FXExplosion>(r, "FXExplosion")
      .Field("layerMask", &FXExplosion::layerMask)
      .Field("explodeOnStart", &FXExplosion::explodeOnStart)
      .Field("offset", &FXExplosion::offset)
      .Field("radius", &FXExplosion::radius)
      .Field("forceRange", &FXExplosion::forceRange)
      .Field("upward", &FXExplosion::upward)
      .Method("Explode", &FXExplosion::Explode)
      .Button("Explode", "Explode")
      // The affected sphere in red, and a dot at its centre.
      .WireSpheres([](const FXExplosion& e, std::vector<WireSphere>& out) {
        // Same centre and unscaled radius as the query in Explode, so the drawing shows the volume
        // really searched.
        const Vector3 c = e.transform().TransformPoint(e.offset);
        out.push_back({{c.x, c.y, c.z}, e.radius, {1, 0, 0, 1}});
        out.push_back({{c.x, c.y, c.z}, 0.02f, {1, 0, 0, 1}});
      });
}

}  // namespace boxer
