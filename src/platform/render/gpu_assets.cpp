/*
 * Looks each asset up in a map by its key and builds it on a miss, storing failures as well as
 * successes. The maps own what they hold until this object is destroyed, so the returned pointers
 * and references stay valid for that long. Fonts go through two maps: one from font pointer to
 * atlas, and behind it one from file path to atlas.
 */
#include "platform/render/gpu_assets.h"

#include <utility>

#include "platform/core/debug_log.h"
#include "platform/render/mesh_primitives.h"
#include "platform/ui/font.h"

namespace boxer {

namespace {

constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

}  // namespace

GpuAssets::GpuAssets(std::string contentDir) : contentDir_(std::move(contentDir)) {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Texture::Create(1, 1, TextureFormat::RGBA8, white, false);
}

GpuAssets::~GpuAssets() = default;

const Texture* GpuAssets::TextureAt(const std::string& contentPath) {
  auto it = textures_.find(contentPath);
  if (it != textures_.end()) return it->second.get();
  LoadResult<Texture> t = Texture::Load(contentDir_ + "/" + contentPath);
  if (!t) Debug::LogError("renderer: " + t.error.ToString());
  // A failed load is stored as null, so the next request finds the entry and neither reads the
  // file nor logs again.
  return textures_.emplace(contentPath, std::move(t.value)).first->second.get();
}

const GpuMesh* GpuAssets::MeshNamed(const std::string& name) {
  auto it = meshes_.find(name);
  if (it == meshes_.end()) {
    it = meshes_.emplace(name, std::vector<std::unique_ptr<GpuMesh>>()).first;
    std::vector<std::unique_ptr<GpuMesh>>& levels = it->second;
    MeshData data;
    float facetError = 0;
    for (int level = 0; MeshPrimitives::AtDetail(name, level, data, facetError); ++level) {
      std::unique_ptr<GpuMesh> mesh = GpuMesh::Upload(data);
      mesh->SetDetail(facetError, nullptr);
      // The finer level was made before this one existed, so its link is filled in now while its
      // own error is kept; the last level keeps a null link.
      if (level > 0) levels.back()->SetDetail(levels.back()->facetError(), mesh.get());
      levels.push_back(std::move(mesh));
    }
    if (levels.empty())
      Debug::LogError("renderer: unknown mesh '" + name +
                      "' (built-in meshes: " + MeshPrimitives::kMeshNames + ")");
  }
  return it->second.empty() ? nullptr : it->second.front().get();
}

const TextAtlas& GpuAssets::builtinAtlas() {
  if (!builtin_) builtin_ = TextAtlas::Builtin();
  return *builtin_;
}

const TextAtlas& GpuAssets::AtlasFor(const Font* font) {
  auto known = byFont_.find(font);
  if (known != byFont_.end()) return *known->second;
  std::string path = font && !font->assetPath().empty() ? font->assetPath() : kDefaultFont;
  const TextAtlas* atlas = nullptr;
  auto it = atlases_.find(path);
  if (it != atlases_.end()) {
    atlas = it->second.get();
  } else {
    LoadResult<TextAtlas> made = TextAtlas::LoadTrueType(contentDir_ + "/" + path, kBakeSize);
    if (!made)
      Debug::LogError("renderer: " + made.error.ToString() + "; drawing text in the built-in font");
    // Fonts that name the same file share this entry, and a null here marks the file as failed.
    atlas = atlases_.emplace(path, std::move(made.value)).first->second.get();
  }
  if (!atlas) atlas = &builtinAtlas();
  // The fallback is remembered too, so later calls for this font stop at the first lookup.
  byFont_.emplace(font, atlas);
  return *atlas;
}

}  // namespace boxer
