#pragma once
/// The headless autoplayed run of `boxer sim --autoplay`: the autoplayer and
/// the run timeline joined to an engine, and the run's end.
#include <cstdint>
#include <functional>
#include <string>

namespace boxer {

class Engine;

/// Joins the autoplayer (mode "win", "lose" or "human") and the run timeline to
/// engine; every timeline line goes to sink; seed picks the human mode's input.
/// Returns false for any other mode.
bool StartAutoplay(Engine& engine, const std::string& mode, int restarts,
                   std::function<void(const std::string&)> sink, uint64_t seed = 1);
/// True once the run's outcome is decided and a second has passed (restarts done).
bool AutoplayFinished(Engine& engine);
/// "outcome=<won|dead|none> score=<n> floor=<n> strength=<n>".
std::string AutoplayOutcomeLine(Engine& engine);

}  // namespace boxer
