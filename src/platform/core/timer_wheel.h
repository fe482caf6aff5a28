#pragma once
/// Routine waits that end at a time, kept by when they end: a ring of buckets
/// of 1/256 s covering the next 16 seconds, and a heap for later ones. Adding a
/// wait and ending one cost the same however many are waiting, and a frame
/// looks only at the buckets its clock has reached.
///
/// A bucket keeps its waits contiguously, in a chain of blocks of entries
/// taken from a pool. The wheel is made (with the engine, before a level
/// loads) with kWarmSmallBlocks and kWarmLargeBlocks in its pool, so a game
/// that keeps no more filled buckets than that never allocates for its
/// waits; one that does grows the pool, which keeps what it grew. Adding to a bucket that
/// already holds waits is one store into its tail block, and a frame ends a
/// bucket's waits by walking its blocks in order. Waits due in the same frame
/// end bucket by bucket, each bucket in the order its waits came in; waits
/// that were due when they were made end first, on the next run.
///
/// Routines woken together mostly wait again for as long as before, and so
/// again together: those stay where they are in their block, and the block
/// moves to the bucket they now wait in, noting the time they all end at
/// (their own times are not written).
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace boxer {

/// A routine's filed wait: the routine, and its scheduler slot in the
/// generation the wait was made in.
struct FiledWait {
  Routine::Handle handle;
  uint32_t slot;
  uint32_t generation;
};

class TimerWheel {
 public:
  struct Entry {
    double wake;
    FiledWait wait;
  };

  static constexpr size_t kWarmSmallBlocks = 128;
  static constexpr size_t kWarmLargeBlocks = 4;

  TimerWheel() {
    soon_.reserve(64);
    far_.reserve(256);
    held_.reserve(64);
    ownedSmall_.reserve(2 * kWarmSmallBlocks);
    ownedLarge_.reserve(4 * kWarmLargeBlocks);
    for (size_t i = 0; i < kWarmSmallBlocks; ++i) FreeBlock(Make(ownedSmall_));
    for (size_t i = 0; i < kWarmLargeBlocks; ++i) FreeBlock(Make(ownedLarge_));
  }
  TimerWheel(const TimerWheel&) = delete;
  TimerWheel& operator=(const TimerWheel&) = delete;

  /// The counter the wheel raises while it holds back a wait made during a
  /// step of Run (the visitor's Again must then say no; see Run).
  void SetAttention(size_t* counter) { attention_ = counter; }

  /// Files a wait of seconds made at clock now. A wait that has already
  /// ended (seconds not above zero) still waits for the next frame's run.
  [[gnu::always_inline]] void Add(double now, float seconds, const FiledWait& wait) {
    // Waits made in a row mostly last as long as the one before, and so end
    // when it ends, in the bucket it went to.
    if (std::bit_cast<uint32_t>(seconds) == sameSeconds_) [[likely]] {
      if (hotEnd_ == hotLimit_) [[unlikely]]
        Grow();
      *hotEnd_++ = {sameWake_, wait};
      return;
    }
    AddTimed(now, seconds, {now + static_cast<double>(seconds), wait});
  }

  /// Starts a frame: waits made from now on belong to it.
  void MarkFrame() {
    soonMark_ = soon_.size();
    Cool();  // the hot bucket's range was cut at the last frame's clock
  }

  /// The clock moved within a frame: what the last wait made has to be worked out again.
  void ClockMoved() { Cool(); }

  /// True when some wait may end at now (cheap: no bucket is read).
  bool MaybeDue(double now) const { return soonMark_ > 0 || now >= dueFrom_; }

  /// Ends every wait whose time has passed at now and that was made before the
  /// frame began; the others keep waiting. The visitor v ends them:
  ///   v.End(entry) resumes the routine and files what it waits for next;
  ///   v.MayCarry() tells whether Again may be used instead;
  ///   v.Again(entry, seconds) resumes the routine and tells whether it waits
  ///     for seconds (their bits) once more and nothing else happened during
  ///     the step (no attention asked), in which case the wheel files the wait;
  ///   v.After(entry) files what a routine Again said no to waits for.
  /// Each may add waits.
  template <class V>
  void Run(double now, V& v) {
    Cool();
    if (soonMark_ > 0) RunSoon(v);
    const int64_t target = BucketOf(now);
    if (target < cursor_) return;
    // The ring holds buckets [cursor_, cursor_ + kBuckets), so each ring slot
    // is visited once; a longer jump (a huge time scale) also ends the far
    // waits it passed, straight from the heap.
    const int64_t last = std::min(target, cursor_ + kBuckets - 1);
    for (int64_t b = cursor_; b <= last; ++b)
      if (buckets_[static_cast<size_t>(b & kMask)].head) RunBucket(b, target, now, v);
    while (!far_.empty() && far_.front().entry.wake <= now) {
      const Entry e = far_.front().entry;
      std::pop_heap(far_.begin(), far_.end(), Later{});
      far_.pop_back();
      v.End(e);
    }
    cursor_ = target;
    ringEnd_ = static_cast<double>(cursor_ + kBuckets);
    Migrate(target, now);
    FindEarliest();
    NoteDue();
  }

 private:
  static constexpr int64_t kBuckets = 4096;
  static constexpr int64_t kMask = kBuckets - 1;
  static constexpr double kPerSecond = 256;  // bucket width 1/256 s
  // A bucket's first block is small, as most buckets hold a few waits; the
  // blocks after it are large, so a bucket of many waits changes blocks seldom.
  static constexpr uint32_t kFirstBlock = 16;
  static constexpr uint32_t kMoreBlock = 256;

  struct Block {
    Block* next;
    Entry* begin;  // of its waits
    Entry* end;    // of its waits (of the tail block: written back when it cools)
    Entry* base;   // of its room
    Entry* limit;  // of its room
    bool small;
    bool uniform;  // its waits all end at wake (their own times are stale); it takes no more
    double wake;
  };
  template <uint32_t kSize>
  struct SizedBlock {
    Block block;
    Entry entries[kSize];
  };
  struct Bucket {
    Block* head = nullptr;
    Block* tail = nullptr;
  };
  struct FarEntry {
    Entry entry;
    uint64_t seq;  // keeps waits of equal wake in the order they came in
  };
  struct Later {
    bool operator()(const FarEntry& a, const FarEntry& b) const {
      return a.entry.wake != b.entry.wake ? a.entry.wake > b.entry.wake : a.seq > b.seq;
    }
  };

  // Clocks never run below zero, so truncation is the floor (and costs no call).
  // A wait of ages (1e20 s) has a bucket no clock reaches, not an overflow
  // that would end it at once.
  static int64_t BucketOf(double t) {
    constexpr double kLast = 9.0e18;  // below INT64_MAX, above any clock
    const double b = t * kPerSecond;
    return b > 0 ? (b < kLast ? static_cast<int64_t>(b) : int64_t(kLast)) : 0;
  }

  // The earliest time some wait may end at: the start of the earliest bucket
  // that holds waits, or the end of the first far wait.
  void NoteDue() {
    dueFrom_ = far_.empty() ? kNever : far_.front().entry.wake;
    if (earliest_ != INT64_MAX)
      dueFrom_ = std::min(dueFrom_, static_cast<double>(earliest_) / kPerSecond);
  }

  // The first bucket at or after the cursor that holds waits, found through the
  // bitmap of non-empty buckets; a frame before it needs no run at all.
  void FindEarliest() {
    earliest_ = INT64_MAX;
    if (filledBuckets_ == 0) return;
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

  template <uint32_t kSize>
  static Block* Make(std::vector<std::unique_ptr<SizedBlock<kSize>>>& owned) {
    owned.push_back(std::make_unique<SizedBlock<kSize>>());
    SizedBlock<kSize>& s = *owned.back();
    s.block.base = s.entries;
    s.block.limit = s.entries + kSize;
    s.block.small = kSize == kFirstBlock;
    return &s.block;
  }
  Block* NewBlock(bool small) {
    Block*& free = freeBlocks_[small ? 0 : 1];
    Block* b = free;
    if (b)
      free = b->next;
    else
      b = small ? Make(ownedSmall_) : Make(ownedLarge_);
    b->next = nullptr;
    b->begin = b->end = b->base;
    b->uniform = false;
    return b;
  }
  void FreeBlock(Block* b) {
    Block*& free = freeBlocks_[b->small ? 0 : 1];
    b->next = free;
    free = b;
  }

  // Chains a block to a bucket's tail (the bucket must not be hot).
  void Link(int64_t bucket, Block* block) {
    const size_t ring = static_cast<size_t>(bucket & kMask);
    Bucket& k = buckets_[ring];
    if (k.head) {
      k.tail->next = block;
    } else {
      k.head = block;
      filled_[ring / 64] |= uint64_t{1} << (ring % 64);
      ++filledBuckets_;
      if (bucket < earliest_) {
        earliest_ = bucket;
        NoteDue();
      }
    }
    k.tail = block;
  }

  // The hot bucket's tail block is full: chains a large one to it.
  [[gnu::noinline]] void Grow() {
    Bucket& k = buckets_[static_cast<size_t>(hotBucket_ & kMask)];
    Block* block = NewBlock(false);
    k.tail->end = hotEnd_;
    k.tail->next = block;
    k.tail = block;
    hotEnd_ = block->end;
    hotLimit_ = block->limit;
  }

  // Writes the hot bucket's end back and leaves no bucket hot.
  void Cool() {
    if (hotBucket_ >= 0) buckets_[static_cast<size_t>(hotBucket_ & kMask)].tail->end = hotEnd_;
    hotBucket_ = -1;
    hotEnd_ = hotLimit_ = nullptr;
    hotLow_ = hotHigh_ = 0;
    sameSeconds_ = kNoSeconds;
  }

  // Makes a bucket that holds waits hot; low and high: its span from the clock on.
  void MakeHot(int64_t bucket, double low, double high) {
    Cool();
    const Block* tail = buckets_[static_cast<size_t>(bucket & kMask)].tail;
    hotBucket_ = bucket;
    hotEnd_ = tail->end;
    hotLimit_ = tail->uniform ? tail->end : tail->limit;  // a full tail grows on the next add
    hotLow_ = low;
    hotHigh_ = high;
  }

  // Files a wait that lasts otherwise than the last one filed, and notes
  // where it went when that was the hot bucket.
  [[gnu::noinline]] void AddTimed(double now, float seconds, const Entry& e) {
    if (e.wake > hotLow_ && e.wake < hotHigh_) {
      if (hotEnd_ == hotLimit_) Grow();
      *hotEnd_++ = e;
    } else {
      AddSlow(now, e);
    }
    if (e.wake > hotLow_ && e.wake < hotHigh_) {
      sameSeconds_ = guess_ = std::bit_cast<uint32_t>(seconds);
      sameWake_ = e.wake;
    }
  }

  [[gnu::noinline]] void AddSlow(double now, const Entry& e) {
    const double scaled = e.wake * kPerSecond;
    if (!(e.wake > now)) {
      soon_.push_back(e);
    } else if (scaled >= ringEnd_) {
      far_.push_back({e, farSeq_++});
      std::push_heap(far_.begin(), far_.end(), Later{});
      NoteDue();
    } else {
      AddCold(std::max(static_cast<int64_t>(scaled), cursor_), e, now);
    }
  }

  // Makes the bucket hot (a new block when its tail is full or it holds
  // nothing yet) and adds the entry. Waits later than now and inside the
  // bucket's span then take the fast path of Add. The bucket a run carries
  // waits to takes none meanwhile: they wait in held_ for the run to end.
  void AddCold(int64_t bucket, const Entry& e, double now) {
    if (carrying_ && bucket == carryBucket_) [[unlikely]] {
      held_.push_back(e);
      ++*attention_;
      return;
    }
    Cool();
    Bucket& k = buckets_[static_cast<size_t>(bucket & kMask)];
    if (!k.tail || k.tail->end == k.tail->limit || k.tail->uniform) Link(bucket, NewBlock(!k.head));
    *k.tail->end++ = e;
    hotBucket_ = bucket;
    hotEnd_ = k.tail->end;
    hotLimit_ = k.tail->limit;
    hotLow_ = std::max(static_cast<double>(bucket) / kPerSecond, now);
    hotHigh_ = static_cast<double>(bucket + 1) / kPerSecond;
  }

  // Files a wait in a given bucket (one moving in from the heap, or one not
  // yet due), whatever its time. now: the clock waits are made at.
  void Append(int64_t bucket, const Entry& e, double now) {
    if (bucket == hotBucket_ && hotEnd_ != hotLimit_)
      *hotEnd_++ = e;
    else
      AddCold(bucket, e, now);
  }

  // Moves waits from the far heap into the ring once they fall within its
  // span (after a run, so that no ring slot holds two buckets' waits).
  void Migrate(int64_t target, double now) {
    while (!far_.empty() && BucketOf(far_.front().entry.wake) < target + kBuckets) {
      const Entry e = far_.front().entry;
      std::pop_heap(far_.begin(), far_.end(), Later{});
      far_.pop_back();
      Append(std::max(BucketOf(e.wake), target), e, now);
    }
  }

  template <class V>
  void RunSoon(V& v) {
    // End() may add to soon_ (those wait for the next frame), so index, not iterate.
    const size_t n = soonMark_;
    soonMark_ = 0;
    for (size_t i = 0; i < n; ++i) v.End(Entry(soon_[i]));
    soon_.erase(soon_.begin(), soon_.begin() + static_cast<std::ptrdiff_t>(n));
  }

  template <class V>
  void RunBucket(int64_t bucket, int64_t target, double now, V& v) {
    const size_t ring = static_cast<size_t>(bucket & kMask);
    // Detach the chain: waits that end() adds to this bucket start a new one.
    if (bucket == hotBucket_) Cool();
    Bucket& k = buckets_[ring];
    Block* block = k.head;
    k = Bucket{};
    filled_[ring / 64] &= ~(uint64_t{1} << (ring % 64));
    --filledBuckets_;
    while (block) {
      Block* const next = block->next;
      bool moved = false;
      if (bucket < target || (block->uniform && block->wake <= now)) {
        // Every wait here has ended.
        if (!RunDue(block, now, v)) FreeBlock(block);
        block = next;
        continue;
      }
      if (carrying_) EndCarry(nullptr, nullptr);
      if (block->uniform) {
        // None has: the block stays in the bucket, for the next frame.
        if (bucket == hotBucket_) Cool();
        block->next = nullptr;
        Link(bucket, block);
        moved = true;
      } else {
        for (const Entry* e = block->begin; e != block->end; ++e) {
          if (e->wake <= now)
            v.End(*e);
          else
            Append(bucket, *e, now);  // not due yet: the next frame looks at this bucket again
        }
      }
      if (!moved) FreeBlock(block);
      block = next;
    }
    if (carrying_) EndCarry(nullptr, nullptr);
  }

  // Ends the waits of a block that are all due. Once a routine has waited
  // again, those after it that wait as long are carried: they keep their
  // place in the block, and the block joins the bucket they went to. Returns
  // whether it did (else the block is free). A run that reaches the end of
  // the block goes on in the next one; a bucket's first block guesses that
  // its routines wait as long as the last wait filed in a bucket did.
  template <class V>
  bool RunDue(Block* block, double now, V& v) {
    Entry* e = block->begin;
    Entry* const stop = block->end;
    while (e != stop) {
      if (!carrying_ &&
          (!v.MayCarry() || !(sameSeconds_ != kNoSeconds ? CarryAsLast() : CarryAsGuessed(now)))) {
        v.End(*e++);
        continue;
      }
      Entry* const from = e;
      const uint32_t seconds = carrySeconds_;
      for (; e != stop; ++e)
        if (!v.Again(*e, seconds)) [[unlikely]]
          break;
      if (e == stop) {
        Splice(block, from, stop);  // and the next block of the chain may go on carrying
        return true;
      }
      EndCarry(from, e);
      v.After(*e++);
    }
    return false;
  }

  // A run carries waits to the hot bucket: nothing is hot meanwhile, and
  // waits made for that bucket are held back (their order comes after the
  // carried ones').
  bool CarryAsLast() {
    BeginCarry(hotBucket_, static_cast<uint32_t>(sameSeconds_), sameWake_, hotLow_, hotHigh_);
    return true;
  }
  bool CarryAsGuessed(double now) {
    if (guess_ == kNoSeconds) return false;
    const uint32_t seconds = static_cast<uint32_t>(guess_);
    const double wake = now + static_cast<double>(std::bit_cast<float>(seconds));
    const double scaled = wake * kPerSecond;
    // Where AddSlow would file it: only a bucket of the ring takes a carried run.
    if (!(wake > now) || scaled >= ringEnd_) return false;
    const int64_t bucket = std::max(static_cast<int64_t>(scaled), cursor_);
    BeginCarry(bucket, seconds, wake, std::max(static_cast<double>(bucket) / kPerSecond, now),
               static_cast<double>(bucket + 1) / kPerSecond);
    return true;
  }
  void BeginCarry(int64_t bucket, uint32_t seconds, double wake, double low, double high) {
    carrying_ = true;
    carryBucket_ = bucket;
    carrySeconds_ = seconds;
    carryWake_ = wake;
    carryLow_ = low;
    carryHigh_ = high;
    Cool();
  }
  // The carried waits [from, to) join their bucket: with the block they are
  // in when its other waits are done with (Splice; the run may go on in the
  // next block), else as copies, and the run ends (EndCarry): the waits held
  // back follow them. Their own times are stale: they end at carryWake_.
  void Splice(Block* block, Entry* from, Entry* to) {
    block->begin = from;
    block->end = to;
    block->next = nullptr;
    block->uniform = true;
    block->wake = carryWake_;
    Link(carryBucket_, block);  // not hot while carrying
    guess_ = carrySeconds_;
  }
  void EndCarry(const Entry* from, const Entry* to) {
    carrying_ = false;
    Cool();
    const bool copy = from != to;
    if (copy) guess_ = carrySeconds_;
    const Bucket& k = buckets_[static_cast<size_t>(carryBucket_ & kMask)];
    if (!k.tail) {
      if (!copy && held_.empty())
        return;  // a guess that did not hold, for a bucket that holds nothing
      Link(carryBucket_, NewBlock(true));
    }
    MakeHot(carryBucket_, carryLow_, carryHigh_);
    if (copy) {
      for (const Entry* e = from; e != to; ++e) Put({carryWake_, e->wait});
    }
    if (!held_.empty()) {
      for (const Entry& e : held_) Put(e);
      *attention_ -= held_.size();
      held_.clear();
    }
    sameSeconds_ = carrySeconds_;
    sameWake_ = carryWake_;
  }
  void Put(const Entry& e) {
    if (hotEnd_ == hotLimit_) Grow();
    *hotEnd_++ = e;
  }

  std::array<Bucket, kBuckets> buckets_{};
  std::array<uint64_t, kBuckets / 64> filled_{};
  size_t filledBuckets_ = 0;
  int64_t earliest_ = INT64_MAX;  // no bucket before it holds waits
  static constexpr double kNever = 1e300;
  double dueFrom_ = kNever;    // see NoteDue
  int64_t cursor_ = 0;         // the bucket the clock was in at the last run
  double ringEnd_ = kBuckets;  // cursor_ + kBuckets, where the far heap begins (in buckets)
  Block* freeBlocks_[2] = {};  // small blocks, and large ones
  // The bucket last added to keeps its end here, where a run of adds to it
  // finds it without computing the bucket's address.
  int64_t hotBucket_ = -1;
  Entry* hotEnd_ = nullptr;
  Entry* hotLimit_ = nullptr;
  double hotLow_ = 0, hotHigh_ = 0;  // waits ending after low and before high go there
  // The span of the last wait filed in the hot bucket (its bits; kNoSeconds
  // for none) and when it ends: another of the same span made at the same
  // clock ends then too.
  static constexpr uint64_t kNoSeconds = UINT64_MAX;
  uint64_t sameSeconds_ = kNoSeconds;
  double sameWake_ = 0;
  // A run of waits being carried: where to, how long they last, when they end.
  bool carrying_ = false;
  int64_t carryBucket_ = -1;
  uint32_t carrySeconds_ = 0;
  uint64_t guess_ = kNoSeconds;  // what the last wait filed in a bucket or carried run waited
  double carryWake_ = 0, carryLow_ = 0, carryHigh_ = 0;
  std::vector<Entry> held_;  // made for the carried-to bucket meanwhile
  size_t* attention_ = nullptr;
  std::vector<std::unique_ptr<SizedBlock<kFirstBlock>>> ownedSmall_;
  std::vector<std::unique_ptr<SizedBlock<kMoreBlock>>> ownedLarge_;
  std::vector<Entry> soon_;  // waits due when made; those before soonMark_ end at the next run
  size_t soonMark_ = 0;
  std::vector<FarEntry> far_;
  uint64_t farSeq_ = 0;
};

}  // namespace boxer
