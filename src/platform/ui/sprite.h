#pragma once
/// A picture an Image shows: an image file under content/ and its size in
/// pixels. Its pixels are the renderer's business; the toolkit needs the size
/// (to keep aspect) and the identity (to batch).
#include <memory>
#include <string>

#include "platform/content/asset.h"
#include "platform/core/load_error.h"
#include "platform/math/vector2.h"

namespace boxer {

class AssetCache;

class Sprite : public Asset {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  /// Reads the header of an image file (PNG, JPEG, TGA, BMP); the fault naming
  /// the file when it is not a readable image.
  static LoadResult<Sprite> Load(const std::string& fullPath);
  /// Registers the loader for the image extensions with the asset cache.
  static void RegisterLoaders(AssetCache& cache);

 private:
  int width_ = 0, height_ = 0;
};

}  // namespace boxer
