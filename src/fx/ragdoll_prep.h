#pragma once
/// The set-up operations a content author runs on a character's content file
/// from the command line: the ragdoll's "FindObjects" and "RemoveAll", whose
/// results are saved into the file, and the explosion's "Explode", a preview
/// that saves nothing.
#include <string>
#include <vector>

namespace boxer {

struct ContentToolResult {
  bool ok = false;
  /// What was done (one line per component or body), or the faults.
  std::vector<std::string> lines;
};

/// Loads the scene or template file at path (under the engine's content
/// folder) into the active scene and runs operation on it:
/// - "FindObjects" / "RemoveAll" on every FXRagdoll, then writes the changed
///   fields and components back into the file (only after the changed text has
///   passed the content check; otherwise the file is left untouched);
/// - "Explode" on every FXExplosion, then one second of frames, listing how
///   far each rigid body moved.
/// Needs a current engine with the content loader installed and every type the
/// file uses registered. The loaded objects are destroyed before returning.
/// Faults (unreadable or broken file, nothing to operate on, parts that come
/// from a template instance) return ok false with one line each.
ContentToolResult PrepareRagdoll(const std::string& path, const std::string& operation);

}  // namespace boxer
