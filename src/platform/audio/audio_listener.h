#pragma once
/// The ears of the scene, usually on the main camera: positional sources are
/// panned and attenuated relative to the most recently enabled listener.
#include "platform/core/component.h"

namespace boxer {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Register(class TypeRegistry& r);
};

}  // namespace boxer
