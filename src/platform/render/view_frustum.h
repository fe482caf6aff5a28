#pragma once
/// The six planes of a camera's view volume, from its view-projection matrix,
/// for culling: what lies wholly outside is not gathered.
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

namespace boxer {

struct ViewFrustum {
  struct Plane {
    Vector3 normal;  // unit, pointing into the volume
    float offset = 0;
  };
  Plane planes[6];

  /// The planes of viewProj (clip space -w <= x, y, z <= w), normalised so
  /// distances are in world units.
  static ViewFrustum FromViewProjection(const Matrix4x4& viewProj);

  /// True unless the box min..max of object space, placed by model, lies wholly
  /// more than margin outside one plane (a conservative test: the box's world
  /// bounds are tested, which may keep a box just outside a corner).
  bool IntersectsBox(const Matrix4x4& model, Vector3 min, Vector3 max, float margin = 0) const;
  /// The same test for a world box given by its centre and half extents.
  bool IntersectsWorldBox(Vector3 centre, Vector3 half, float margin = 0) const;
  /// The world box (centre, half extents) around the box min..max placed by model.
  static void WorldBox(const Matrix4x4& model, Vector3 min, Vector3 max, Vector3& centre,
                       Vector3& half);
};

}  // namespace boxer
