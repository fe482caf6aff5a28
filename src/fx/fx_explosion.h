#pragma once
/// Pushes every rigid body within a sphere away from a point with a strength
/// drawn from a range, and shakes the camera when the object carries an
/// impulse source.
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/physics/physics_enums.h"

namespace boxer {

class Collider;
class TypeRegistry;

class FXExplosion : public Component {
 public:
  /// Layers whose colliders are affected.
  LayerMask layerMask = kAllLayers;
  /// Explode on the component's first frame.
  bool explodeOnStart = false;
  /// Explosion centre in the object's local space.
  Vector3 offset;
  /// Radius of the affected sphere and of the force fall-off, world units.
  float radius = 5;
  /// (min, max) newtons; each collider found draws its own strength.
  Vector2 forceRange{500, 1000};
  /// Upward modifier of the explosion force (lowers the apparent centre).
  float upward = 1;

  /// Applies the explosion force once to the rigid body of every collider in
  /// the sphere, in the order found (a body with several colliders there is
  /// pushed once per collider), then fires the object's camera impulse source.
  void Explode();

  void Start() override;
  /// The query buffer, sized ahead for a pooled copy.
  void Preallocate() override { hits_.reserve(64); }

  static void Register(TypeRegistry& r);

 private:
  std::vector<Collider*> hits_;  // reused query buffer; cleared after every use
};

}  // namespace boxer
