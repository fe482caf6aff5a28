#include "run/run_events.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"

namespace boxer {

RunEvents& RunEvents::Current() {
  return Engine::Current().System<RunEvents>();
}

bool RunEvents::Live(const Listener& l) const {
  if (!l.call) return false;
  return !l.owned || l.owner.Get() != nullptr;
}

void RunEvents::Free(Listener& l) {
  l.call = nullptr;
  l.context = nullptr;
  l.owner.Reset();
  l.owned = false;
  // Skips 0 so that a default id never names a slot.
  l.generation = static_cast<uint16_t>(l.generation + 1 == 0 ? 1 : l.generation + 1);
}

RunListenerId RunEvents::Add(Call call, void* context, Ref<Component> owner) {
  bool owned = owner.IsSet();
  for (int i = 0; i < kCapacity; ++i) {
    Listener& l = listeners_[i];
    if (l.call && !Live(l)) Free(l);
    if (l.call) continue;
    l.call = call;
    l.context = context;
    l.owner = owner;
    l.owned = owned;
    if (i >= used_) used_ = i + 1;
    return {static_cast<uint16_t>(i), l.generation};
  }
  Debug::LogError("run events: more than " + std::to_string(kCapacity) +
                  " listeners; this one hears nothing");
  return {};
}

void RunEvents::Unsubscribe(RunListenerId id) {
  if (!id.IsSet() || id.slot >= kCapacity) return;
  Listener& l = listeners_[id.slot];
  if (l.call && l.generation == id.generation) Free(l);
}

void RunEvents::Dispatch(const RunEvent& event) {
  // Index loop over a fixed table: listeners added during the dispatch are
  // heard from the next slot on, removed ones are skipped at once.
  for (int i = 0; i < used_; ++i) {
    Listener& l = listeners_[i];
    if (!l.call) continue;
    if (!l.owned) {
      l.call(l.context, event);
      continue;
    }
    Component* target = l.owner.Get();
    if (!target) {
      Free(l);
      continue;
    }
    l.call(target, event);
  }
}

int RunEvents::listenerCount() const {
  int n = 0;
  for (int i = 0; i < used_; ++i) n += Live(listeners_[i]) ? 1 : 0;
  return n;
}

}  // namespace boxer
