#pragma once
/// The content module's entry points: installing the scene builder, loading
/// resources by name, and checking files.
///
/// File kinds, told apart by their top-level key:
///   scene     {"objects": [ ...objects ]}
///   template  {"object": { ...object }}          (content/prefabs, content/resources)
///   asset     {"type": "<registered asset type>", ...fields}
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/core/ref.h"

namespace boxer {

class Engine;
class GameObject;
class Scene;

namespace ContentLoader {

/// Makes the engine's SceneManager build scenes from content files.
void Install(Engine& engine);
/// Builds the scene file at path (under the content folder) into scene; on a
/// fault nothing is left behind and the faults are returned.
std::vector<ContentError> BuildScene(Scene& scene, const std::string& path);
/// Builds a scene from JSON text (tests); file names the text in messages.
std::vector<ContentError> BuildSceneText(Scene& scene, const std::string& text,
                                         const std::string& file);
/// True when CheckFile reads files like path: content JSON and every kind of
/// file an asset loader is registered for (sounds, fonts, images).
bool Checks(const std::string& path);
/// Validates one content file of any kind without keeping anything.
std::vector<ContentError> CheckFile(const std::string& path);

}  // namespace ContentLoader

namespace Resources {
/// The template "resources/<name>.json", loaded once; empty (and an error
/// logged) when it is missing or broken.
Ref<GameObject> Load(const std::string& name);
}  // namespace Resources

}  // namespace boxer
