#pragma once
/// A two-state button: every press toggles it, firing On or Off. A StartValue
/// callback, when set, supplies the position whenever the switch is enabled
/// and again on its first frame.
#include <functional>

#include "ui/ui_button.h"

namespace boxer {

class TypeRegistry;

class UIButtonSwitch : public UIButton {
 public:
  static void Register(TypeRegistry& r);

  using StartValueDelegate = std::function<bool()>;

  StartValueDelegate StartValue;
  ContentEvent On;
  ContentEvent Off;

  bool State() const { return state_; }
  /// Stores v; fires On when the state is then true, and Off when it is false
  /// after that (an On listener may have turned it back).
  void SetState(bool v);

  /// Everything a button does on press, then the toggle.
  void OnPointerDown(const PointerEvent& e) override;
  void OnEnable() override;
  void Start() override;

 private:
  bool state_ = false;
};

}  // namespace boxer
