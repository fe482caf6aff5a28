#pragma once
/// The player's steering switch: the level enables it when the run starts and
/// disables it at death and at the boss. It has no behaviour of its own.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class PlayerController : public Component {
 public:
  static void Register(TypeRegistry& r);
};

}  // namespace boxer
