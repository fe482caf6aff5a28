#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/object_id.h"

namespace boxer {

struct MethodInfo;
class Component;

/// Delayed calls of a component's registered method by name, on scaled time.
/// Pending calls sit in a heap: calls that are not yet due cost nothing per
/// frame. The heap is made (with the engine, before a level loads) with room
/// for kWarmCalls pending at once, so play that keeps fewer never allocates for
/// them; past that it grows, once, and keeps what it grew.
class DelayedCalls {
 public:
  static constexpr size_t kWarmCalls = 1024;

  DelayedCalls();
  /// Schedules method on target after delay seconds, repeating every repeatRate
  /// seconds when repeatRate > 0.
  void Add(Component& target, const MethodInfo& method, double when, float repeatRate);
  void Cancel(const Component& target, std::string_view method = {});
  bool IsPending(const Component& target, std::string_view method) const;
  size_t Count() const { return heap_.size(); }
  /// Calls every due entry whose target still exists.
  void Run(double now, uint64_t frame);

 private:
  struct Entry {
    double when;
    uint64_t seq;
    uint64_t frame;
    ObjectId target;
    const MethodInfo* method;
    float repeat;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.when != b.when ? a.when > b.when : a.seq > b.seq;
    }
  };
  std::vector<Entry> heap_;
  uint64_t seq_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace boxer
