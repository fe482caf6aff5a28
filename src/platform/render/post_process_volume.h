#pragma once
/// A post-processing volume: how strongly its effects blend into the image.
/// The renderer applies it.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class PostProcessVolume : public Component {
 public:
  /// Blend weight, 0 (no effect) to 1 (full effect).
  float weight = 1;

  /// Registers the component and its fields (safe to call more than once).
  static void Register(TypeRegistry& r);
};

}  // namespace boxer
