#pragma once
/// Waits that end at a time, kept by when they end: a ring of buckets of
/// 1/256 s covering the next 16 seconds, and a heap for later ones. Adding a
/// wait and ending one cost the same however many are waiting, a frame looks
/// only at the buckets its clock has reached, and the waits live in one pool
/// of nodes (bucket lists link them), so nothing is allocated once the pool
/// has held as many waits as the game ever has at once. Waits due in the same
/// frame end bucket by bucket, each bucket in the order its waits came in.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace boxer {

class TimerWheel {
 public:
  struct Entry {
    double wake;
    uint64_t seq;  // order of making; also tells a wait made this frame
    uint32_t slot;
    uint32_t generation;
  };

  TimerWheel() {
    heads_.fill(kNone);
    tails_.fill(kNone);
    nodes_.reserve(1024);
    far_.reserve(256);
  }

  void Add(const Entry& e) {
    int64_t b = BucketOf(e.wake);
    if (b < cursor_) b = cursor_;
    if (b >= cursor_ + kBuckets) {
      far_.push_back(e);
      std::push_heap(far_.begin(), far_.end(), Later{});
      return;
    }
    Append(b, e);
  }

  /// True when some wait may end at now (cheap: no bucket is read).
  bool MaybeDue(double now) const {
    const int64_t b = BucketOf(now);
    return (count_ > 0 && b >= earliest_) || (!far_.empty() && far_.front().wake <= now);
  }

  /// Ends every wait whose time has passed at now and that was made before
  /// startSeq, calling end(entry) for each; the others keep waiting. end may add waits.
  template <class End>
  void Run(double now, uint64_t startSeq, End&& end) {
    const int64_t target = BucketOf(now);
    if (target < cursor_) return;
    Migrate(target);
    // A long jump (a huge time scale) visits every bucket once.
    const int64_t last = std::min(target, cursor_ + kBuckets - 1);
    for (int64_t b = cursor_; b <= last; ++b) RunBucket(b, target, now, startSeq, end);
    cursor_ = target;
    Migrate(target);
    FindEarliest();
  }

  size_t size() const { return count_ + far_.size(); }

 private:
  static constexpr int64_t kBuckets = 4096;
  static constexpr int64_t kMask = kBuckets - 1;
  static constexpr double kPerSecond = 256;  // bucket width 1/256 s
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Node {
    Entry entry;
    uint32_t next;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.wake != b.wake ? a.wake > b.wake : a.seq > b.seq;
    }
  };

  // Clocks never run below zero, so truncation is the floor (and costs no call).
  static int64_t BucketOf(double t) { return t > 0 ? static_cast<int64_t>(t * kPerSecond) : 0; }

  // The first bucket at or after the cursor that holds waits, found through the
  // bitmap of non-empty buckets; a frame before it needs no run at all.
  void FindEarliest() {
    earliest_ = INT64_MAX;
    if (count_ == 0) return;
    for (int64_t i = 0; i < kBuckets;) {
      const int64_t abs = cursor_ + i;
      const size_t ring = static_cast<size_t>(abs & kMask);
      const uint64_t word = filled_[ring / 64] >> (ring % 64);
      if (word == 0) {
        i += 64 - static_cast<int64_t>(ring % 64);
        continue;
      }
      earliest_ = abs + __builtin_ctzll(word);
      return;
    }
  }

  void Append(int64_t bucket, const Entry& e) {
    uint32_t n;
    if (freeHead_ != kNone) {
      n = freeHead_;
      freeHead_ = nodes_[n].next;
    } else {
      n = static_cast<uint32_t>(nodes_.size());
      nodes_.push_back({});
    }
    nodes_[n] = {e, kNone};
    const size_t b = static_cast<size_t>(bucket & kMask);
    if (tails_[b] == kNone)
      heads_[b] = n;
    else
      nodes_[tails_[b]].next = n;
    tails_[b] = n;
    filled_[b / 64] |= uint64_t{1} << (b % 64);
    if (bucket < earliest_) earliest_ = bucket;
    ++count_;
  }

  void Release(uint32_t n) {
    nodes_[n].next = freeHead_;
    freeHead_ = n;
    --count_;
  }

  // Moves waits from the far heap into the ring once they fall within its span.
  void Migrate(int64_t target) {
    const int64_t base = std::max(cursor_, target);
    while (!far_.empty() && BucketOf(far_.front().wake) < base + kBuckets) {
      Entry e = far_.front();
      std::pop_heap(far_.begin(), far_.end(), Later{});
      far_.pop_back();
      Append(std::max(BucketOf(e.wake), base), e);
    }
  }

  template <class End>
  void RunBucket(int64_t bucket, int64_t target, double now, uint64_t startSeq, End& end) {
    const size_t b = static_cast<size_t>(bucket & kMask);
    // Detach the list: waits that end() adds to this bucket start a new one.
    uint32_t n = heads_[b];
    heads_[b] = tails_[b] = kNone;
    filled_[b / 64] &= ~(uint64_t{1} << (b % 64));
    while (n != kNone) {
      const Entry e = nodes_[n].entry;
      const uint32_t next = nodes_[n].next;
      Release(n);
      if (e.wake <= now && e.seq < startSeq)
        end(e);
      else
        // Not due yet, or made this frame: wait in the bucket the clock is in,
        // which the next frame looks at again.
        Append(bucket == target ? bucket : target, e);
      n = next;
    }
  }

  std::vector<Node> nodes_;
  uint32_t freeHead_ = kNone;
  std::array<uint32_t, kBuckets> heads_, tails_;
  std::array<uint64_t, kBuckets / 64> filled_{};
  int64_t earliest_ = INT64_MAX;  // no bucket before it holds waits
  std::vector<Entry> far_;
  int64_t cursor_ = 0;  // the bucket the clock was in at the last run
  size_t count_ = 0;    // waits in the ring
};

}  // namespace boxer
