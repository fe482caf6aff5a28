#pragma once
/// The `boxer` commands, runnable in-process (tests call them with their own streams).
#include <iosfwd>
#include <memory>

#include "app/command_line.h"

namespace boxer {

class Engine;
struct WindowRunOptions;

/// Runs the scene headless with a fixed frame time and prints its timeline.
/// Returns the exit status: 0 for a finished run, 1 for a load or input fault.
int RunSim(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Validates a content file or folder, one line per fault; 1 on any fault.
int RunCheck(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Runs a ragdoll set-up operation on a content file and prints what it did; 1 on a fault.
int RunFx(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Opens the game window; without a renderer (or display) it says so and runs sim.
int RunPlay(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// `play --screenshot`: plays the level headless (autoplayed or from an input
/// file) and renders offscreen at 1080x1920 only at the asked-for simulated
/// times, writing one PNG each into the out folder. 1 on any fault.
int RunScreenshots(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// The interactive game: an engine with the command's level loaded (the first
/// level by default), its autoplayer started when one is asked for (printing
/// its timeline to out) and the sound device in use. Null, with the fault
/// written to err, when the level cannot be loaded.
std::unique_ptr<Engine> MakePlayEngine(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// The window's options for that engine and command: hiding the window pauses
/// the game through the social SDK's hide/show path and stops the sound.
/// (Both exist only in builds with the renderer.)
WindowRunOptions PlayWindowOptions(Engine& engine, const CommandLine& cl);
/// Dispatches a parsed command line.
int RunCommand(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// The default content folder (the repository's content/ unless overridden).
std::string DefaultContentDir();

}  // namespace boxer
