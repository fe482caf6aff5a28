#pragma once
/// Mixed into a component that places something through the main camera's
/// final pose, such as a screen element riding on a world point. While the
/// component is enabled it registers with the camera module, which calls it
/// right after the cameras settle, so what it places matches the frame drawn.
namespace boxer {

class CameraSettledListener {
 public:
  /// Called once a frame (also at time scale 0), after the main camera took
  /// its pose and before the user interface is laid out.
  virtual void OnCamerasSettled() = 0;

 protected:
  ~CameraSettledListener() = default;
};

}  // namespace boxer
