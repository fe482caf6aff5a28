#pragma once
/// The inspector's windows, drawn with the immediate-mode UI between its
/// NewFrame and Render: the object tree (names, active toggles, selection)
/// and the selected object's Transform, component fields (edited live, run
/// state only shown) and editor buttons, with the wire spheres its components
/// draw over the game's screen.
#include <string>
#include <vector>

#include "platform/devtools/scene_browser_model.h"
#include "platform/devtools/wire_sphere_outline.h"

namespace boxer {

class Engine;

class DebugPanel {
 public:
  /// Where the game's screen sits in the window, in the UI's coordinates.
  struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
  };
  /// Draws both windows for the engine's live scenes and applies what was
  /// edited or pressed; wire spheres go over screen.
  void Draw(Engine& engine, ScreenRect screen);

 private:
  void DrawTree(Engine& engine);
  void DrawSelected(Engine& engine);
  void DrawWireSpheres(Engine& engine, ScreenRect screen);
  /// One editor for the field's kind; applies the value when it changed.
  void DrawField(Engine& engine, const ComponentView& view, FieldRow& field);

  SceneBrowserModel model_;
  Ref<GameObject> selected_;
  std::vector<TreeRow> rows_;
  std::vector<ComponentView> components_;
  std::vector<WireSphere> spheres_;
  std::vector<ViewportLine> lines_;
  /// The last refused edit, shown under the fields until the next edit succeeds.
  std::string error_;
};

}  // namespace boxer
