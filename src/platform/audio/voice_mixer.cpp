#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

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

// The run steps a 32.32 fixed-point position: an integer add per frame and one
// conversion for the fraction, where a double position costs four conversions.
template <int Channels, bool Ramp>
void MixRun(const float* d, double& pos, double step, int count, float*& out, float& gl, float& gr,
            float dl, float dr) {
  constexpr double kOne = 4294967296.0;
  constexpr float kFrac = 1.0f / 4294967296.0f;
  int64_t p = int64_t(pos * kOne);
  const int64_t s = int64_t(std::llround(step * kOne));
  float* o = out;
  float l0 = gl, r0 = gr;
  for (int j = 0; j < count; ++j) {
    int64_t idx = p >> 32;
    float f = float(uint32_t(p)) * kFrac;
    if constexpr (Channels == 1) {
      float a = d[idx];
      float v = a + (d[idx + 1] - a) * f;
      o[2 * j] += v * l0;
      o[2 * j + 1] += v * r0;
    } else {
      const float* q = d + 2 * idx;
      float l = q[0] + (q[2] - q[0]) * f;
      float r = q[1] + (q[3] - q[1]) * f;
      o[2 * j] += l * l0;
      o[2 * j + 1] += r * r0;
    }
    if constexpr (Ramp) {
      l0 += dl;
      r0 += dr;
    }
    p += s;
  }
  pos = double(p) / kOne;
  gl = Ramp ? l0 : gl;
  gr = Ramp ? r0 : gr;
  out = o + 2 * count;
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
