#pragma once
/// The toolkit's engine module: the live canvases, the layout pass that runs
/// after LateUpdate (so the renderer sees the frame's final state), and the
/// raycast the event system uses.
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"

namespace boxer {

class Canvas;
class Graphic;
class GameObject;
class WorldText;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  int order() const override { return 50; }  // after the cameras have settled
  void OnLateUpdate() override { Layout(); }

  /// Lays out every live canvas and lists its graphics; no allocation once warm.
  void Layout();
  /// The front-most raycast target under a screen point (pixels), or null.
  /// Uses the last layout. Valid this frame.
  Graphic* Raycast(Vector2 screenPoint);
  /// Every raycast target under the point, front to back (appended to out).
  void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out);
  /// Live canvases, back to front (after Layout).
  const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }

  void Add(Canvas& c);
  void Remove(Canvas& c);

  /// The enabled world-space texts, listed from OnEnable to OnDisable so the
  /// renderer draws them without walking the scenes.
  const std::vector<WorldText*>& worldTexts() const { return worldTexts_; }
  void Add(WorldText& t);
  void Remove(WorldText& t);

 private:
  template <class F>
  void ForEachHit(Vector2 p, F&& f);
  static int& PlaceOf(WorldText& t);
  std::vector<Ref<Canvas>> canvases_;
  std::vector<WorldText*> worldTexts_;  // each leaves on disable, before it is destroyed
};

}  // namespace boxer
