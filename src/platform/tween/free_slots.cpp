/*
 * Keeps free slots in a two-level bitmap, so finding the lowest one takes two bit scans after
 * skipping empty summary entries, each covering 4096 slots. Push and PopLowest must keep both
 * levels in step.
 */
#include "platform/tween/free_slots.h"

#include <bit>
#include <cassert>

namespace boxer {

void FreeSlots::Reserve(size_t count) {
  const size_t words = (count + 63) / 64;
  words_.reserve(words);
  summary_.reserve((words + 63) / 64);
}

void FreeSlots::Push(uint32_t slot) {
  // Slot 4170 is bit 10 of word 65, which is bit 1 of summary entry 1.
  const size_t w = slot / 64, s = w / 64;
  if (w >= words_.size()) words_.resize(w + 1, 0);
  if (s >= summary_.size()) summary_.resize(s + 1, 0);
  assert(!(words_[w] & (uint64_t{1} << (slot % 64))));
  words_[w] |= uint64_t{1} << (slot % 64);
  summary_[s] |= uint64_t{1} << (w % 64);
  // PopLowest only moves this forward, so a lower slot must pull it back or it would be missed.
  if (s < firstSummary_) firstSummary_ = s;
}

uint32_t FreeSlots::PopLowest() {
  while (firstSummary_ < summary_.size() && summary_[firstSummary_] == 0) ++firstSummary_;
  if (firstSummary_ == summary_.size()) return 0;
  const size_t s = firstSummary_;
  const size_t w = s * 64 + static_cast<size_t>(std::countr_zero(summary_[s]));
  const uint32_t bit = static_cast<uint32_t>(std::countr_zero(words_[w]));
  words_[w] &= words_[w] - 1;  // clears the lowest bit, the one taken
  if (words_[w] == 0) summary_[s] &= ~(uint64_t{1} << (w % 64));
  return static_cast<uint32_t>(w * 64) + bit;
}

}  // namespace boxer
