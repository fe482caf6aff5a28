#include "platform/tween/tween_steps.h"

#include <bit>
#include <cstring>

#include "platform/tween/easing.h"

namespace boxer {

namespace {

// Four lanes, in the compiler's portable vector types (SSE on x86, NEON on ARM).
using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));
using F2 = float __attribute__((vector_size(8)));
using D2 = double __attribute__((vector_size(16)));

// A progress is moving (0 <= t < 1 - slack) when its bits, read as a signed
// integer, lie in [0, these): negative values have the sign bit, and
// infinities and NaN have larger bits.
const int32_t kMovingBits = std::bit_cast<int32_t>(1 - kTweenEndSlack);

template <class T>
T Load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <int N>
[[gnu::always_inline]] inline F4 PowLanes(F4 t) {
  F4 r = {1, 1, 1, 1};
  for (int i = 0; i < N; ++i) r *= t;
  return r;
}

// The curves the value pass runs four lanes at a time. The operations are the
// scalar curve's, in its order, so a value does not depend on which path made it.
template <EaseKind K>
[[gnu::always_inline]] inline F4 EaseLanes(F4 t) {
  const F4 one = {1, 1, 1, 1};
  if constexpr (K == EaseKind::InQuad) return PowLanes<2>(t);
  if constexpr (K == EaseKind::OutQuad) return one - PowLanes<2>(one - t);
  if constexpr (K == EaseKind::InCubic) return PowLanes<3>(t);
  if constexpr (K == EaseKind::OutCubic) return one - PowLanes<3>(one - t);
  if constexpr (K == EaseKind::InQuart) return PowLanes<4>(t);
  if constexpr (K == EaseKind::OutQuart) return one - PowLanes<4>(one - t);
  if constexpr (K == EaseKind::Linear) return t;
}

// Tweens that share one time base and one curve, in groups of four lanes.
template <EaseKind K>
void GroupLanes(const TweenSteps& f, size_t i, size_t end, double now, float* out) {
  const D2 nows = {now, now};
  const F4 zero = {0, 0, 0, 0};
  const F4 endLess = zero + (1 - kTweenEndSlack);
  const I4 skip = {-1, -1, -1, -1};
  const double* start = f.startTime.data();
  const float* inv = f.invDuration.data();
  const float* from = f.from.data();
  const float* to = f.to.data();
  for (; i < end; i += 4, out += 4) {
    const F2 lo = __builtin_convertvector(nows - Load<D2>(start + i), F2);
    const F2 hi = __builtin_convertvector(nows - Load<D2>(start + i + 2), F2);
    const F4 t = __builtin_shufflevector(lo, hi, 0, 1, 2, 3) * Load<F4>(inv + i);
    // NaN compares false; -0 never comes out of the subtraction.
    const I4 live = (t >= zero) & (t < endLess);
    const F4 a = Load<F4>(from + i);
    const F4 v = a + (Load<F4>(to + i) - a) * EaseLanes<K>(t);
    const I4 result = ((I4)v & live) | (skip & ~live);
    std::memcpy(out, &result, sizeof result);
  }
}

// The group's values in lanes for a lane curve; false for another curve.
bool LanesFor(EaseKind kind, const TweenSteps& f, size_t i, size_t count, double now, float* out) {
  switch (kind) {
#define BOXER_LANES(K)                                  \
  case EaseKind::K:                                     \
    GroupLanes<EaseKind::K>(f, i, i + count, now, out); \
    return true;
    BOXER_LANES(Linear)
    BOXER_LANES(InQuad)
    BOXER_LANES(OutQuad)
    BOXER_LANES(InCubic)
    BOXER_LANES(OutCubic)
    BOXER_LANES(InQuart)
    BOXER_LANES(OutQuart)
#undef BOXER_LANES
    default:
      return false;
  }
}

// Runs the group of `count` tweens at i (a multiple of eight) in lanes when
// they are started on one time base with one lane curve; false when they are not.
bool TryLanes(const TweenSteps& f, size_t i, size_t count, const double clocks[2], float* out) {
  constexpr uint8_t kPlain = TweenSteps::kStarted;
  constexpr uint8_t kUnscaledPlain = TweenSteps::kStarted | TweenSteps::kUnscaled;
  constexpr uint64_t kBytes = 0x0101010101010101ull;
  const uint8_t first = f.flags[i];
  const EaseKind kind = f.ease[i];
  if (first != kPlain && first != kUnscaledPlain) return false;
  // Word-wide compares: eight flags and eight curves at a time.
  const uint64_t flags8 = kBytes * first;
  const uint64_t ease8 = kBytes * static_cast<uint8_t>(kind);
  for (size_t k = i; k < i + count; k += 8)
    if (Load<uint64_t>(&f.flags[k]) != flags8 || Load<uint64_t>(&f.ease[k]) != ease8) return false;
  return LanesFor(kind, f, i, count, clocks[first & TweenSteps::kUnscaled], out);
}

}  // namespace

void TweenSteps::Reserve(size_t n) {
  startTime.reserve(n);
  invDuration.reserve(n);
  from.reserve(n);
  to.reserve(n);
  ease.reserve(n);
  flags.reserve(n);
  target.reserve(n);
  kind.reserve(n);
  wordA.reserve(n);
  wordB.reserve(n);
  call.reserve(n);
  slot.reserve(n);
}

void TweenSteps::PushBack(ObjectId t, double start, float inv, float end, uint32_t s, uint8_t f,
                          const FloatSetter& set) {
  startTime.push_back(start);
  invDuration.push_back(inv);
  from.push_back(0);
  to.push_back(end);
  ease.push_back(Stored(EaseKind::Unset));
  flags.push_back(f);
  target.push_back(t);
  kind.push_back(set.kind);
  wordA.push_back(set.a);
  wordB.push_back(set.b);
  call.push_back(set.call);
  slot.push_back(s);
}

namespace {
// One column at a time: two memory streams per pass rather than two per column at once.
template <class T>
void KeepLive(std::vector<T>& column, const std::vector<uint8_t>& flags, uint8_t deadBit) {
  size_t w = 0;
  // Branch-free: every step is copied down, and w only moves past the kept ones.
  T* c = column.data();
  const uint8_t* f = flags.data();
  for (size_t r = 0, n = column.size(); r < n; ++r) {
    c[w] = c[r];
    w += !(f[r] & deadBit);
  }
  column.resize(w);
}
}  // namespace

void TweenSteps::Compact(uint8_t deadBit) {
  KeepLive(startTime, flags, deadBit);
  KeepLive(invDuration, flags, deadBit);
  KeepLive(from, flags, deadBit);
  KeepLive(to, flags, deadBit);
  KeepLive(ease, flags, deadBit);
  KeepLive(target, flags, deadBit);
  KeepLive(kind, flags, deadBit);
  KeepLive(wordA, flags, deadBit);
  KeepLive(wordB, flags, deadBit);
  KeepLive(call, flags, deadBit);
  KeepLive(slot, flags, deadBit);
  KeepLive(flags, flags, deadBit);  // last: the others read it
}

size_t TweenSteps::BytesPerTween() {
  return sizeof(double) + 3 * sizeof(float) + sizeof(EaseKind) + sizeof(uint8_t) +
         sizeof(ObjectId) + sizeof(SetterKind) + 2 * sizeof(SetterWord) + sizeof(FloatCallFn) +
         sizeof(uint32_t);
}

void TweenSteps::Values(size_t begin, size_t end, const double clocks[2], float* out) const {
  const float skip = FloatSetterRun::Skip();
  auto one = [&](size_t i) {
    const uint8_t f = flags[i];
    if ((f & ~kUnscaled) != kStarted) return skip;
    const float t = static_cast<float>(clocks[f & kUnscaled] - startTime[i]) * invDuration[i];
    const int32_t bits = std::bit_cast<int32_t>(t);
    if (bits < 0 || bits >= kMovingBits) return skip;
    return from[i] + (to[i] - from[i]) * Ease(ease[i], t);
  };
  // Groups of 32 in lanes when they can be; the rest one by one.
  constexpr size_t kGroup = 32;
  size_t i = begin;
  for (; i + kGroup <= end; i += kGroup)
    if (!TryLanes(*this, i, kGroup, clocks, out + (i - begin)))
      for (size_t k = i; k < i + kGroup; ++k) out[k - begin] = one(k);
  for (; i < end; ++i) out[i - begin] = one(i);
}

}  // namespace boxer
