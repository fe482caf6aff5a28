/*
 * Runs component methods at set times from a binary heap ordered by due time, then by order of
 * adding. Add pushes an entry, Cancel blanks its method, and Run pops what is due, looks the
 * target up by id and calls the method through its type record.
 */
#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/object_table.h"
#include "platform/core/type_info.h"

namespace boxer {

DelayedCalls::DelayedCalls() {
  heap_.reserve(kWarmCalls);
}

void DelayedCalls::Add(Component& target, const MethodInfo& method, double when, float repeatRate) {
  heap_.push_back({when, seq_++, frame_, target.id(), &method, repeatRate});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void DelayedCalls::Cancel(const Component& target, std::string_view method) {
  // Cancelled entries stay in the heap with no method and are skipped when due.
  for (Entry& e : heap_)
    if (e.target == target.id() && e.method && (method.empty() || e.method->name == method))
      e.method = nullptr;
}

bool DelayedCalls::IsPending(const Component& target, std::string_view method) const {
  for (const Entry& e : heap_)
    if (e.target == target.id() && e.method && (method.empty() || e.method->name == method))
      return true;
  return false;
}

void DelayedCalls::Run(double now, uint64_t frame) {
  frame_ = frame;
  uint64_t startSeq = seq_;
  while (!heap_.empty()) {
    const Entry& top = heap_.front();
    // Entries added during this pass have seq at or past startSeq and end it on reaching the top,
    // so a method that reschedules itself cannot loop here.
    if (top.when > now || top.seq >= startSeq) break;
    Entry e = top;
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    if (!e.method) continue;
    auto* target = static_cast<Component*>(ObjectTable::Current().Get(e.target));
    if (!target) continue;
    if (e.repeat > 0) {
      // Queued before the call, so the method can cancel its own repeat. Counting from e.when
      // avoids drift: due at 1.0 with repeat 0.5 and run at 1.2, it is next due at 1.5.
      heap_.push_back({e.when + e.repeat, seq_++, frame_, e.target, e.method, e.repeat});
      std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    // The method may be declared on a base type; its self pointer is that base's.
    const TypeInfo* owner = nullptr;
    if (target->typeInfo()) target->typeInfo()->FindMethod(e.method->name, &owner);
    void* self = owner ? owner->selfOf(target) : nullptr;
    if (self) e.method->invoke(self, nullptr);
  }
}

}  // namespace boxer
