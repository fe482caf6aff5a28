#pragma once
#include <string>
#include <vector>

namespace boxer::synth {

/// Writes samples (-1..1, clipped) as a 16-bit mono PCM WAV at rate Hz.
/// Returns false with error set when the file cannot be written.
bool WriteWav16(const std::string& path, const std::vector<float>& samples, int rate,
                std::string& error);

}  // namespace boxer::synth
