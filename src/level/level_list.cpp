/*
 * Finds the numbered level scenes and loads one with the whole list behind it, so play can go on
 * to the next.
 */
#include "level/level_list.h"

#include <algorithm>
#include <filesystem>

#include "level/harder_walls.h"
#include "platform/core/engine.h"
#include "platform/core/scene_manager.h"
#include "run/game_progress.h"
#include "ui/ui_options.h"

namespace boxer {

std::vector<std::string> LevelScenes(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> levels;
  std::error_code ec;
  // The first gap ends the list: with levels 1, 2 and 4 present, 4 is left out. A file system
  // error counts as a gap too, through ec, instead of throwing.
  for (int n = 1;; ++n) {
    std::string path = "scenes/level" + std::to_string(n) + ".json";
    if (!fs::is_regular_file(fs::path(contentDir) / path, ec)) break;
    levels.push_back(path);
  }
  return levels;
}

std::string LoadLevel(Engine& engine, const std::string& contentDir, const std::string& scene) {
  std::vector<std::string> levels = LevelScenes(contentDir);
  auto at = std::find(levels.begin(), levels.end(), scene);
  int index = 0;
  // A scene outside the numbered levels becomes a list of one, so index 0 fits it.
  if (at == levels.end())
    levels = {scene};
  else
    index = static_cast<int>(at - levels.begin());
  GameProgress& progress = engine.System<GameProgress>();
  // Joined before the load below, so it hears of this first level too.
  engine.System<HarderWalls>();
  // Settings read from the player's file reach the services before the level shows.
  if (progress.TakeSettingsToApply()) UIOptions::ApplySettings(progress.data());
  engine.scenes().SetBuildList(std::move(levels));
  return engine.scenes().LoadSceneNow(index);
}

}  // namespace boxer
