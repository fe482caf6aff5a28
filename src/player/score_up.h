#pragma once
/// A label that rises to a local height of 570 over half a second of game
/// time, then destroys its object.
#include "platform/core/component.h"

namespace boxer {

class TypeRegistry;

class ScoreUp : public Component {
 public:
  void Start() override;

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
