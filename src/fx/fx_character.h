#pragma once
/// Marks an object as a character and names its animator; no behaviour.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Animator;
class TypeRegistry;

class FXCharacter : public Component {
 public:
  Ref<Animator> animator;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
