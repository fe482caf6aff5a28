#pragma once
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/math/vector3.h"

namespace boxer {

/// The sample scene's one behaviour: spins its object and writes a log line
/// every `interval` seconds of game time, so a headless run shows time passing.
class Heartbeat : public Component {
 public:
  float interval = 1.0f;
  int beats = 3;
  Vector3 spin = {0, 90, 0};  // degrees per second

  void Start() override;
  void Update() override;
  Routine Beat();

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
