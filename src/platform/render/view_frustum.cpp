/*
 * Derives six inward-facing planes from a view-projection matrix and tests boxes against them.
 * IntersectsBox first turns a local box into a world-axis box through WorldBox; callers that
 * already hold one can go straight to IntersectsWorldBox.
 */
#include "platform/render/view_frustum.h"

#include <cmath>

namespace boxer {

ViewFrustum ViewFrustum::FromViewProjection(const Matrix4x4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  ViewFrustum f;
  const float sign[2] = {1, -1};
  for (int axis = 0; axis < 3; ++axis)
    for (int s = 0; s < 2; ++s) {
      // A visible point has -w <= x <= w in clip space, and likewise y and z; the plus sign gives
      // the lower bound, the minus the upper.
      Plane& p = f.planes[axis * 2 + s];
      float x = m.at(3, 0) + sign[s] * m.at(axis, 0);
      float y = m.at(3, 1) + sign[s] * m.at(axis, 1);
      float z = m.at(3, 2) + sign[s] * m.at(axis, 2);
      float w = m.at(3, 3) + sign[s] * m.at(axis, 3);
      // Unit normals make plane distances true world lengths, which margin relies on.
      float length = std::sqrt(x * x + y * y + z * z);
      if (length <= 0) length = 1;
      p.normal = {x / length, y / length, z / length};
      p.offset = w / length;
    }
  return f;
}

void ViewFrustum::WorldBox(const Matrix4x4& model, Vector3 min, Vector3 max, Vector3& centre,
                           Vector3& half) {
  Vector3 localCentre = (min + max) * 0.5f, localHalf = (max - min) * 0.5f;
  centre = model.MultiplyPoint(localCentre);
  // The world box around the placed one: each axis's reach is the absolute
  // matrix applied to the half extents.
  for (int row = 0; row < 3; ++row) {
    float r = std::fabs(model.at(row, 0)) * localHalf.x +
              std::fabs(model.at(row, 1)) * localHalf.y + std::fabs(model.at(row, 2)) * localHalf.z;
    (row == 0 ? half.x : row == 1 ? half.y : half.z) = r;
  }
}

bool ViewFrustum::IntersectsBox(const Matrix4x4& model, Vector3 min, Vector3 max,
                                float margin) const {
  Vector3 centre, half;
  WorldBox(model, min, max, centre, half);
  return IntersectsWorldBox(centre, half, margin);
}

bool ViewFrustum::IntersectsWorldBox(Vector3 centre, Vector3 half, float margin) const {
  for (const Plane& p : planes) {
    float distance = Vector3::Dot(p.normal, centre) + p.offset;
    float reach = std::fabs(p.normal.x) * half.x + std::fabs(p.normal.y) * half.y +
                  std::fabs(p.normal.z) * half.z;
    // Reach is the box's extent along the normal. Distance -3 with reach 2 is outside at margin 0
    // but kept at 1.5. A box near a frustum corner can pass every plane without being visible.
    if (distance + reach < -margin) return false;
  }
  return true;
}

}  // namespace boxer
