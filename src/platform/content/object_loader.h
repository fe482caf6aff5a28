#pragma once
/// Builds objects from their JSON description (scene files and template files):
///
///   {"id": "player", "name": "Player", "tag": "Player", "layer": 0, "active": true,
///    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
///    "components": [{"type": "PlayerMovement", "enabled": false, "speed": 0.1}],
///    "children": [ ... ]}
///
/// or an instance of a template with overrides:
///
///   {"template": "prefabs/coin.json", "id": "coin1", "transform": {"position": [0, 0, 5]},
///    "components": [{"type": "Spin", "speed": 90}]}
///
/// Objects are built in the staging scene, with no callbacks, so that a file
/// with any fault leaves nothing behind.
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_value.h"
#include "platform/content/read_context.h"

namespace boxer {

class GameObject;
class Scene;
class Transform;

class ObjectLoader {
 public:
  /// Builds one object (and its children) under parent in scene; null after an
  /// error that left nothing to build (the error is in ctx).
  static GameObject* Build(const JsonValue& desc, Scene& scene, Transform* parent,
                           ReadContext& ctx);
  /// Builds a list of root objects, resolves references, and on any fault
  /// destroys what was built. Returns the roots (empty on failure; see ctx).
  static std::vector<GameObject*> BuildRoots(const JsonValue& list, Scene& scene, ReadContext& ctx);
  /// Destroys objects built by a failed load (they never woke, so no callbacks run).
  static void Discard(const std::vector<GameObject*>& roots);

 private:
  static void ReadTransform(const JsonValue& v, GameObject& g, ReadContext& ctx,
                            bool isTemplateInstance);
  static void ReadComponents(const JsonValue& v, GameObject& g, ReadContext& ctx, bool merge);
};

}  // namespace boxer
