#include "platform/render/particle_simulation.h"

#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace boxer {

void ParticleSimulation::OnLateUpdate() {
  const float dt = Time::deltaTime();
  // Simulation calls no game code, so the list cannot change under the loop.
  for (ParticleSystem* s : systems_) s->Simulate(dt);
}

void ParticleSimulation::Add(ParticleSystem& system) {
  if (system.moduleIndex_ >= 0) return;
  system.moduleIndex_ = static_cast<int>(systems_.size());
  systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  int i = system.moduleIndex_;
  if (i < 0) return;
  systems_[i] = systems_.back();
  systems_[i]->moduleIndex_ = i;
  systems_.pop_back();
  system.moduleIndex_ = -1;
}

}  // namespace boxer
