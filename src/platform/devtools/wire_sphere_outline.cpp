/*
 * Each circle is sampled as points, projected into the viewport one by one, and neighbouring
 * points become a line.
 */
#include "platform/devtools/wire_sphere_outline.h"

#include <cmath>

#include "platform/camera/camera.h"

namespace boxer {

void WireSphereOutline(const WireSphere& sphere, const Camera& camera, int segments,
                       std::vector<ViewportLine>& out) {
  const Vector3 c{sphere.center[0], sphere.center[1], sphere.center[2]};
  const float r = sphere.radius;
  // Each circle spans two world axes: XY, YZ, ZX.
  const Vector3 axes[3][2] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}}};
  for (const auto& plane : axes) {
    // Starts at angle 0; the last step, i == segments, comes back there and closes the circle.
    // With 4 segments the ends lie at 90, 180, 270 and 360 degrees.
    Vector3 prev = camera.WorldToViewportPoint(c + plane[0] * r);
    for (int i = 1; i <= segments; ++i) {
      const float a = 2 * 3.14159265f * float(i) / float(segments);
      Vector3 p = camera.WorldToViewportPoint(c + plane[0] * (r * std::cos(a)) +
                                              plane[1] * (r * std::sin(a)));
      if (prev.z > 0 && p.z > 0) out.push_back({{prev.x, prev.y}, {p.x, p.y}});
      prev = p;
    }
  }
}

}  // namespace boxer
