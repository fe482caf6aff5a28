#pragma once
/// The free slot numbers of the tween runner, handed out lowest first. A pool
/// that reuses its lowest slots keeps the live ones dense and, for tweens
/// started together, in start order, so the runner's per-slot data is read
/// front to back instead of all over (a last-freed-first list scrambles it a
/// little more with every batch of tweens that ends).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace boxer {

class FreeSlots {
 public:
  /// Makes room for slots 0 .. count - 1, so pushing them allocates nothing.
  void Reserve(size_t count);
  /// Marks slot free; it must not be free already.
  void Push(uint32_t slot);
  /// Takes the lowest free slot; 0 when none is free (slot 0 is never pushed).
  uint32_t PopLowest();

 private:
  std::vector<uint64_t> words_;    // bit b of word w: slot 64 w + b is free
  std::vector<uint64_t> summary_;  // bit b of entry s: word 64 s + b has a free slot
  size_t firstSummary_ = 0;        // no entry before it has a bit set
};

}  // namespace boxer
