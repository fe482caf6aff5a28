#pragma once
/// The game's levels: the scenes "scenes/level1.json", "scenes/level2.json", ...
/// of the content folder, in number order up to the first number missing.
#include <string>
#include <vector>

namespace boxer {

class Engine;

/// The level scenes under contentDir, as paths under it.
std::vector<std::string> LevelScenes(const std::string& contentDir);

/// Loads scene (a path under contentDir) now, with the levels as the build
/// list when it is one of them (so winning leads on to the next), else with
/// scene alone; the engine keeps the player's progress through them in memory.
/// Returns "" or what failed (the loader has logged the details).
std::string LoadLevel(Engine& engine, const std::string& contentDir, const std::string& scene);

}  // namespace boxer
