/*
 * Raises the hit points of a level's walls as it loads, by the round that GameProgress reports.
 */
#include "level/harder_walls.h"

#include <cmath>

#include "obstacles/wall.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "run/game_progress.h"

namespace boxer {

void HarderWalls::OnSceneLoaded(Scene& scene) {
  GameProgress* p = GameProgress::Find();
  const int round = p ? p->round() : 0;
  if (scene.kind() != SceneKind::Level || round <= 0) return;
  // In round 1 a wall of 10 becomes 12.5, rounded to 13.
  for (auto& g : scene.objects())
    if (Wall* w = g->GetComponent<Wall>())
      w->hp = static_cast<int>(std::lround(w->hp * (1.0f + kPerRound * round)));
}

}  // namespace boxer
