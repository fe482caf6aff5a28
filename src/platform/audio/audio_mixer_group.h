#pragma once
/// A group of a mixer, as held by sources and by content:
///   {"mixer": {"asset": "audio/main_mixer.json"}, "group": "SFX"}
/// An empty one routes straight to the output at unity gain.
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/content/codec.h"

namespace boxer {

struct AudioMixerGroup {
  std::shared_ptr<AudioMixer> mixer;
  int index = -1;

  bool IsSet() const { return mixer && index >= 0 && index < mixer->groupCount(); }
  /// The group's name, or empty when unset.
  std::string name() const { return IsSet() ? mixer->groupName(index) : std::string(); }
  bool operator==(const AudioMixerGroup& o) const {
    return (!IsSet() && !o.IsSet()) || (mixer == o.mixer && index == o.index);
  }
};

template <>
struct IsRecordType<AudioMixerGroup> : std::false_type {};

template <>
struct Codec<AudioMixerGroup> {
  static std::string Name() { return "mixer group"; }
  /// null, or an object naming a mixer asset and one of its groups.
  static bool Read(AudioMixerGroup& out, const JsonValue& v, ReadContext& ctx);
  static void Copy(AudioMixerGroup& d, const AudioMixerGroup& s, CopyContext&) { d = s; }
};

}  // namespace boxer
