#pragma once
/// What the inspector shows and how its edits land, apart from any drawing:
/// the object tree of the live scenes, the selected object's components with
/// their registered fields, and edits applied through each field's content
/// reader (so an edit obeys the same rules as a content file). The overlay
/// draws these rows; tests use them without a window.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_info.h"
#include "platform/devtools/field_value.h"
#include "platform/math/vector3.h"

namespace boxer {

class AssetCache;
class Component;
class SceneManager;
class TypeRegistry;
struct FieldInfo;
struct TypeInfo;

struct TreeRow {
  /// Null for the heading row that names a scene.
  Ref<GameObject> object;
  std::string label;
  /// 0 for a scene heading and its root objects, +1 per parent.
  int depth = 0;
  bool activeSelf = false;
  bool activeInHierarchy = false;
};

struct FieldRow {
  std::string name;
  std::string typeName;
  FieldKind kind = FieldKind::Other;
  /// The registered field (owned by the type registry, which lives as long as the engine).
  const FieldInfo* info = nullptr;
  /// The type that declares the field (the component's own type or a base).
  const TypeInfo* owner = nullptr;
  /// The value the editor starts from: the last one applied here, else the
  /// field's current value read back through its writer (the kind's default
  /// for kinds without one).
  FieldValue value;
  bool edited = false;
  /// Run state: shown, never edited.
  bool readOnly = false;
};

struct ComponentView {
  Ref<Component> component;
  /// The registered type name, or the C++ name for unregistered components.
  std::string typeName;
  const TypeInfo* type = nullptr;
  std::vector<FieldRow> fields;
  /// The editor buttons of the type and its bases (bases first).
  std::vector<EditorButton> buttons;
};

struct TransformView {
  Vector3 localPosition;
  /// Degrees, Z then X then Y.
  Vector3 localEuler;
  Vector3 localScale;
};

class SceneBrowserModel {
 public:
  /// The active scene's objects, then the persistent scene's, each under a
  /// heading row, depth-first in child order. Reuses the rows' storage.
  void BuildTree(SceneManager& scenes, std::vector<TreeRow>& rows) const;
  /// Every component of object but its Transform, with the fields of its
  /// registered type and bases (bases first). Unregistered components get no fields.
  void BuildComponents(const GameObject& object, const TypeRegistry& types,
                       std::vector<ComponentView>& out) const;
  /// Runs the button's method on the view's component; false when the
  /// component is gone or its type has no such method without arguments.
  static bool Press(const ComponentView& view, const EditorButton& button);
  /// The wire spheres the object's components draw while it is selected.
  static void CollectWireSpheres(const GameObject& object, const TypeRegistry& types,
                                 std::vector<WireSphere>& out);
  static TransformView ReadTransform(const GameObject& object);
  static void ApplyTransform(GameObject& object, const TransformView& view);

  /// Writes value into the component's field through the field's reader.
  /// False and error (the reader's message) when the value is refused or the
  /// component is gone; the component keeps its old value then.
  bool ApplyEdit(const ComponentView& view, const FieldRow& field, const FieldValue& value,
                 TypeRegistry& types, AssetCache& assets, std::string& error);

 private:
  /// Values applied so far, keyed by component and field name, so editors show them again.
  struct Key {
    ObjectId component;
    std::string field;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  std::unordered_map<Key, FieldValue, KeyHash> applied_;
};

}  // namespace boxer
