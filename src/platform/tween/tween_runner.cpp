#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/object_table.h"
#include "platform/math/quaternion.h"
#include "platform/tween/easing.h"

namespace boxer {

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
float Unit(uint32_t seed, uint32_t a, uint32_t b) {
  return static_cast<float>(Mix(seed ^ Mix(a * 0x9e3779b9u + b)) >> 8) * (1.0f / 16777216.0f);
}
Vector3 Direction(uint32_t seed, uint32_t a) {
  float z = Unit(seed, a, 1) * 2 - 1;
  float phi = Unit(seed, a, 2) * 6.2831853f;
  float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Without an engine only unbound tweens live, and no target is ever checked.
constexpr uint64_t kNoRemovals = 0;

}  // namespace

TweenRunner::TweenRunner() {
  Reserve(kWarmTweens);
}
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  return Engine::Current().System<TweenRunner>();
}

size_t TweenRunner::BytesPerTween() {
  return TweenSteps::BytesPerTween() + sizeof(SlotIndex) + sizeof(Slot);
}

void TweenRunner::Reserve(size_t count) {
  steps_.Reserve(count);
  index_.reserve(count + 1);
  freeSlots_.Reserve(count + 1);
  const size_t chunksNeeded = (count + 1 + kChunk - 1) / kChunk;
  chunks_.reserve(chunksNeeded);
  while (chunks_.size() < chunksNeeded) chunks_.push_back(std::make_unique<Chunk>());
}

uint32_t TweenRunner::AllocSlot() {
  if (uint32_t i = freeSlots_.PopLowest()) return i;
  uint32_t i = static_cast<uint32_t>(index_.size());
  index_.emplace_back();
  if (i / kChunk >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  return i;
}

void TweenRunner::FreeSlot(uint32_t i) {
  if (index_[i].ownsState) {
    Slot& s = SlotAt(i);
    s.get.Reset();
    s.complete.Reset();
    index_[i].ownsState = false;
  }
  freeSlots_.Push(i);
}

TweenRunner::Slot* TweenRunner::FindSlot(TweenHandle h) {
  if (h.IsNull() || h.slot == 0 || h.slot >= index_.size()) return nullptr;
  return index_[h.slot].generation == h.generation ? &SlotAt(h.slot) : nullptr;
}

bool TweenRunner::IsActive(TweenHandle h) const {
  return const_cast<TweenRunner*>(this)->FindSlot(h) != nullptr;
}

void TweenRunner::MarkDead(size_t i) {
  steps_.flags[i] |= kDead;
  SlotIndex& index = index_[steps_.slot[i]];
  if (++index.generation == 0) index.generation = 1;
  --active_;
  ++dead_;
  Invalidate(i);
}

Tween TweenRunner::Begin(ObjectId target, float duration, uint8_t flags, float end, Getter get,
                         const FloatSetter& set) {
  ++mutations_;  // the columns may move
  const uint32_t i = AllocSlot();
  Slot& slot = SlotAt(i);
  index_[i].ownsState = get.OwnsState();
  slot.get = std::move(get);
  slot.complete.Reset();
  index_[i].step = static_cast<uint32_t>(steps_.size());
  steps_.PushBack(target, scaledClock_,
                  duration > 0 ? 1.0f / duration : std::numeric_limits<float>::infinity(), end, i,
                  flags, set);
  ++active_;
  return Tween(TweenHandle{i, index_[i].generation});
}

Tween TweenRunner::BeginWide(ObjectId target, int dims, const float* end, float duration,
                             Getter get, Setter set) {
  Tween t = Begin(target, duration, kWide, 0, std::move(get), FloatSetter{});
  Slot& slot = SlotAt(t.handle().slot);
  slot.set = set;
  for (int d = 0; d < 4; ++d) {
    slot.start[d] = 0;
    slot.end[d] = d < dims ? end[d] : 0;
  }
  return t;
}

Tween TweenRunner::BeginShake(ObjectId target, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut, Getter get, Setter set) {
  const float params[4] = {strength.x, strength.y, strength.z, randomness};
  Tween t = BeginWide(target, 4, params, duration, std::move(get), set);
  steps_.flags.back() |= kShake | (fadeOut ? kFade : 0);
  Slot& slot = SlotAt(t.handle().slot);
  slot.vibrato = static_cast<uint8_t>(vibrato < 1 ? 1 : (vibrato > 255 ? 255 : vibrato));
  slot.seed = Engine::HasCurrent() ? Engine::Current().random().NextU32() : Mix(++shakeSeed_);
  return t;
}

void TweenRunner::WideValueAt(const Slot& s, uint8_t flags, EaseKind ease, float t, float* out) {
  if (flags & kShake) {
    // Strokes between points P(0) = 0, P(1) .. P(n-1), P(n) = 0, each a reversed
    // base direction turned by up to the randomness, eased in and out.
    const int n = s.vibrato;
    float x = t * n;
    int k = static_cast<int>(x);
    if (k >= n) k = n - 1;
    float f = x - k;
    f = f * f * (3 - 2 * f);
    auto point = [&](int j) {
      if (j <= 0 || j >= n) return Vector3::zero();
      Vector3 base = Direction(s.seed, 0) * ((j & 1) ? 1.0f : -1.0f);
      float angle = (Unit(s.seed, j, 3) * 2 - 1) * s.end[3];
      Vector3 d = Quaternion::AngleAxis(angle, Direction(s.seed, j)) * base;
      float amp = (flags & kFade) ? 1.0f - static_cast<float>(j) / n : 1.0f;
      return Vector3(d.x * s.end[0], d.y * s.end[1], d.z * s.end[2]) * amp;
    };
    Vector3 p = Vector3::LerpUnclamped(point(k), point(k + 1), f);
    out[0] = s.start[0] + p.x;
    out[1] = s.start[1] + p.y;
    out[2] = s.start[2] + p.z;
    out[3] = 0;
    return;
  }
  const float e = Ease(ease, t);
  for (int d = 0; d < 4; ++d) out[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
}

void TweenRunner::Apply(size_t i, Slot& slot, float t, bool end) {
  TweenSteps& f = steps_;
  const uint8_t flags = f.flags[i];
  if (flags & kWide) {
    if (!slot.set) return;
    float value[4] = {0, 0, 0, 0};
    if (end)
      for (int d = 0; d < 4; ++d) value[d] = (flags & kShake) ? slot.start[d] : slot.end[d];
    else
      WideValueAt(slot, flags, f.ease[i], t, value);
    slot.set(value);
  } else if (f.call[i]) {
    const float value = end ? f.to[i] : f.from[i] + (f.to[i] - f.from[i]) * Ease(f.ease[i], t);
    f.call[i](f.wordA[i], f.wordB[i], value);
  }
}

void TweenRunner::Advance(size_t i, const ObjectTable* table) {
  TweenSteps& f = steps_;  // indexed afresh after every callable, which may move the columns
  if (f.flags[i] & kDead) return;
  if (!TweenTargetAlive(f.target[i], table)) {
    MarkDead(i);
    return;
  }
  const float elapsed = static_cast<float>(Clock(f.flags[i] & kUnscaled) - f.startTime[i]);
  if (elapsed < 0) return;         // still in its delay
  Slot& slot = SlotAt(f.slot[i]);  // chunked: stays put while callables run
  if (!(f.flags[i] & kStarted)) {
    f.flags[i] |= kStarted;
    if (slot.get) {
      float start[4] = {0, 0, 0, 0};
      slot.get(start);
      if (f.flags[i] & kWide)
        for (int d = 0; d < 4; ++d) slot.start[d] = start[d];
      else
        f.from[i] = start[0];
    }
    if (f.flags[i] & kDead) return;
  }
  const float t = elapsed * f.invDuration[i];  // NaN or infinity for durations <= 0
  const bool done = !(t < 1 - kTweenEndSlack);
  Apply(i, slot, t, done);
  if (f.flags[i] & kDead) return;  // the setter killed it
  if (!done) return;
  MarkDead(i);
  // The slot is freed by the compaction; the action leaves it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::Compact() {
  for (size_t r = 0; r < steps_.size(); ++r)
    if (steps_.flags[r] & kDead) FreeSlot(steps_.slot[r]);
  steps_.Compact(kDead);
  for (size_t w = 0; w < steps_.size(); ++w) index_[steps_.slot[w]].step = static_cast<uint32_t>(w);
  dead_ = 0;
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  const ObjectTable* table = Engine::HasCurrent() ? &ObjectTable::Current() : nullptr;
  const uint64_t removals = table ? table->removals() : 0;
  scaledClock_ += deltaTime;
  unscaledClock_ += unscaledDeltaTime;
  // Tweens started by the callables below land past n and wait for the next update.
  const size_t n = steps_.size();
  const double clocks[2] = {scaledClock_, unscaledClock_};
  for (size_t first = 0; first < n; first += kBlock) {
    const size_t end = std::min(n, first + kBlock);
    steps_.Values(first, end, clocks, blockValues_);
    blockFirst_ = first;
    blockEnd_ = end;
    // Runs of setters of one type apply the computed values; whatever they stop
    // at (a tween to start, end or drop, a wide one, or another setter type)
    // takes the full step.
    size_t r = first;
    while (r < end) {
      const SetterKind kind = steps_.kind[r];
      if (kind && !FloatSetterRun::IsSkip(blockValues_[r - first])) {
        const FloatSetterRun run{blockValues_,
                                 first,
                                 steps_.kind.data(),
                                 steps_.wordA.data(),
                                 steps_.wordB.data(),
                                 steps_.target.data(),
                                 table,
                                 table ? &table->removals() : &kNoRemovals,
                                 table ? checkedAt_ : kNoRemovals,
                                 &mutations_};
        const size_t next = setter_kinds::runs[kind](run, r, end);
        if (next != r) {
          r = next;
          continue;
        }
      }
      Advance(r, table);
      ++r;
    }
  }
  blockFirst_ = blockEnd_ = 0;
  // Every tween stepped was seen alive unless an object went during the
  // update; then the next update checks them all again. A tween's first step
  // is a full one, which checks its target.
  if (table && table->removals() == removals) checkedAt_ = removals;
  if (dead_ != 0) Compact();
}

void TweenRunner::Kill(TweenHandle h) {
  if (FindSlot(h)) MarkDead(StepOf(h.slot));
}

void TweenRunner::Complete(TweenHandle h) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  size_t i = StepOf(h.slot);  // no compaction runs before it ends
  const bool targetGone =
      !TweenTargetAlive(steps_.target[i], Engine::HasCurrent() ? &ObjectTable::Current() : nullptr);
  // A shake that has not started has no rotation to restore.
  const uint8_t flags = steps_.flags[i];
  if (!targetGone && (!(flags & kShake) || (flags & kStarted))) {
    Apply(i, *slot, 1, true);
    if (!FindSlot(h)) return;  // the setter killed it
  }
  MarkDead(i);
  if (targetGone) return;
  // The slot itself is freed by the next update's compaction; the action leaves
  // it now so it runs once.
  Completion complete = std::move(slot->complete);
  if (complete) complete();
}

void TweenRunner::SetEase(TweenHandle h, EaseKind ease) {
  if (!FindSlot(h)) return;
  steps_.ease[StepOf(h.slot)] = TweenSteps::Stored(ease);
  Invalidate(StepOf(h.slot));
}

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
  if (!FindSlot(h)) return;
  // Counted from the start call, which is the current clock of its time base.
  const size_t i = StepOf(h.slot);
  if (!(steps_.flags[i] & kStarted))
    steps_.startTime[i] = Clock(steps_.flags[i] & kUnscaled) + seconds;
  Invalidate(i);
}

void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
  if (!FindSlot(h)) return;
  // Keep the time already run (or still to wait) when the time base changes.
  const size_t i = StepOf(h.slot);
  uint8_t& flags = steps_.flags[i];
  const bool was = flags & kUnscaled;
  if (was == unscaled) return;
  steps_.startTime[i] = Clock(unscaled) - (Clock(was) - steps_.startTime[i]);
  flags = unscaled ? (flags | kUnscaled) : (flags & ~kUnscaled);
  Invalidate(i);
}

void TweenRunner::SetCompletion(TweenHandle h, Completion completion) {
  if (Slot* slot = FindSlot(h)) {
    index_[h.slot].ownsState |= completion.OwnsState();
    slot->complete = std::move(completion);
  }
}

}  // namespace boxer
