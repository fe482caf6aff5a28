#pragma once
/// Swaps the mesh renderer's material between an in and an out material, at
/// once: no transition, no delay, no events.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class Material;
class MeshRenderer;

class TweenMaterial : public Component {
 public:
  std::shared_ptr<Material> valueIn;
  std::shared_ptr<Material> valueOut;
  bool startState = true;
  bool state = false;

  bool State() const { return state; }
  /// When it differs: stores it and assigns the matching material.
  void SetState(bool value);
  void In();
  void Out();
  void ForceSetState(bool s);
  void ForceIn();
  void ForceOut();
  /// Out when in, else In.
  void Switch();
  /// The mesh renderer on the object, looked up while none is cached; or null.
  MeshRenderer* GetRenderer();

  void Start() override;

 private:
  void Apply();
  Ref<MeshRenderer> renderer;
};

}  // namespace boxer
