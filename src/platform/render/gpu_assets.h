#pragma once
/// The GPU side of content: textures by content path, glyph atlases by font
/// file, meshes by built-in shape name. Each is made on first use and kept;
/// a file that fails is logged once (naming the file and the problem) and
/// then reads as absent, so a broken asset costs nothing per frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_mesh.h"
#include "platform/render/text_atlas.h"
#include "platform/render/texture.h"

namespace boxer {

class Font;

class GpuAssets {
 public:
  /// contentDir resolves content paths ("sprites/coin.png" -> "<dir>/sprites/coin.png").
  explicit GpuAssets(std::string contentDir);
  ~GpuAssets();

  /// The texture of an image file under content/, or null when it cannot be loaded.
  const Texture* TextureAt(const std::string& contentPath);
  /// The built-in mesh of that name, or null for an unknown name (logged once).
  /// A curved shape comes with its coarser levels of detail chained behind it.
  const GpuMesh* MeshNamed(const std::string& name);
  /// The atlas of a font asset; the shipped default font for null; the
  /// built-in font when the file is missing or broken.
  const TextAtlas& AtlasFor(const Font* font);
  /// The built-in bitmap font.
  const TextAtlas& builtinAtlas();
  /// A 1x1 white texture for untextured draws.
  unsigned whiteTexture() const { return white_->id(); }
  /// Pixels per em the TrueType atlases are baked at.
  static constexpr float kBakeSize = 64;

 private:
  std::string contentDir_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  // Per name, every level of detail, finest first (empty for an unknown name).
  std::map<std::string, std::vector<std::unique_ptr<GpuMesh>>> meshes_;
  std::map<std::string, std::shared_ptr<TextAtlas>> atlases_;
  std::map<const Font*, const TextAtlas*> byFont_;
  std::unique_ptr<TextAtlas> builtin_;
  std::unique_ptr<Texture> white_;
};

}  // namespace boxer
