/*
 * Checks a loaded clip and samples its bone tracks. OnLoaded makes sure key times are finite, not
 * negative and strictly rising, then settles the length and the order of the events. Sampling
 * relies on this: After bisects the sorted times, and Sample blends the two keys around t.
 * LocalTime turns a playing time into a clip time first.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace boxer {

namespace {

// Raises last to the latest key time seen; OnLoaded passes the same variable for every track, so
// tracks ending at 1.2 and 2.0 leave 2.0.
template <class Key>
std::string CheckKeys(const std::vector<Key>& keys, const std::string& where, float& last) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time < 0 || !std::isfinite(keys[i].time))
      return where + "[" + std::to_string(i) + "].time must be a number of seconds from 0";
    if (i > 0 && keys[i].time <= keys[i - 1].time)
      return where + "[" + std::to_string(i) + "].time must be later than the key before it";
    last = std::max(last, keys[i].time);
  }
  return {};
}

// Index of the first key later than t, found by bisection on the sorted times.
template <class Key>
size_t After(const std::vector<Key>& keys, float t) {
  return size_t(std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; }) -
                keys.begin());
}

// The value of sorted keys at t: held before the first and after the last key,
// blended between the two around t otherwise.
template <class Key, class Value, class Blend>
bool Sample(const std::vector<Key>& k, float t, Value& out, Blend blend) {
  if (k.empty()) return false;
  size_t i = After(k, t);
  if (i == 0) {
    out = k.front().value;
  } else if (i == k.size()) {
    out = k.back().value;
  } else {
    // Keys at 1.0 and 2.0 with t = 1.25 give u = 0.25. Strictly rising times keep the divisor
    // above zero.
    float u = (t - k[i - 1].time) / (k[i].time - k[i - 1].time);
    out = blend(k[i - 1].value, k[i].value, u);
  }
  return true;
}

}  // namespace

std::string AnimationClip::OnLoaded() {
  float last = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    std::string where = "tracks[" + std::to_string(i) + "]";
    if (auto e = CheckKeys(tracks[i].positions, where + ".positions", last); !e.empty()) return e;
    if (auto e = CheckKeys(tracks[i].rotations, where + ".rotations", last); !e.empty()) return e;
  }
  if (length < 0) return "length must not be negative";
  // Must come before the event check below, which measures against the final length.
  if (length == 0) length = last;
  for (size_t i = 0; i < events.size(); ++i)
    if (!(events[i].time >= 0 && events[i].time <= length))
      return "events[" + std::to_string(i) + "].time must lie within the clip (0 to " +
             codec_detail::WriteFloat(length) + " s)";
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return {};
}

float AnimationClip::LocalTime(float t) const {
  // Also keeps fmod from dividing by zero, which would give NaN.
  if (length <= 0) return 0;
  if (loop) {
    float r = std::fmod(t, length);
    // fmod keeps the sign of t: -0.5 in a 2 s loop gives -0.5, which becomes 1.5.
    return r < 0 ? r + length : r;
  }
  return std::clamp(t, 0.0f, length);
}

bool AnimationClip::SamplePosition(const BoneTrack& track, float t, Vector3& out) {
  return Sample(track.positions, t, out,
                [](Vector3 a, Vector3 b, float u) { return Vector3::LerpUnclamped(a, b, u); });
}

bool AnimationClip::SampleRotation(const BoneTrack& track, float t, Quaternion& out) {
  return Sample(track.rotations, t, out,
                [](Quaternion a, Quaternion b, float u) { return Quaternion::Slerp(a, b, u); });
}

}  // namespace boxer
