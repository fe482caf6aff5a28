#include "platform/ui/sprite.h"

#include <stb_image.h>

#include "platform/content/asset_cache.h"

namespace boxer {

std::shared_ptr<Sprite> Sprite::Load(const std::string& fullPath, std::string& error) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(fullPath.c_str(), &w, &h, &channels)) {
    const char* why = stbi_failure_reason();
    error = fullPath + ": not a readable image (" + (why ? why : "unknown format") + ")";
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->width_ = w;
  s->height_ = h;
  return s;
}

void Sprite::RegisterLoaders(AssetCache& cache) {
  for (const char* ext : {".png", ".jpg", ".jpeg", ".tga", ".bmp"})
    cache.RegisterLoader(ext, [](const std::string& path, std::string& error) {
      return std::shared_ptr<Asset>(Load(path, error));
    });
}

}  // namespace boxer
