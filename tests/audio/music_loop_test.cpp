// The level's music as shipped: an Ogg Vorbis loop that must keep its exact
// length (eight bars at 120 BPM, or the beat drifts at every repeat) and wrap
// from its last sample to its first without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace boxer {
namespace {

TEST(MusicLoop, KeepsItsBarsAndWrapsWithoutAStep) {
  LoadResult<AudioClip> r = AudioClip::Load("content/audio/music_loop.ogg");
  ASSERT_TRUE(r) << r.error.ToString();
  const AudioClip& clip = *r.value;
  EXPECT_EQ(clip.samples(), clip.frequency() * 16) << "8 bars of 4 beats at 120 BPM";
  std::span<const float> s = clip.data();
  ASSERT_EQ(s.size(), size_t(clip.samples()) * size_t(clip.channels()));
  const size_t ch = size_t(clip.channels()), frames = size_t(clip.samples());
  // The step across the seam against the steps of the whole loop: a click
  // (a cut-off tail, padding at either end) is a step among the largest.
  std::vector<float> steps;
  for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(s[i * ch] - s[(i - 1) * ch]));
  std::sort(steps.begin(), steps.end());
  const float seam = std::fabs(s[0] - s[(frames - 1) * ch]);
  EXPECT_LT(seam, steps[steps.size() * 9 / 10]) << "largest step " << steps.back();
}

}  // namespace
}  // namespace boxer
