#pragma once
/// A level as the renderer benchmark draws it: every module set up as
/// the game sets them, the autoplayer joined, the level loaded and played on
/// (headless, without drawing) to a busy moment of the run.
#include <string>

namespace boxer {

class Engine;

/// Loads scene (a path under the content folder) into engine with the
/// autoplayer and steps it until `seconds` of simulated time. False and error
/// when it cannot load.
bool PlayLevelTo(Engine& engine, const char* scene, double seconds, std::string& error);

}  // namespace boxer
