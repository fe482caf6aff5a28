/*
 * Creates sprites from image headers alone and hooks that loading into the asset cache by file
 * extension.
 */
#include "platform/ui/sprite.h"

#include <stb_image.h>

#include "platform/content/asset_cache.h"

namespace boxer {

LoadResult<Sprite> Sprite::Load(const std::string& fullPath) {
  int w = 0, h = 0, channels = 0;
  // stbi_info reads the dimensions without decoding pixels and returns 0 on failure.
  if (!stbi_info(fullPath.c_str(), &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    // The reason can be null, and building a std::string from null is undefined.
    return LoadError::OfFile(
        fullPath, std::string("not a readable image (") + (why ? why : "unknown format") + ")");
  }
  auto s = std::make_shared<Sprite>();
  s->width_ = w;
  s->height_ = h;
  return s;
}

void Sprite::RegisterLoaders(AssetCache& cache) {
  for (const char* ext : {".png", ".jpg", ".jpeg", ".tga", ".bmp"})
    cache.RegisterLoader(ext, "image",
                         [](const std::string& path) -> LoadResult<Asset> { return Load(path); });
}

}  // namespace boxer
