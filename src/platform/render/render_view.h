#pragma once
/// Where the frame is seen from and how it is lit: the camera's matrices and
/// the sun, point lights and look of the scene, gathered once per frame.
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/render/render_settings.h"

namespace boxer {

struct RenderView {
  bool hasCamera = false;
  Matrix4x4 view;
  Matrix4x4 projection;
  Vector3 position;
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  /// The frame's height in pixels: how finely curves need drawing (0: finest).
  int pixelHeight = 0;
  /// The shadow map's edge in texels: how finely shadows need drawing (0: finest).
  int shadowTexels = 0;
};

struct SceneLights {
  static constexpr int kMaxPoints = 4;
  /// Unit direction the sunlight travels in.
  Vector3 sunDirection = Vector3{0.35f, -0.8f, 0.5f}.Normalized();
  Color sunColor{1, 0.96f, 0.9f, 1};  // colour times intensity
  bool sunShadows = true;
  Vector3 pointPosition[kMaxPoints];
  float pointRange[kMaxPoints] = {};
  Color pointColor[kMaxPoints];
  int pointCount = 0;
  SceneLook look;
};

/// An orthographic projection for the left-handed view space (+Z forward).
Matrix4x4 OrthographicMatrix(float left, float right, float bottom, float top, float zNear,
                             float zFar);

}  // namespace boxer
