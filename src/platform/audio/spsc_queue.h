#pragma once
/// Lock-free single-producer single-consumer ring of trivially copyable items.
/// One thread pushes, one other thread pops; neither ever waits or allocates.
#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace boxer {

template <class T, size_t Capacity>
class SpscQueue {
  static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  /// Producer side. False when the ring is full (the item is not queued).
  bool TryPush(const T& item) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head - tailCache_ >= Capacity) {
      tailCache_ = tail_.load(std::memory_order_acquire);
      if (head - tailCache_ >= Capacity) return false;
    }
    items_[head & (Capacity - 1)] = item;
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  /// Consumer side. False when the ring is empty.
  bool TryPop(T& out) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail == headCache_) {
      headCache_ = head_.load(std::memory_order_acquire);
      if (tail == headCache_) return false;
    }
    out = items_[tail & (Capacity - 1)];
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  /// Items pushed and not yet popped, as seen from either side (a snapshot).
  size_t SizeApprox() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
  }
  static constexpr size_t capacity() { return Capacity; }

 private:
  // Producer and consumer indices on separate cache lines so they do not ping-pong.
  alignas(64) std::atomic<size_t> head_{0};
  size_t tailCache_ = 0;  // producer's last view of tail_
  alignas(64) std::atomic<size_t> tail_{0};
  size_t headCache_ = 0;  // consumer's last view of head_
  alignas(64) std::array<T, Capacity> items_{};
};

}  // namespace boxer
