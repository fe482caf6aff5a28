#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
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

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
// A progress is moving (0 <= t < 1 - kEndSlack) when its bits are below these:
// negative values, infinities and NaN all have larger bits.
const uint32_t kMovingBits = FloatBits(1 - kTweenEndSlack);

}  // namespace

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  return Engine::Current().System<TweenRunner>();
}

size_t TweenRunner::BytesPerTween() {
  return FloatTweens::BytesPerTween() + sizeof(SlotIndex) + sizeof(Slot);
}

void TweenRunner::Reserve(size_t count) {
  floats_.Reserve(count);
  wides_.reserve(count);
  index_.reserve(count + 1);
  freeSlots_.Reserve(count + 1);
  size_t chunksNeeded = (count + 1 + kChunk - 1) / kChunk;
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
  Slot& s = SlotAt(i);
  s.get.Reset();
  s.complete.Reset();
  freeSlots_.Push(i);
}

TweenRunner::Slot* TweenRunner::FindSlot(TweenHandle h) {
  if (h.IsNull() || h.slot == 0 || h.slot >= index_.size()) return nullptr;
  return index_[h.slot].generation == h.generation ? &SlotAt(h.slot) : nullptr;
}

bool TweenRunner::IsActive(TweenHandle h) const {
  return const_cast<TweenRunner*>(this)->FindSlot(h) != nullptr;
}

void TweenRunner::MarkDead(WideStep& s) {
  s.flags |= kDead;
  Retire(s.slot);
  --active_;
  ++deadWides_;
}

void TweenRunner::MarkFloatDead(size_t i) {
  floats_.flags[i] |= kDead;
  Retire(floats_.slot[i]);
  --active_;
  ++deadFloats_;
  InvalidateFloat(i);
}

Tween TweenRunner::BeginFloat(ObjectId target, float end, float duration, Getter get,
                              const FloatSetter& set) {
  ++mutations_;  // the columns may move
  uint32_t i = AllocSlot();
  Slot& slot = SlotAt(i);
  slot.get = std::move(get);
  slot.wide = false;
  index_[i].step = static_cast<uint32_t>(floats_.size());
  floats_.PushBack(target, scaledClock_,
                   duration > 0 ? 1.0f / duration : std::numeric_limits<float>::infinity(), end, i,
                   set);
  ++active_;
  return Tween(TweenHandle{i, index_[i].generation});
}

Tween TweenRunner::Begin(ObjectId target, int dims, const float* end, float duration, Getter get,
                         Setter set) {
  ++mutations_;  // the step array may move
  uint32_t i = AllocSlot();
  Slot& slot = SlotAt(i);
  slot.get = std::move(get);
  slot.wide = true;
  index_[i].step = static_cast<uint32_t>(wides_.size());
  WideStep& s = wides_.emplace_back();
  s.target = target;
  s.startTime = scaledClock_;
  s.invDuration = duration > 0 ? 1.0f / duration : std::numeric_limits<float>::infinity();
  s.slot = i;
  s.dims = static_cast<uint8_t>(dims);
  s.set = set;
  for (int d = 0; d < dims; ++d) s.end[d] = end[d];
  ++active_;
  return Tween(TweenHandle{i, index_[i].generation});
}

Tween TweenRunner::BeginShake(ObjectId target, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut, Getter get, Setter set) {
  float params[4] = {strength.x, strength.y, strength.z, randomness};
  Tween t = Begin(target, 4, params, duration, std::move(get), set);
  WideStep& s = wides_.back();
  s.dims = 3;
  s.flags |= kShake | (fadeOut ? kFade : 0);
  s.vibrato = static_cast<uint8_t>(vibrato < 1 ? 1 : (vibrato > 255 ? 255 : vibrato));
  SlotAt(s.slot).seed =
      Engine::HasCurrent() ? Engine::Current().random().NextU32() : Mix(++shakeSeed_);
  return t;
}

void TweenRunner::ValueAt(const WideStep& s, float t, uint32_t seed, float* out) {
  if (s.flags & kShake) {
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
      Vector3 base = Direction(seed, 0) * ((j & 1) ? 1.0f : -1.0f);
      float angle = (Unit(seed, j, 3) * 2 - 1) * s.end[3];
      Vector3 d = Quaternion::AngleAxis(angle, Direction(seed, j)) * base;
      float amp = (s.flags & kFade) ? 1.0f - static_cast<float>(j) / n : 1.0f;
      return Vector3(d.x * s.end[0], d.y * s.end[1], d.z * s.end[2]) * amp;
    };
    Vector3 p = Vector3::LerpUnclamped(point(k), point(k + 1), f);
    out[0] = s.start[0] + p.x;
    out[1] = s.start[1] + p.y;
    out[2] = s.start[2] + p.z;
    out[3] = 0;
    return;
  }
  const float e = Ease(s.ease, t);
  for (int d = 0; d < 4; ++d) out[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
}

void TweenRunner::AdvanceFloat(size_t i, const ObjectTable* table) {
  FloatTweens& f = floats_;  // indexed afresh after every callable, which may move the columns
  if (f.flags[i] & kDead) return;
  if (!TweenTargetAlive(f.target[i], table)) {
    MarkFloatDead(i);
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
      f.from[i] = start[0];
    }
    if (f.flags[i] & kDead) return;
  }
  const float t = elapsed * f.invDuration[i];  // NaN or infinity for durations <= 0
  const bool done = !(t < 1 - kTweenEndSlack);
  const float value = done ? f.to[i] : f.from[i] + (f.to[i] - f.from[i]) * Ease(f.ease[i], t);
  if (f.call[i]) f.call[i](f.wordA[i], f.wordB[i], value);
  if (f.flags[i] & kDead) return;  // the setter killed it
  if (!done) return;
  MarkFloatDead(i);
  // The slot is freed by the compaction; the action leaves it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::AdvanceWide(size_t r, const ObjectTable* table) {
  WideStep* s = &wides_[r];
  if (s->flags & kDead) return;
  if (!TweenTargetAlive(s->target, table)) {
    MarkDead(*s);
    return;
  }
  const float elapsed = static_cast<float>(Clock(s->flags & kUnscaled) - s->startTime);
  if (elapsed < 0) return;       // still in its delay
  Slot& slot = SlotAt(s->slot);  // chunked: stays put while callables run
  if (!(s->flags & kStarted)) {
    s->flags |= kStarted;
    if (slot.get) {
      float start[4] = {0, 0, 0, 0};
      slot.get(start);
      s = &wides_[r];  // the getter may have started tweens
      for (int d = 0; d < 4; ++d) s->start[d] = start[d];
    }
    if (s->flags & kDead) return;
  }
  const float t = elapsed * s->invDuration;  // NaN or infinity for durations <= 0
  const bool done = !(t < 1 - kTweenEndSlack);
  float value[4] = {0, 0, 0, 0};
  if (done)
    for (int d = 0; d < 4; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
  else
    ValueAt(*s, t, slot.seed, value);
  if (s->set) {
    s->set(value);
    s = &wides_[r];
  }
  if (s->flags & kDead) return;  // the setter killed it
  if (!done) return;
  MarkDead(*s);
  // The slot is freed by the compaction; the action leaves it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::CompactFloats() {
  for (size_t r = 0; r < floats_.size(); ++r)
    if (floats_.flags[r] & kDead) FreeSlot(floats_.slot[r]);
  floats_.Compact(kDead);
  for (size_t w = 0; w < floats_.size(); ++w)
    index_[floats_.slot[w]].step = static_cast<uint32_t>(w);
  deadFloats_ = 0;
}

void TweenRunner::CompactWides() {
  size_t w = 0;
  for (size_t r = 0; r < wides_.size(); ++r) {
    if (wides_[r].flags & kDead) {
      FreeSlot(wides_[r].slot);
      continue;
    }
    if (w != r) {
      wides_[w] = wides_[r];
      index_[wides_[w].slot].step = static_cast<uint32_t>(w);
    }
    ++w;
  }
  wides_.resize(w);
  deadWides_ = 0;
}

void TweenRunner::UpdateFloats(const ObjectTable* table) {
  // Tweens started by the callables below land past n and wait for the next update.
  const size_t n = floats_.size();
  const double clocks[2] = {scaledClock_, unscaledClock_};
  for (size_t first = 0; first < n; first += kBlock) {
    const size_t end = std::min(n, first + kBlock);
    floats_.Values(first, end, clocks, blockValues_);
    blockFirst_ = first;
    blockEnd_ = end;
    // Runs of setters of one type apply the computed values; whatever they stop
    // at (a tween to start, end or drop, or another setter type) takes its own step.
    size_t r = first;
    while (r < end) {
      const FloatSetterRun run{blockValues_,
                               first,
                               floats_.run.data(),
                               floats_.wordA.data(),
                               floats_.wordB.data(),
                               floats_.target.data(),
                               table,
                               &mutations_};
      const FloatRunFn fn = floats_.run[r];
      const size_t next = fn ? fn(run, r, end) : r;
      if (next != r) {
        r = next;
        continue;
      }
      AdvanceFloat(r, table);
      ++r;
    }
  }
  blockFirst_ = blockEnd_ = 0;
  if (deadFloats_ != 0) CompactFloats();
}

void TweenRunner::UpdateWides(const ObjectTable* table) {
  // Tweens started by the callables below land past n and wait for the next update.
  const size_t n = wides_.size();
  const double clocks[2] = {scaledClock_, unscaledClock_};
  static_assert(kUnscaled == 1, "the flag indexes clocks");
  WideStep* base = wides_.data();
  uint32_t seen = mutations_;
  for (size_t r = 0; r < n; ++r) {
    // The common case inline: a plain tween that is moving, alive and not ending.
    WideStep& s = base[r];
    const float t = static_cast<float>(clocks[s.flags & kUnscaled] - s.startTime) * s.invDuration;
    if ((s.flags & ~kUnscaled) == kStarted && FloatBits(t) < kMovingBits &&
        TweenTargetAlive(s.target, table)) [[likely]] {
      float value[4];
      const float e = Ease(s.ease, t);
      for (int d = 0; d < 4; ++d) value[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
      s.set(value);
    } else {
      AdvanceWide(r, table);
    }
    // A callable that started a tween may have moved the array.
    if (mutations_ != seen) [[unlikely]] {
      seen = mutations_;
      base = wides_.data();
    }
  }
  if (deadWides_ != 0) CompactWides();
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  const ObjectTable* table = Engine::HasCurrent() ? &ObjectTable::Current() : nullptr;
  scaledClock_ += deltaTime;
  unscaledClock_ += unscaledDeltaTime;
  UpdateFloats(table);
  UpdateWides(table);
}

void TweenRunner::Kill(TweenHandle h) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  if (slot->wide)
    MarkDead(wides_[StepOf(h.slot)]);
  else
    MarkFloatDead(StepOf(h.slot));
}

void TweenRunner::CompleteFloat(TweenHandle h, Slot& slot) {
  const size_t i = StepOf(h.slot);  // no compaction runs before it ends
  const bool targetGone = !TweenTargetAlive(
      floats_.target[i], Engine::HasCurrent() ? &ObjectTable::Current() : nullptr);
  if (!targetGone && floats_.call[i]) {
    floats_.call[i](floats_.wordA[i], floats_.wordB[i], floats_.to[i]);
    if (!FindSlot(h)) return;  // the setter killed it
  }
  MarkFloatDead(i);
  if (targetGone) return;
  // The slot itself is freed by the next update's compaction; the action leaves
  // it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::CompleteWide(TweenHandle h, Slot& slot) {
  WideStep* s = &wides_[StepOf(h.slot)];
  const bool targetGone =
      !TweenTargetAlive(s->target, Engine::HasCurrent() ? &ObjectTable::Current() : nullptr);
  if (!targetGone && s->set && (!(s->flags & kShake) || (s->flags & kStarted))) {
    float value[4] = {0, 0, 0, 0};
    for (int d = 0; d < 4; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
    s->set(value);
    if (!FindSlot(h)) return;  // the setter killed it
    s = &wides_[StepOf(h.slot)];
  }
  MarkDead(*s);
  if (targetGone) return;
  // The slot itself is freed by the next update's compaction; the action leaves
  // it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::Complete(TweenHandle h) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  if (slot->wide)
    CompleteWide(h, *slot);
  else
    CompleteFloat(h, *slot);
}

void TweenRunner::SetEase(TweenHandle h, EaseKind ease) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  if (slot->wide) {
    wides_[StepOf(h.slot)].ease = ease;
  } else {
    floats_.ease[StepOf(h.slot)] = FloatTweens::Stored(ease);
    InvalidateFloat(StepOf(h.slot));
  }
}

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  // Counted from the start call, which is the current clock of its time base.
  if (slot->wide) {
    WideStep& s = wides_[StepOf(h.slot)];
    if (!(s.flags & kStarted)) s.startTime = Clock(s.flags & kUnscaled) + seconds;
  } else {
    const size_t i = StepOf(h.slot);
    if (!(floats_.flags[i] & kStarted))
      floats_.startTime[i] = Clock(floats_.flags[i] & kUnscaled) + seconds;
    InvalidateFloat(i);
  }
}

void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  // Keep the time already run (or still to wait) when the time base changes.
  auto apply = [&](double& startTime, uint8_t& flags) {
    bool was = flags & kUnscaled;
    if (was == unscaled) return;
    startTime = Clock(unscaled) - (Clock(was) - startTime);
    flags = unscaled ? (flags | kUnscaled) : (flags & ~kUnscaled);
  };
  if (slot->wide) {
    WideStep& s = wides_[StepOf(h.slot)];
    apply(s.startTime, s.flags);
  } else {
    apply(floats_.startTime[StepOf(h.slot)], floats_.flags[StepOf(h.slot)]);
    InvalidateFloat(StepOf(h.slot));
  }
}

void TweenRunner::SetCompletion(TweenHandle h, Completion completion) {
  if (Slot* slot = FindSlot(h)) slot->complete = std::move(completion);
}

}  // namespace boxer
