// What a simulated run writes as sound: the WAV writer read back by the engine's own
// WAV reader, and the capturing device heard in step with the frames.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/wav_capture_device.h"
#include "platform/audio/wav_reader.h"
#include "platform/audio/wav_writer.h"

namespace boxer {
namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
  WavInfo info;
  std::vector<float> samples;
};

Decoded ReadWav(const std::string& path) {
  std::vector<uint8_t> bytes = ReadBytes(path);
  Decoded d;
  std::optional<LoadError> fault = ParseWav(bytes, d.info);
  EXPECT_FALSE(fault) << path << ": " << fault->Detail();
  if (!fault) d.samples = DecodeWav(bytes, d.info);
  return d;
}

TEST(WavWriter, StreamedSamplesReadBackAsSixteenBitStereoWithTheEndsClipped) {
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_writer.wav";
  std::string error;
  WavWriter w;
  ASSERT_TRUE(w.Open(path, 2, 44100, error)) << error;
  std::vector<float> ramp;
  for (int i = 0; i < 3000; ++i) ramp.push_back(float(i - 1500) / 1000.0f);  // -1.5 .. 1.5
  // In uneven pieces, as a device hands over blocks; the file is the same as one write.
  w.Write({ramp.data(), 7});
  w.Write({ramp.data() + 7, 2993});
  EXPECT_EQ(w.frames(), 1500u);
  ASSERT_TRUE(w.Finish(error)) << error;
  Decoded d = ReadWav(path);
  EXPECT_EQ(d.info.channels, 2);
  EXPECT_EQ(d.info.frequency, 44100);
  EXPECT_EQ(d.info.bitsPerSample, 16);
  EXPECT_EQ(d.info.frames, 1500u);
  ASSERT_EQ(d.samples.size(), ramp.size());
  for (size_t i = 0; i < ramp.size(); ++i) {
    float want = std::fmax(-1.0f, std::fmin(1.0f, ramp[i]));
    ASSERT_NEAR(d.samples[i], want, 2.0f / 32768) << i;  // one step, either scale
  }
  std::vector<float> whole(ramp);
  const std::string once = testing::TempDir() + std::to_string(getpid()) + "_once.wav";
  ASSERT_TRUE(WriteWav16(once, whole, 2, 44100, error)) << error;
  EXPECT_EQ(ReadBytes(once), ReadBytes(path));
}

TEST(WavWriter, AFileThatCannotBeMadeIsNamedInTheError) {
  std::string error;
  WavWriter w;
  EXPECT_FALSE(w.Open("/no/such/folder/run.wav", 2, 48000, error));
  EXPECT_NE(error.find("/no/such/folder/run.wav: cannot write the file"), std::string::npos)
      << error;
  w.Write(std::vector<float>(16, 0.5f));  // ignored, nothing to crash on
  EXPECT_FALSE(w.Finish(error));
}

TEST(WavCaptureDevice, KeepsEverythingMixedInStepWithTheFrames) {
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_capture.wav";
  const int rate = 48000;
  auto dev = std::make_unique<WavCaptureDevice>(rate);
  WavCaptureDevice& capture = *dev;
  std::string error;
  ASSERT_TRUE(capture.Open(path, error)) << error;
  AudioEngine engine(std::move(dev));
  // A quarter second at 0.5, starting 0.1 s in, inside a second of frames at 60 a second.
  auto clip = AudioClip::FromSamples("dc", 1, rate, std::vector<float>(rate / 4, 0.5f));
  VoiceId v = engine.CreateVoice();
  engine.Play(v, clip, 0, 0.1, {});
  for (int f = 0; f < 60; ++f) engine.Update(1.0 / 60);
  EXPECT_NEAR(capture.seconds(), 1.0, 1.0 / rate);
  ASSERT_TRUE(capture.Finish(error)) << error;
  Decoded d = ReadWav(path);
  ASSERT_EQ(d.info.frames, size_t(rate));
  auto at = [&](double seconds) { return d.samples[2 * size_t(seconds * rate)]; };
  EXPECT_EQ(at(0.05), 0.0f);
  EXPECT_NEAR(at(0.2), 0.5f, 0.01f);
  EXPECT_NEAR(at(0.34), 0.5f, 0.01f);
  EXPECT_EQ(at(0.5), 0.0f);
}

}  // namespace
}  // namespace boxer
