#pragma once
/// Scene queries and engine-wide physics settings for game code.
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/physics_enums.h"

namespace boxer {

class Collider;

namespace Physics {
/// Enabled colliders (triggers included) of the live scenes whose shapes touch
/// the sphere, on the layers in layerMask, in the order they were enabled.
/// Pointers are valid this frame.
std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                     LayerMask layerMask = kAllLayers);
/// As OverlapSphere, into results (cleared first) without allocating once it has room;
/// returns the count.
int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                          LayerMask layerMask = kAllLayers);
/// Makes colliders on layers a and b (0..31) pass through each other, or touch again.
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
/// World gravity in m/s² (default (0, -9.81, 0)).
Vector3 gravity();
void SetGravity(Vector3 g);
}  // namespace Physics

}  // namespace boxer
