#pragma once
/// How the inspector draws a wire sphere: its three great circles about the
/// world axes, as line segments in a camera's viewport (0..1 across the view,
/// origin bottom left).
#include <vector>

#include "platform/core/type_info.h"
#include "platform/math/vector2.h"

namespace boxer {

class Camera;

struct ViewportLine {
  Vector2 from, to;
};

/// Appends segments lines per circle to out; a segment with an end behind the
/// camera is left out, so a circle round the camera shows only its front.
void WireSphereOutline(const WireSphere& sphere, const Camera& camera, int segments,
                       std::vector<ViewportLine>& out);

}  // namespace boxer
