#include "platform/tween/tween_runner.h"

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

// Progress this close to the end counts as the end, so 60 steps of 1/60 s
// finish a one-second tween on the 60th update despite float rounding.
constexpr float kEndSlack = 1e-5f;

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
const uint32_t kMovingBits = FloatBits(1 - kEndSlack);

[[gnu::always_inline]] inline bool TargetAlive(ObjectId target, const ObjectTable* table) {
  return target.IsNull() || (table && table->Get(target));
}

}  // namespace

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  return Engine::Current().System<TweenRunner>();
}

size_t TweenRunner::BytesPerTween() {
  return sizeof(FloatStep) + sizeof(Slot);
}

void TweenRunner::Reserve(size_t count) {
  floats_.reserve(count);
  wides_.reserve(count);
  size_t chunksNeeded = (count + 1 + kChunk - 1) / kChunk;
  chunks_.reserve(chunksNeeded);
  while (chunks_.size() < chunksNeeded) chunks_.push_back(std::make_unique<Chunk>());
}

uint32_t TweenRunner::AllocSlot() {
  if (freeHead_ != 0) {
    uint32_t i = freeHead_;
    freeHead_ = SlotAt(i).nextFree;
    return i;
  }
  uint32_t i = slotCount_++;
  if (i / kChunk >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
  return i;
}

void TweenRunner::FreeSlot(uint32_t i) {
  Slot& s = SlotAt(i);
  s.get.Reset();
  s.complete.Reset();
  s.nextFree = freeHead_;
  freeHead_ = i;
}

TweenRunner::Slot* TweenRunner::FindSlot(TweenHandle h) {
  if (h.IsNull() || h.slot == 0 || h.slot >= slotCount_) return nullptr;
  Slot& s = SlotAt(h.slot);
  return s.generation == h.generation ? &s : nullptr;
}

bool TweenRunner::IsActive(TweenHandle h) const {
  return const_cast<TweenRunner*>(this)->FindSlot(h) != nullptr;
}

template <int W>
void TweenRunner::MarkDead(Step<W>& s) {
  s.flags |= kDead;
  Slot& slot = SlotAt(s.slot);
  if (++slot.generation == 0) slot.generation = 1;
  --active_;
  ++DeadCount<W>();
}

Tween TweenRunner::Begin(ObjectId target, int dims, const float* end, float duration, Getter get,
                         Setter set) {
  ++mutations_;  // the step array may move
  uint32_t i = AllocSlot();
  Slot& slot = SlotAt(i);
  slot.get = std::move(get);
  slot.wide = dims > 1;
  auto fill = [&](auto& steps) {
    slot.step = static_cast<uint32_t>(steps.size());
    auto& s = steps.emplace_back();
    s.target = target;
    s.startTime = scaledClock_;
    s.invDuration = duration > 0 ? 1.0f / duration : std::numeric_limits<float>::infinity();
    s.slot = i;
    s.dims = static_cast<uint8_t>(dims);
    s.set = set;
    for (int d = 0; d < dims; ++d) s.end[d] = end[d];
  };
  if (slot.wide)
    fill(wides_);
  else
    fill(floats_);
  ++active_;
  return Tween(TweenHandle{i, slot.generation});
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

template <int W>
void TweenRunner::ValueAt(const Step<W>& s, float t, uint32_t seed, float* out) {
  if constexpr (W == 4) {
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
  }
  (void)seed;
  const float e = Ease(s.ease, t);
  for (int d = 0; d < W; ++d) out[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
}

template <int W>
void TweenRunner::Advance(size_t r, const ObjectTable* table) {
  auto& steps = Steps<W>();
  Step<W>* s = &steps[r];
  if (s->flags & kDead) return;
  if (!TargetAlive(s->target, table)) {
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
      s = &steps[r];  // the getter may have started tweens
      for (int d = 0; d < W; ++d) s->start[d] = start[d];
    }
    if (s->flags & kDead) return;
  }
  const float t = elapsed * s->invDuration;  // NaN or infinity for durations <= 0
  const bool done = !(t < 1 - kEndSlack);
  float value[4] = {0, 0, 0, 0};
  if (done)
    for (int d = 0; d < W; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
  else
    ValueAt(*s, t, slot.seed, value);
  if (s->set) {
    s->set(value);
    s = &steps[r];
  }
  if (s->flags & kDead) return;  // the setter killed it
  if (!done) return;
  MarkDead(*s);
  // The slot is freed by Compact; the action leaves it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

template <int W>
void TweenRunner::Compact() {
  auto& steps = Steps<W>();
  size_t w = 0;
  for (size_t r = 0; r < steps.size(); ++r) {
    if (steps[r].flags & kDead) {
      FreeSlot(steps[r].slot);
      continue;
    }
    if (w != r) {
      steps[w] = steps[r];
      SlotAt(steps[w].slot).step = static_cast<uint32_t>(w);
    }
    ++w;
  }
  steps.resize(w);
  DeadCount<W>() = 0;
}

template <int W>
void TweenRunner::UpdateSteps(const ObjectTable* table) {
  auto& steps = Steps<W>();
  // Tweens started by the callables below land past n and wait for the next update.
  const size_t n = steps.size();
  const double clocks[2] = {scaledClock_, unscaledClock_};
  static_assert(kUnscaled == 1, "the flag indexes clocks");
  Step<W>* base = steps.data();
  uint32_t seen = mutations_;
  for (size_t r = 0; r < n; ++r) {
    // The common case inline: a plain tween that is moving, alive and not ending.
    Step<W>& s = base[r];
    const float t = static_cast<float>(clocks[s.flags & kUnscaled] - s.startTime) * s.invDuration;
    if ((s.flags & ~kUnscaled) == kStarted && FloatBits(t) < kMovingBits &&
        TargetAlive(s.target, table)) [[likely]] {
      float value[W];
      const float e = Ease(s.ease, t);
      for (int d = 0; d < W; ++d) value[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
      s.set(value);
    } else {
      Advance<W>(r, table);
    }
    // A callable that started a tween may have moved the array.
    if (mutations_ != seen) [[unlikely]] {
      seen = mutations_;
      base = steps.data();
    }
  }
  if (DeadCount<W>() != 0) Compact<W>();
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  const ObjectTable* table = Engine::HasCurrent() ? &ObjectTable::Current() : nullptr;
  scaledClock_ += deltaTime;
  unscaledClock_ += unscaledDeltaTime;
  UpdateSteps<1>(table);
  UpdateSteps<4>(table);
}

void TweenRunner::Kill(TweenHandle h) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  if (slot->wide)
    MarkDead(wides_[slot->step]);
  else
    MarkDead(floats_[slot->step]);
}

template <int W>
void TweenRunner::CompleteStep(TweenHandle h, Slot& slot) {
  Step<W>* s = &Steps<W>()[slot.step];
  const bool targetGone =
      !TargetAlive(s->target, Engine::HasCurrent() ? &ObjectTable::Current() : nullptr);
  if (!targetGone && s->set && (!(s->flags & kShake) || (s->flags & kStarted))) {
    float value[4] = {0, 0, 0, 0};
    for (int d = 0; d < W; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
    s->set(value);
    if (!FindSlot(h)) return;  // the setter killed it
    s = &Steps<W>()[slot.step];
  }
  MarkDead(*s);
  if (targetGone) return;
  // The slot itself is freed by the next update's Compact; the action leaves it now so it runs
  // once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::Complete(TweenHandle h) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  if (slot->wide)
    CompleteStep<4>(h, *slot);
  else
    CompleteStep<1>(h, *slot);
}

void TweenRunner::SetEase(TweenHandle h, EaseKind ease) {
  if (Slot* slot = FindSlot(h)) {
    if (slot->wide)
      wides_[slot->step].ease = ease;
    else
      floats_[slot->step].ease = ease;
  }
}

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  auto apply = [&](auto& s) {
    // Counted from the start call, which is the current clock of its time base.
    if (!(s.flags & kStarted)) s.startTime = Clock(s.flags & kUnscaled) + seconds;
  };
  if (slot->wide)
    apply(wides_[slot->step]);
  else
    apply(floats_[slot->step]);
}

void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
  Slot* slot = FindSlot(h);
  if (!slot) return;
  auto apply = [&](auto& s) {
    bool was = s.flags & kUnscaled;
    if (was == unscaled) return;
    // Keep the time already run (or still to wait) when the time base changes.
    s.startTime = Clock(unscaled) - (Clock(was) - s.startTime);
    s.flags = unscaled ? (s.flags | kUnscaled) : (s.flags & ~kUnscaled);
  };
  if (slot->wide)
    apply(wides_[slot->step]);
  else
    apply(floats_[slot->step]);
}

void TweenRunner::SetCompletion(TweenHandle h, Completion completion) {
  if (Slot* slot = FindSlot(h)) slot->complete = std::move(completion);
}

}  // namespace boxer
