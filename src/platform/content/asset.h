#pragma once
#include <string>

namespace boxer {

/// Base of everything loaded from a file and shared by reference (clips, fonts,
/// data assets). Assets are shared through std::shared_ptr and live as long as
/// anything holds them; the asset cache keeps each one for the engine's life.
class Asset {
 public:
  virtual ~Asset() = default;
  /// Path under content/ it was loaded from (empty for assets made in code).
  const std::string& assetPath() const { return assetPath_; }
  void SetAssetPath(std::string p) { assetPath_ = std::move(p); }

 private:
  std::string assetPath_;
};

}  // namespace boxer
