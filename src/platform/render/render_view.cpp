/*
 * Builds the orthographic projection that SceneRenderer uses for its shadow map.
 */
#include "platform/render/render_view.h"

namespace boxer {

Matrix4x4 OrthographicMatrix(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
  Matrix4x4 o;
  o.at(0, 0) = 2 / (right - left);
  o.at(1, 1) = 2 / (top - bottom);
  // Depth runs from -1 at zNear to 1 at zFar: with -10 and 30, z = 30 gives 0.05 * 30 - 0.5 = 1.
  o.at(2, 2) = 2 / (zFar - zNear);
  o.at(0, 3) = -(right + left) / (right - left);
  o.at(1, 3) = -(top + bottom) / (top - bottom);
  o.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return o;
}

}  // namespace boxer
