#pragma once
/// The inspector's windows, drawn with the immediate-mode UI between its
/// NewFrame and Render: the object tree (names, active toggles, selection)
/// and the selected object's Transform and component fields, edited live.
#include <string>
#include <vector>

#include "platform/devtools/scene_browser_model.h"

namespace boxer {

class Engine;

class DebugPanel {
 public:
  /// Draws both windows for the engine's live scenes and applies what was edited.
  void Draw(Engine& engine);

 private:
  void DrawTree(Engine& engine);
  void DrawSelected(Engine& engine);
  /// One editor for the field's kind; applies the value when it changed.
  void DrawField(Engine& engine, const ComponentView& view, FieldRow& field);

  SceneBrowserModel model_;
  Ref<GameObject> selected_;
  std::vector<TreeRow> rows_;
  std::vector<ComponentView> components_;
  /// The last refused edit, shown under the fields until the next edit succeeds.
  std::string error_;
};

}  // namespace boxer
