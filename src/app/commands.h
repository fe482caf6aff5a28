#pragma once
/// The `boxer` commands, runnable in-process (tests call them with their own streams).
#include <iosfwd>

#include "app/command_line.h"

namespace boxer {

/// Runs the scene headless with a fixed frame time and prints its timeline.
/// Returns the exit status: 0 for a finished run, 1 for a load or input fault.
int RunSim(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Validates a content file or folder, one line per fault; 1 on any fault.
int RunCheck(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Runs a ragdoll set-up operation on a content file and prints what it did; 1 on a fault.
int RunFx(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Opens the game window; without a renderer (or display) it says so and runs sim.
/// Only errors are printed unless --verbose asks for the debug log.
int RunPlay(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// What RunPlayWindow returns when no window could be opened (said on err).
inline constexpr int kNoWindow = 3;
/// The window part of play: the level played by hand, autoplayed or replayed
/// from --input in a window (or SDL's offscreen window), with sound, until the
/// window closes or --frames have run. Exit status, or kNoWindow.
/// levelNamed: the command line named the scene; otherwise a person's game starts
/// at the level reached last time.
int RunPlayWindow(const CommandLine& cl, bool offscreen, std::ostream& out, std::ostream& err,
                  bool levelNamed = true);
/// `play --screenshot`: plays the level headless (autoplayed or from an input
/// file) and renders offscreen at 1080x1920 only at the asked-for simulated
/// times, writing one PNG each into the out folder. 1 on any fault.
int RunScreenshots(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// Dispatches a parsed command line.
int RunCommand(const CommandLine& cl, std::ostream& out, std::ostream& err);
/// The default content folder (the repository's content/ unless overridden).
std::string DefaultContentDir();

}  // namespace boxer
