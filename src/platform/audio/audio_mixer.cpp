/*
 * Turns the authored list of groups into a checked tree of live groups and keeps the engine's
 * group gains in step with it. Create and OnLoaded both go through Build, which keeps each level
 * twice, as the current and the authored value. Level changes, direct or through an exposed
 * parameter, end in SetGroupVolume, which pushes the gains on. Engine slots are made on the first
 * SlotFor call, so an unused mixer takes none.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/audio/decibels.h"

namespace boxer {
namespace {

constexpr float kMaxDb = 20.0f;

// NaN is caught first because comparisons with it are false, so std::clamp would let it through.
// It becomes silence, while 35 dB becomes 20.
float ClampDb(float db) {
  if (std::isnan(db)) return kSilenceDb;
  return std::clamp(db, kSilenceDb, kMaxDb);
}

}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name, const AudioMixerSettings& settings,
                                               std::string& error) {
  auto mixer = std::make_shared<AudioMixer>();
  mixer->name_ = std::move(name);
  mixer->groups = settings.groups;
  mixer->exposed = settings.exposed;
  error = mixer->Build();
  return error.empty() ? mixer : nullptr;
}

std::string AudioMixer::OnLoaded() {
  name_ = assetPath();
  return Build();
}

// Stops at the first fault and returns its text; an empty string means success. Forgetting the
// engine here makes the next SlotFor call request slots for the new groups.
std::string AudioMixer::Build() {
  groups_.clear();
  exposed_.clear();
  engine_ = nullptr;
  engineSerial_ = 0;
  const auto& in = groups;
  auto at = [](const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
  };
  if (in.empty()) return "groups: a mixer needs at least its root group";
  // The root goes first so that index 0 is always the root, whatever the authored order.
  int root = -1;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].name.empty()) return at("groups", i) + ".name: empty group name";
    for (size_t j = 0; j < i; ++j) {
      if (in[j].name == in[i].name) {
        return at("groups", i) + ".name: group '" + in[i].name + "' is defined twice";
      }
    }
    if (in[i].parent.empty()) {
      if (root >= 0) {
        return at("groups", i) + ".parent: second root group '" + in[i].name + "' (only '" +
               in[size_t(root)].name + "' may have no parent)";
      }
      root = int(i);
    }
  }
  if (root < 0) return "groups: no root group (one group must have no parent)";
  // order[n] is the authored index of live group n: Music, Master, SFX with Master as root gives
  // 1, 0, 2. Later messages use it to name the authored entry.
  std::vector<size_t> order;
  order.push_back(size_t(root));
  for (size_t i = 0; i < in.size(); ++i) {
    if (int(i) != root) order.push_back(i);
  }
  for (size_t k : order) {
    Group g;
    g.name = in[k].name;
    g.volume = g.authored = ClampDb(in[k].volume);
    groups_.push_back(std::move(g));
  }
  // Parents are looked up in a second pass, once groups_ is complete, so a child may be authored
  // before its parent.
  for (size_t n = 0; n < order.size(); ++n) {
    const auto& src = in[order[n]];
    if (src.parent.empty()) continue;
    int p = FindGroup(src.parent);
    if (p < 0) {
      return at("groups", order[n]) + ".parent: '" + src.parent + "' is not a group of this mixer";
    }
    groups_[n].parent = p;
  }
  for (size_t n = 0; n < groups_.size(); ++n) {
    // With one root and every parent known, a walk longer than the group count is a cycle.
    int steps = 0;
    // With Master, A and B, where A and B are each other's parent, the walk from A passes the
    // limit of 3 on its fourth step.
    for (int g = int(n); g >= 0; g = groups_[size_t(g)].parent) {
      if (++steps > int(groups_.size())) {
        return at("groups", order[n]) + ".parent: group '" + groups_[n].name +
               "' is its own ancestor";
      }
    }
  }
  for (size_t i = 0; i < exposed.size(); ++i) {
    const auto& e = exposed[i];
    if (e.name.empty()) return at("exposed", i) + ".name: empty parameter name";
    // Searching the parameters added so far is enough to catch a repeat. Two parameters may drive
    // the same group.
    if (FindExposed(e.name))
      return at("exposed", i) + ".name: parameter '" + e.name + "' is exposed twice";
    int g = FindGroup(e.group);
    if (g < 0) return at("exposed", i) + ".group: '" + e.group + "' is not a group of this mixer";
    exposed_.push_back({e.name, g});
  }
  return {};
}

int AudioMixer::FindGroup(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return int(i);
  }
  return -1;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
  for (const Exposed& e : exposed_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

void AudioMixer::SetGroupVolume(int group, float db) {
  if (group < 0 || group >= groupCount()) return;
  groups_[size_t(group)].volume = ClampDb(db);
  PushGains();
}

// Multiplying linear gains adds the levels in dB: -6 in a group under a root at -6 gives about
// 0.25. An index out of range skips the loop and gives 1.
float AudioMixer::EffectiveGain(int group) const {
  float gain = 1.0f;
  for (int g = group; g >= 0 && g < groupCount(); g = groups_[size_t(g)].parent) {
    gain *= DbToLinear(groups_[size_t(g)].volume);
  }
  return gain;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  SetGroupVolume(e->group, db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  db = groups_[size_t(e->group)].volume;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  SetGroupVolume(e->group, groups_[size_t(e->group)].authored);
  return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const {
  std::vector<std::string> names;
  for (const Exposed& e : exposed_) names.push_back(e.name);
  return names;
}

uint16_t AudioMixer::SlotFor(int group, AudioEngine& engine) {
  if (group < 0 || group >= groupCount()) return 0;
  // The serial is compared as well as the address, since a new engine can be placed where an old
  // one was. All groups get their slots together, so one push covers the whole tree.
  if (engine_ != &engine || engineSerial_ != engine.serial()) {
    engine_ = &engine;
    engineSerial_ = engine.serial();
    for (Group& g : groups_) g.slot = engine.CreateGroupSlot();
    PushGains();
  }
  return groups_[size_t(group)].slot;
}

// Sends the gain of the whole tree, not just of the changed group, because a level also acts on
// all descendants. Slot 0 is skipped, as it means the engine had none left.
void AudioMixer::PushGains() {
  if (!engine_) return;
  // Only touch the engine the slots were made in; a stale one may be gone.
  if (&AudioEngine::Current() != engine_ || AudioEngine::Current().serial() != engineSerial_)
    return;
  for (int i = 0; i < groupCount(); ++i) {
    if (groups_[size_t(i)].slot != 0)
      engine_->SetGroupGain(groups_[size_t(i)].slot, EffectiveGain(i));
  }
}

}  // namespace boxer
