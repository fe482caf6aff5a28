#pragma once
/// 16-bit PCM RIFF WAVE output, written as it comes: the header's sizes are
/// filled in when the file is finished, so a run of any length streams to disk
/// through a fixed buffer.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace boxer {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  /// Creates (or truncates) path for channels (1 or 2) at rate frames a second.
  /// False with error "<path>: <reason>" when the file cannot be made.
  bool Open(const std::string& path, int channels, int rate, std::string& error);
  bool isOpen() const { return file_ != nullptr; }
  /// Appends interleaved samples in -1..1 (clipped beyond, rounded to the nearest step).
  /// A write fault is kept and reported by Finish.
  void Write(std::span<const float> samples);
  /// Fills in the sizes and closes the file; false with error on any fault since Open.
  bool Finish(std::string& error);
  /// Sample frames written so far.
  uint64_t frames() const { return samples_ / uint64_t(channels_ ? channels_ : 1); }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int channels_ = 0;
  int rate_ = 0;
  uint64_t samples_ = 0;
  bool failed_ = false;
};

/// Writes a whole buffer of interleaved samples as one file.
bool WriteWav16(const std::string& path, std::span<const float> samples, int channels, int rate,
                std::string& error);

}  // namespace boxer
