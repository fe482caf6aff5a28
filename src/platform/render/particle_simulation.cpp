#include "platform/render/particle_simulation.h"

#include "platform/core/placed_list.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace boxer {

void ParticleSimulation::OnLateUpdate() {
  const float dt = Time::deltaTime();
  // Simulation calls no game code, so the list cannot change under the loop.
  for (ParticleSystem* s : systems_) s->Simulate(dt);
}

int& ParticleSimulation::PlaceOf(ParticleSystem& system) {
  return system.moduleIndex_;
}

void ParticleSimulation::Add(ParticleSystem& system) {
  JoinPlaced(systems_, system, PlaceOf);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
  LeavePlaced(systems_, system, PlaceOf);
}

}  // namespace boxer
