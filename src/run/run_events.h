#pragma once
/// The run's event dispatch: components raise RunEvents at the steps that make
/// them happen; listeners (the timeline, sounds, haptics, HUD effects) hear them
/// at once, in the order raised, in the order they subscribed. One per engine.
///
/// Subscribing from a component:
///   void Awake() override { RunEvents::Current().Subscribe<MyComp, &MyComp::OnRunEvent>(*this); }
///   void OnRunEvent(const RunEvent& e) { if (e.kind == RunEventKind::Pickup) ... }
/// The subscription ends by itself when the component is destroyed (or call
/// Unsubscribe); a disabled or inactive component still hears, so a listener
/// that should be quiet then checks isActiveAndEnabled(). Non-components (engine systems) pass a context pointer and
/// must Unsubscribe before it dies.
///
/// Raising and dispatching never allocate: listeners sit in a fixed table and
/// events are copied by value.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "run/run_event.h"

namespace boxer {

/// Names one subscription; a default one names none.
struct RunListenerId {
  uint16_t slot = 0;
  uint16_t generation = 0;
  bool IsSet() const { return generation != 0; }
};

class RunEvents : public EngineSystem {
 public:
  /// Most listeners alive at once; one more is refused with an error logged.
  static constexpr int kCapacity = 32;
  using Call = void (*)(void* target, const RunEvent& event);

  /// The current engine's dispatcher, made on first use.
  static RunEvents& Current();
  /// Raises event on the current engine's dispatcher.
  static void Raise(const RunEvent& event) { Current().Dispatch(event); }

  /// Calls every live listener with event, synchronously. A listener may raise
  /// further events (heard at once) and may subscribe or unsubscribe.
  void Dispatch(const RunEvent& event);

  /// Listens with a member function of a component, for the component's life.
  template <class C, void (C::*Method)(const RunEvent&)>
  RunListenerId Subscribe(C& component) {
    return Add(&CallMember<C, Method>, nullptr, Ref<Component>(static_cast<Component&>(component)));
  }
  /// Listens with call(context, event) until Unsubscribe; context must outlive that.
  RunListenerId Subscribe(Call call, void* context) { return Add(call, context, {}); }
  /// Ends a subscription; an ended or empty id does nothing.
  void Unsubscribe(RunListenerId id);

  /// Listeners alive (component listeners whose component is gone are not counted).
  int listenerCount() const;

 private:
  struct Listener {
    Call call = nullptr;
    void* context = nullptr;
    Ref<Component> owner;
    bool owned = false;
    uint16_t generation = 1;
  };
  template <class C, void (C::*Method)(const RunEvent&)>
  static void CallMember(void* target, const RunEvent& event) {
    (static_cast<C*>(static_cast<Component*>(target))->*Method)(event);
  }
  RunListenerId Add(Call call, void* context, Ref<Component> owner);
  bool Live(const Listener& l) const;
  void Free(Listener& l);

  std::array<Listener, kCapacity> listeners_{};
  int used_ = 0;  // slots below this may be live
};

}  // namespace boxer
