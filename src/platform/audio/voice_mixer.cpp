#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace boxer {
namespace {

// Below this many clip frames per output frame a voice is treated as stopped in place:
// it makes no audible sound and would take hours to move a frame.
constexpr double kMinStep = 1e-4;

// Frames that can be mixed from v.position without touching the clip's last frame
// pair boundary, so the loop body needs no bounds checks. The one-step margin keeps
// rounding in the running position from ever reaching an out-of-range index.
int SafeRun(double pos, double step, uint32_t frames, int limit) {
  double room;
  if (step > 0) {
    room = (double(frames) - 1.0 - pos) / step;
  } else {
    if (pos >= double(frames) - 1.0) return 0;
    room = pos / -step;
  }
  if (!(room >= 1.0)) return 0;
  return room >= double(limit) ? limit : int(room);
}

// Four lanes of the run at a time, in the compiler's portable vector types (SSE on
// x86, NEON on ARM). Each lane does the scalar tail's arithmetic, so a frame mixes to
// the same float whichever path takes it.
using F4 = float __attribute__((vector_size(16)));
using U4 = uint32_t __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(float* p, F4 v) {
  std::memcpy(p, &v, sizeof v);
}

// The fraction of a 32.32 position as a float. Its top 31 bits are plenty for a
// float's 24 and convert as a signed integer, which every vector unit does in one step.
float Fraction(uint64_t p) {
  return float(int32_t(uint32_t(p) >> 1)) * (1.0f / 2147483648.0f);
}
F4 Fraction(U4 p) {
  return __builtin_convertvector(I4(p >> 1), F4) * (1.0f / 2147483648.0f);
}

// The run steps a 32.32 fixed-point position: an integer add per frame and one
// conversion for the fraction, where a double position costs four conversions. Four
// frames at a time, the whole parts stay in scalar registers, where they address the
// clip, and the fractions step in a vector, where they weigh it. Gains ramp from gl,
// gr by dl, dr a frame.
template <int Channels, bool Ramp>
void MixRun(const float* __restrict d, double& pos, double step, int count, float*& out, float& gl,
            float& gr, float dl, float dr) {
  constexpr double kOne = 4294967296.0;
  uint64_t p = uint64_t(int64_t(pos * kOne));
  const uint64_t s = uint64_t(std::llround(step * kOne));
  float* __restrict o = out;
  int j = 0;
  if (count >= 4) {
    const U4 s4 = U4{} + uint32_t(4 * s);
    U4 fr = {uint32_t(p), uint32_t(p + s), uint32_t(p + 2 * s), uint32_t(p + 3 * s)};
    const F4 g = {gl, gr, gl, gr}, dg = {dl, dr, dl, dr};
    F4 jj = {0, 0, 1, 1};
    for (; j + 4 <= count; j += 4) {
      const float* f0 = d + Channels * (p >> 32);
      const float* f1 = d + Channels * ((p + s) >> 32);
      const float* f2 = d + Channels * ((p + 2 * s) >> 32);
      const float* f3 = d + Channels * ((p + 3 * s) >> 32);
      p += 4 * s;
      const F4 f = Fraction(fr);
      fr += s4;
      F4 g01 = g, g23 = g;
      if constexpr (Ramp) {
        g01 = g + dg * jj;
        g23 = g + dg * (jj + 2.0f);
        jj += 4.0f;
      }
      F4 v01, v23;
      if constexpr (Channels == 1) {
        // Each frame's sample pair in one load: (a, b) of frames 0..3 regrouped to a, b.
        using F2 = float __attribute__((vector_size(8)));
        F2 q0, q1, q2, q3;
        std::memcpy(&q0, f0, sizeof q0);
        std::memcpy(&q1, f1, sizeof q1);
        std::memcpy(&q2, f2, sizeof q2);
        std::memcpy(&q3, f3, sizeof q3);
        const F4 q01 = __builtin_shufflevector(q0, q1, 0, 1, 2, 3);
        const F4 q23 = __builtin_shufflevector(q2, q3, 0, 1, 2, 3);
        const F4 a = __builtin_shufflevector(q01, q23, 0, 2, 4, 6);
        const F4 b = __builtin_shufflevector(q01, q23, 1, 3, 5, 7);
        const F4 v = a + (b - a) * f;
        v01 = __builtin_shufflevector(v, v, 0, 0, 1, 1);
        v23 = __builtin_shufflevector(v, v, 2, 2, 3, 3);
      } else {
        // A frame and the next, left and right: (l0, r0, l1, r1).
        const F4 q0 = Load4(f0), q1 = Load4(f1), q2 = Load4(f2), q3 = Load4(f3);
        const F4 a01 = __builtin_shufflevector(q0, q1, 0, 1, 4, 5);
        const F4 b01 = __builtin_shufflevector(q0, q1, 2, 3, 6, 7);
        const F4 a23 = __builtin_shufflevector(q2, q3, 0, 1, 4, 5);
        const F4 b23 = __builtin_shufflevector(q2, q3, 2, 3, 6, 7);
        v01 = a01 + (b01 - a01) * __builtin_shufflevector(f, f, 0, 0, 1, 1);
        v23 = a23 + (b23 - a23) * __builtin_shufflevector(f, f, 2, 2, 3, 3);
      }
      Store4(o, Load4(o) + v01 * g01);
      Store4(o + 4, Load4(o + 4) + v23 * g23);
      o += 8;
    }
  }
  for (; j < count; ++j) {
    const float* q = d + Channels * (p >> 32);
    const float f = Fraction(p);
    float l = gl, r = gr;
    if constexpr (Ramp) {
      l += dl * float(j);
      r += dr * float(j);
    }
    if constexpr (Channels == 1) {
      const float v = q[0] + (q[1] - q[0]) * f;
      o[0] += v * l;
      o[1] += v * r;
    } else {
      o[0] += (q[0] + (q[2] - q[0]) * f) * l;
      o[1] += (q[1] + (q[3] - q[1]) * f) * r;
    }
    o += 2;
    p += s;
  }
  pos = double(int64_t(p)) / kOne;
  if constexpr (Ramp) {
    gl += dl * float(count);
    gr += dr * float(count);
  }
  out = o;
}

// One frame at any in-range position; the frame after the last is the first when
// looping, silence otherwise.
void MixOne(const VoiceState& v, double pos, float* o, float gl, float gr) {
  int64_t idx = int64_t(pos);
  if (idx >= int64_t(v.frames)) idx = int64_t(v.frames) - 1;
  float f = float(pos - double(idx));
  int64_t next = idx + 1;
  bool haveNext = next < int64_t(v.frames) || v.loop;
  if (next >= int64_t(v.frames)) next = 0;
  if (v.channels == 1) {
    float a = v.data[idx];
    float b = haveNext ? v.data[next] : 0.0f;
    float s = a + (b - a) * f;
    o[0] += s * gl;
    o[1] += s * gr;
  } else {
    const float* q = v.data + 2 * idx;
    const float* n = v.data + 2 * next;
    float bl = haveNext ? n[0] : 0.0f;
    float br = haveNext ? n[1] : 0.0f;
    o[0] += (q[0] + (bl - q[0]) * f) * gl;
    o[1] += (q[1] + (br - q[1]) * f) * gr;
  }
}

}  // namespace

bool MixVoice(VoiceState& v, float groupGain, float* out, int frames) {
  if (!v.active) return false;
  const float tl = v.targetL * groupGain;
  const float tr = v.targetR * groupGain;
  if (v.fresh) {
    v.curL = tl;
    v.curR = tr;
    v.fresh = false;
  }
  float gl = v.curL, gr = v.curR;
  const float dl = (tl - gl) / float(frames);
  const float dr = (tr - gr) / float(frames);
  const double step = v.baseStep * double(v.pitch);
  const double length = double(v.frames);
  int i = 0;
  bool alive = true;
  while (i < frames) {
    if (v.delayFrames > 0) {
      int skip = int(std::min<uint32_t>(v.delayFrames, uint32_t(frames - i)));
      v.delayFrames -= uint32_t(skip);
      gl += dl * float(skip);
      gr += dr * float(skip);
      out += 2 * skip;
      i += skip;
      continue;
    }
    if (std::fabs(step) < kMinStep || v.data == nullptr || v.frames == 0) break;
    if (v.position >= length || v.position < 0) {
      if (!v.loop) {
        alive = false;
        break;
      }
      v.position = std::fmod(v.position, length);
      if (v.position < 0) v.position += length;
      if (v.position >= length) v.position = 0;  // fmod of a tiny negative can round up
    }
    int run = SafeRun(v.position, step, v.frames, frames - i);
    if (run > 0) {
      // Most blocks hold their level; those skip the ramp arithmetic.
      const bool ramp = dl != 0.0f || dr != 0.0f;
      if (v.channels == 1) {
        ramp ? MixRun<1, true>(v.data, v.position, step, run, out, gl, gr, dl, dr)
             : MixRun<1, false>(v.data, v.position, step, run, out, gl, gr, dl, dr);
      } else {
        ramp ? MixRun<2, true>(v.data, v.position, step, run, out, gl, gr, dl, dr)
             : MixRun<2, false>(v.data, v.position, step, run, out, gl, gr, dl, dr);
      }
      i += run;
      continue;
    }
    MixOne(v, v.position, out, gl, gr);
    v.position += step;
    out += 2;
    gl += dl;
    gr += dr;
    ++i;
  }
  v.curL = tl;
  v.curR = tr;
  if (!alive) v.active = false;
  return alive;
}

}  // namespace boxer
