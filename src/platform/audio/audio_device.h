#pragma once
/// Where mixed sound goes. A device pulls blocks from an AudioRenderer, either on
/// its own thread (a sound card) or when the main thread advances it (headless).
#include <string>

namespace boxer {

class AudioRenderer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Output frames per second the device wants; the renderer is made for this rate.
  virtual int sampleRate() const = 0;
  /// Begins pulling from renderer (which must outlive Stop). False with error set
  /// when the device cannot open; the engine then falls back to a null device.
  virtual bool Start(AudioRenderer& renderer, std::string& error) = 0;
  /// Stops pulling; after it returns the renderer is no longer touched.
  virtual void Stop() = 0;
  /// True when the renderer runs on a thread of the device's own.
  virtual bool runsOnOwnThread() const = 0;
  /// Main thread, once a frame: devices without a thread render seconds of sound here.
  virtual void Advance(double seconds) { (void)seconds; }
  /// Holds (true) or resumes (false) the output, as when the app goes to the
  /// background; voices keep their places. Devices without an output ignore it.
  virtual void SetPaused(bool paused) { (void)paused; }
};

}  // namespace boxer
