#pragma once
/// The engine module that advances every enabled particle system once per
/// frame, after LateUpdate, on the frame's scaled time (so a time scale of 0
/// freezes particles).
#include <cstdint>
#include <vector>

#include "platform/core/engine_system.h"

namespace boxer {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
 public:
  ParticleSimulation() { systems_.reserve(256); }
  int order() const override { return 100; }
  void OnLateUpdate() override;

  /// Joins system to the frame (on enable); it must leave again before it is destroyed.
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  int count() const { return static_cast<int>(systems_.size()); }
  /// Seeds for systems that give none: a fixed sequence, so runs repeat.
  uint64_t NextSeed() { return ++seeds_; }

 private:
  static int& PlaceOf(ParticleSystem& system);
  std::vector<ParticleSystem*> systems_;  // enabled systems; each leaves on disable
  uint64_t seeds_ = 0x5eed;
};

}  // namespace boxer
