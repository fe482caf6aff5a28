/*
 * Draws the inspector's windows and the selection's wire spheres anew each frame. The tree goes
 * first because a click there changes the selection that the other two steps then use in the same
 * frame. Rows and component views are rebuilt from the live objects before they are drawn, while
 * the selection is kept as a Ref and resolved again on each use. Edits and button presses go back
 * to the objects through the model, and a refusal stays in the error text shown under the fields.
 */
#include "platform/devtools/debug_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/camera/camera.h"
#include "platform/content/asset_cache.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace boxer {

void DebugPanel::Draw(Engine& engine, ScreenRect screen) {
  DrawTree(engine);
  DrawSelected(engine);
  DrawWireSpheres(engine, screen);
}

void DebugPanel::DrawWireSpheres(Engine& engine, ScreenRect screen) {
  GameObject* object = selected_.Get();
  const Camera* camera = Camera::main();
  if (!object || !camera) return;
  SceneBrowserModel::CollectWireSpheres(*object, engine.types(), spheres_);
  // The background list is painted behind the UI's windows, so the outlines cover the game but not
  // the inspector.
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  for (const WireSphere& s : spheres_) {
    // Emptied per sphere, since each sphere's lines are drawn in its own colour before the next is
    // outlined.
    lines_.clear();
    WireSphereOutline(s, *camera, 48, lines_);
    const ImU32 color =
        ImGui::ColorConvertFloat4ToU32(ImVec4(s.color[0], s.color[1], s.color[2], s.color[3]));
    // Viewport y runs up, the UI's down.
    auto at = [&](Vector2 v) {
      // With a screen at (100, 50) of 800 by 600, the viewport point (0.25, 0.75) lands at (300,
      // 200).
      return ImVec2(screen.x + v.x * screen.w, screen.y + (1 - v.y) * screen.h);
    };
    for (const ViewportLine& l : lines_) draw->AddLine(at(l.from), at(l.to), color, 1.5f);
  }
}

void DebugPanel::DrawTree(Engine& engine) {
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(240, 360), ImGuiCond_FirstUseEver);
  // The UI library wants End for each Begin, even when Begin returns false for a collapsed window.
  if (!ImGui::Begin("Objects")) {
    ImGui::End();
    return;
  }
  model_.BuildTree(engine.scenes(), rows_);
  for (size_t i = 0; i < rows_.size(); ++i) {
    const TreeRow& row = rows_[i];
    // A row without an object is a scene heading, as the model builds it.
    if (!row.object) {
      if (i > 0) ImGui::Spacing();
      ImGui::TextDisabled("%s", row.label.c_str());
      ImGui::Separator();
      continue;
    }
    // The row index serves as the ID: every checkbox has the same label, and objects may share a
    // name.
    ImGui::PushID(static_cast<int>(i));
    // The extra 1 keeps the width above zero, because Indent takes 0 to mean the style's default
    // spacing. Depth 2 gives 25, and Unindent must get the same number.
    ImGui::Indent(1 + row.depth * 12.0f);
    bool active = row.activeSelf;
    if (ImGui::Checkbox("##active", &active))
      if (GameObject* g = row.object.Get()) g->SetActive(active);
    ImGui::SameLine();
    // Tested on the row's snapshot, not on the object, so a toggle just above cannot leave the
    // push here without its pop below.
    if (!row.activeInHierarchy) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
    if (ImGui::Selectable(row.label.c_str(), selected_ == row.object)) selected_ = row.object;
    if (!row.activeInHierarchy) ImGui::PopStyleColor();
    ImGui::Unindent(1 + row.depth * 12.0f);
    ImGui::PopID();
  }
  ImGui::End();
}

void DebugPanel::DrawSelected(Engine& engine) {
  GameObject* object = selected_.Get();
  if (!object) return;
  ImGui::SetNextWindowPos(ImVec2(8, 376), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 420), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Inspector")) {
    ImGui::End();
    return;
  }
  ImGui::TextUnformatted(object->name().c_str());
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
    TransformView t = SceneBrowserModel::ReadTransform(*object);
    // The editor writes three floats starting at x, so y and z must follow it directly in memory.
    bool changed = ImGui::DragFloat3("position", &t.localPosition.x, 0.05f);
    // Joined with |= so that all three editors are drawn even when an earlier one has changed.
    changed |= ImGui::DragFloat3("rotation", &t.localEuler.x, 0.5f);
    changed |= ImGui::DragFloat3("scale", &t.localScale.x, 0.01f);
    // Written only on a change; otherwise the panel would set the transform on every frame and
    // overrule the game's own movement.
    if (changed) SceneBrowserModel::ApplyTransform(*object, t);
  }
  model_.BuildComponents(*object, engine.types(), components_);
  for (size_t c = 0; c < components_.size(); ++c) {
    ComponentView& view = components_[c];
    // Two components of one type would otherwise share the IDs of their headers, fields and
    // buttons.
    ImGui::PushID(static_cast<int>(c));
    if (ImGui::CollapsingHeader(view.typeName.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      if (view.fields.empty()) ImGui::TextDisabled("no registered fields");
      for (FieldRow& field : view.fields) DrawField(engine, view, field);
      for (size_t b = 0; b < view.buttons.size(); ++b) {
        if (b > 0) ImGui::SameLine();
        if (ImGui::Button(view.buttons[b].label.c_str()))
          if (!SceneBrowserModel::Press(view, view.buttons[b]))
            error_ = view.buttons[b].label + ": the component is gone";
      }
    }
    ImGui::PopID();
  }
  if (!error_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", error_.c_str());
  ImGui::End();
}

// The widgets edit the row's own copy, and only a change is sent to the component. A refused value
// therefore lasts no longer than the row, which the next BuildComponents replaces.
void DebugPanel::DrawField(Engine& engine, const ComponentView& view, FieldRow& field) {
  FieldValue& v = field.value;
  const char* name = field.name.c_str();
  if (field.readOnly) {
    const std::string json = FieldValueJson(v);
    // A kind without a JSON form gives empty text, and the type name is shown in its place.
    ImGui::TextDisabled("%s: %s", name, json.empty() ? field.typeName.c_str() : json.c_str());
    return;
  }
  ImGui::PushID(name);
  bool changed = false;
  switch (field.kind) {
    case FieldKind::Bool:
      changed = ImGui::Checkbox(name, &v.b);
      break;
    case FieldKind::Int:
      changed = ImGui::DragInt(name, &v.i);
      break;
    case FieldKind::Float:
      changed = ImGui::DragFloat(name, &v.f[0], 0.01f);
      break;
    case FieldKind::Vector2:
      changed = ImGui::DragFloat2(name, v.f, 0.01f);
      break;
    case FieldKind::Vector3:
      changed = ImGui::DragFloat3(name, v.f, 0.01f);
      break;
    case FieldKind::Color:
      changed = ImGui::ColorEdit4(name, v.f);
      break;
    case FieldKind::String:
    case FieldKind::Enum:
      // Applied on Enter, so a half-typed enum name is not refused letter by letter.
      changed = ImGui::InputText(name, &v.text, ImGuiInputTextFlags_EnterReturnsTrue);
      break;
    case FieldKind::Other:
      ImGui::TextDisabled("%s: %s", name, field.typeName.c_str());
      break;
  }
  if (field.kind != FieldKind::Other && !field.edited && ImGui::IsItemHovered())
    ImGui::SetTooltip("%s: the current value cannot be read back; editing sets it",
                      field.typeName.c_str());
  if (changed) {
    std::string error;
    if (model_.ApplyEdit(view, field, v, engine.types(), engine.System<AssetCache>(), error))
      error_.clear();
    else
      error_ = error;
  }
  ImGui::PopID();
}

}  // namespace boxer
