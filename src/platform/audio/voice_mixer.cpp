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

template <int Channels>
void MixRun(const float* d, double& pos, double step, int count, float*& out, float& gl, float& gr,
            float dl, float dr) {
  double p = pos;
  float* o = out;
  for (int j = 0; j < count; ++j) {
    int64_t idx = int64_t(p);
    float f = float(p - double(idx));
    if constexpr (Channels == 1) {
      float a = d[idx];
      float s = a + (d[idx + 1] - a) * f;
      o[0] += s * gl;
      o[1] += s * gr;
    } else {
      const float* q = d + 2 * idx;
      float l = q[0] + (q[2] - q[0]) * f;
      float r = q[1] + (q[3] - q[1]) * f;
      o[0] += l * gl;
      o[1] += r * gr;
    }
    o += 2;
    gl += dl;
    gr += dr;
    p += step;
  }
  pos = p;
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
      if (v.channels == 1) {
        MixRun<1>(v.data, v.position, step, run, out, gl, gr, dl, dr);
      } else {
        MixRun<2>(v.data, v.position, step, run, out, gl, gr, dl, dr);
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
