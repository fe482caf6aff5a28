#include "platform/tween/tween_runner.h"

#include <cassert>
#include <cmath>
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

}  // namespace

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Current() {
  return Engine::Current().System<TweenRunner>();
}

size_t TweenRunner::BytesPerTween() {
  return sizeof(Step) + sizeof(Slot);
}

void TweenRunner::Reserve(size_t count) {
  steps_.reserve(count);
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
  s.set.Reset();
  s.complete.Reset();
  s.nextFree = freeHead_;
  freeHead_ = i;
}

TweenRunner::Step* TweenRunner::Find(TweenHandle h) {
  if (h.IsNull() || h.slot == 0 || h.slot >= slotCount_) return nullptr;
  Slot& s = SlotAt(h.slot);
  return s.generation == h.generation ? &steps_[s.step] : nullptr;
}
const TweenRunner::Step* TweenRunner::Find(TweenHandle h) const {
  return const_cast<TweenRunner*>(this)->Find(h);
}

void TweenRunner::MarkDead(Step& s) {
  s.flags |= kDead;
  Slot& slot = SlotAt(s.slot);
  if (++slot.generation == 0) slot.generation = 1;
  --active_;
}

Tween TweenRunner::Begin(ObjectId target, int dims, const float* end, float duration, Getter get,
                         Setter set) {
  uint32_t i = AllocSlot();
  Slot& slot = SlotAt(i);
  slot.get = std::move(get);
  slot.set = std::move(set);
  slot.step = static_cast<uint32_t>(steps_.size());
  Step& s = steps_.emplace_back();
  s.target = target;
  s.duration = duration;
  s.slot = i;
  s.dims = static_cast<uint8_t>(dims);
  for (int d = 0; d < dims; ++d) s.end[d] = end[d];
  ++active_;
  return Tween(TweenHandle{i, slot.generation});
}

Tween TweenRunner::BeginShake(ObjectId target, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut, Getter get, Setter set) {
  float params[4] = {strength.x, strength.y, strength.z, randomness};
  Tween t = Begin(target, 3, params, duration, std::move(get), std::move(set));
  Step& s = steps_.back();
  s.dims = 3;
  s.end[3] = randomness;
  s.flags |= kShake | (fadeOut ? kFade : 0);
  s.vibrato = static_cast<uint8_t>(vibrato < 1 ? 1 : (vibrato > 255 ? 255 : vibrato));
  s.seed = Engine::HasCurrent() ? Engine::Current().random().NextU32() : Mix(++shakeSeed_);
  return t;
}

void TweenRunner::ValueAt(const Step& s, float t, float* out) {
  if (!(s.flags & kShake)) {
    float e = Ease(s.ease, t);
    for (int d = 0; d < s.dims; ++d) out[d] = s.start[d] + (s.end[d] - s.start[d]) * e;
    return;
  }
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
    float amp = (s.flags & kFade) ? 1.0f - static_cast<float>(j) / n : 1.0f;
    return Vector3(d.x * s.end[0], d.y * s.end[1], d.z * s.end[2]) * amp;
  };
  Vector3 p = Vector3::LerpUnclamped(point(k), point(k + 1), f);
  out[0] = s.start[0] + p.x;
  out[1] = s.start[1] + p.y;
  out[2] = s.start[2] + p.z;
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
  ObjectTable* table = Engine::HasCurrent() ? &ObjectTable::Current() : nullptr;
  const size_t n = steps_.size();
  size_t w = 0;
  for (size_t r = 0; r < n; ++r) {
    Step* s = &steps_[r];
    if (s->flags & kDead) {
      FreeSlot(s->slot);
      continue;
    }
    if (!s->target.IsNull() && (!table || !table->Get(s->target))) {
      MarkDead(*s);
      FreeSlot(s->slot);
      continue;
    }
    float dt = (s->flags & kUnscaled) ? unscaledDeltaTime : deltaTime;
    if (s->delay > 0) {
      s->delay -= dt;
      if (s->delay > 0) {
        if (w != r) {
          steps_[w] = *s;
          SlotAt(steps_[w].slot).step = static_cast<uint32_t>(w);
        }
        ++w;
        continue;
      }
      dt = -s->delay;  // the rest of the frame counts towards the motion
      s->delay = 0;
    }
    const uint32_t slotIndex = s->slot;
    Slot& slot = SlotAt(slotIndex);  // chunked: stays put while callables run
    if (!(s->flags & kStarted)) {
      s->flags |= kStarted;
      if (slot.get) {
        float start[4] = {0, 0, 0, 0};
        slot.get(start);
        s = &steps_[r];  // the getter may have started tweens
        for (int d = 0; d < 4; ++d) s->start[d] = start[d];
      }
      if (s->flags & kDead) {
        FreeSlot(slotIndex);
        continue;
      }
    }
    s->elapsed += dt;
    const bool done = s->duration <= 0 || s->elapsed >= s->duration * (1 - kEndSlack);
    float value[4];
    if (done)
      for (int d = 0; d < 4; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
    else
      ValueAt(*s, s->elapsed / s->duration, value);
    if (slot.set) {
      slot.set(value);
      s = &steps_[r];
    }
    if (s->flags & kDead) {  // the setter killed it
      FreeSlot(slotIndex);
      continue;
    }
    if (done) {
      MarkDead(*s);
      Completion complete = std::move(slot.complete);
      FreeSlot(slotIndex);
      if (complete) complete();
      continue;
    }
    if (w != r) {
      steps_[w] = *s;
      SlotAt(slotIndex).step = static_cast<uint32_t>(w);
    }
    ++w;
  }
  // Tweens started by the callables above wait for the next update.
  for (size_t r = n; r < steps_.size(); ++r) {
    if (steps_[r].flags & kDead) {
      FreeSlot(steps_[r].slot);
      continue;
    }
    if (w != r) {
      steps_[w] = steps_[r];
      SlotAt(steps_[w].slot).step = static_cast<uint32_t>(w);
    }
    ++w;
  }
  steps_.resize(w);
}

void TweenRunner::Kill(TweenHandle h) {
  if (Step* s = Find(h)) MarkDead(*s);
}

void TweenRunner::Complete(TweenHandle h) {
  Step* s = Find(h);
  if (!s) return;
  const bool targetGone =
      !s->target.IsNull() && (!Engine::HasCurrent() || !ObjectTable::Current().Get(s->target));
  const uint32_t slotIndex = s->slot;
  Slot& slot = SlotAt(slotIndex);
  if (!targetGone && slot.set && (!(s->flags & kShake) || (s->flags & kStarted))) {
    float value[4];
    for (int d = 0; d < 4; ++d) value[d] = (s->flags & kShake) ? s->start[d] : s->end[d];
    slot.set(value);
    s = Find(h);
    if (!s) return;  // the setter killed it
  }
  MarkDead(*s);
  if (targetGone) return;
  // The slot is freed at the next update; the action leaves it now so it runs once.
  Completion complete = std::move(slot.complete);
  if (complete) complete();
}

void TweenRunner::SetEase(TweenHandle h, EaseKind ease) {
  if (Step* s = Find(h)) s->ease = ease;
}

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
  if (Step* s = Find(h)) s->delay = seconds;
}

void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
  if (Step* s = Find(h)) s->flags = unscaled ? (s->flags | kUnscaled) : (s->flags & ~kUnscaled);
}

void TweenRunner::SetCompletion(TweenHandle h, Completion completion) {
  if (Find(h)) SlotAt(h.slot).complete = std::move(completion);
}

}  // namespace boxer
