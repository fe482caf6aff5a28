#pragma once
/// A mixer: a tree of groups under one root ("Master"), each with a level in dB,
/// and exposed parameters that name a group's level so game code can set it.
/// A group's gain is the product of its own and its ancestors' levels.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/data_asset.h"

namespace boxer {

class AudioEngine;

struct MixerGroupSettings {
  std::string name;
  std::string parent;  // empty for the root
  float volume = 0;    // dB
};

struct ExposedParameterSettings {
  std::string name;   // "Music Volume"
  std::string group;  // the group whose level it drives
};

struct AudioMixerSettings {
  std::vector<MixerGroupSettings> groups;
  std::vector<ExposedParameterSettings> exposed;
};

/// Content: {"type": "AudioMixer", "groups": [{"name": "Master"}, {"name": "Music",
/// "parent": "Master", "volume": -6}], "exposed": [{"name": "Music Volume", "group": "Music"}]}
class AudioMixer : public DataAsset {
 public:
  /// As authored; read by the loader, then turned into the live tree by OnLoaded.
  std::vector<MixerGroupSettings> groups;
  std::vector<ExposedParameterSettings> exposed;

  /// Builds the live tree from the authored fields; the error text on a fault.
  std::string OnLoaded() override;

  /// Builds a mixer from settings. Null with error set ("groups[2].parent: 'Musik' is
  /// not a group of this mixer") when there is not exactly one root, a name repeats,
  /// a parent or an exposed group is unknown, or the parents form a cycle.
  static std::shared_ptr<AudioMixer> Create(std::string name, const AudioMixerSettings& settings,
                                            std::string& error);

  const std::string& name() const { return name_; }
  int groupCount() const { return int(groups_.size()); }
  /// Index of the group called name, or -1.
  int FindGroup(std::string_view name) const;
  /// The root group's index (0).
  static constexpr int kRoot = 0;
  const std::string& groupName(int group) const { return groups_[size_t(group)].name; }
  /// Parent index, -1 for the root.
  int groupParent(int group) const { return groups_[size_t(group)].parent; }
  /// Current level in dB.
  float groupVolume(int group) const { return groups_[size_t(group)].volume; }
  /// Sets a level in dB (clamped to -80..20); voices in the group follow at once.
  void SetGroupVolume(int group, float db);
  /// Linear gain of group including its ancestors.
  float EffectiveGain(int group) const;

  /// Sets the level an exposed parameter drives, in dB. False when no such parameter.
  bool SetFloat(std::string_view parameter, float db);
  /// Reads an exposed parameter's level in dB. False (value untouched) when unknown.
  bool GetFloat(std::string_view parameter, float& db) const;
  /// Returns the parameter's group to its authored level. False when unknown.
  bool ClearFloat(std::string_view parameter);
  /// Exposed parameter names, in authored order.
  std::vector<std::string> exposedParameters() const;

  /// The engine's group slot of group, registering this mixer with the engine on first
  /// use (and again for a new engine). 0 (unrouted) for a bad index or no free slots.
  uint16_t SlotFor(int group, AudioEngine& engine);

 private:
  std::string Build();

  struct Group {
    std::string name;
    int parent = -1;
    float volume = 0;
    float authored = 0;
    uint16_t slot = 0;
  };
  struct Exposed {
    std::string name;
    int group = 0;
  };
  const Exposed* FindExposed(std::string_view name) const;
  void PushGains();

  std::string name_;
  std::vector<Group> groups_;
  std::vector<Exposed> exposed_;
  uint64_t engineSerial_ = 0;  // engine the slots belong to
  AudioEngine* engine_ = nullptr;
};

}  // namespace boxer
