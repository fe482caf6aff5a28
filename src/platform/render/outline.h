#pragma once
/// An outline drawn around the object's meshes: its width, switched on and off
/// through the component's enabled flag. The renderer draws it.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class Outline : public Component {
 public:
  /// Width in screen pixels.
  float width = 2;

  /// Registers the component and its fields (safe to call more than once).
  static void Register(TypeRegistry& r);
};

}  // namespace boxer
