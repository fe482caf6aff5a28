#pragma once
/// Registers every module's types and sets up the engine modules the game runs with.
namespace boxer {

class Engine;

/// Registers all types (core, content and each module that is built in) and
/// installs the content loader into the engine's scene manager.
void SetUpModules(Engine& engine);

}  // namespace boxer
