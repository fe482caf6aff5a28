#pragma once
/// A GL texture owned by this object: 8-bit single channel (glyph coverage)
/// or RGBA. Rows are stored top row first, so texture coordinate v = 0 is the
/// top of the image, as images and glyph bitmaps are laid out in memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/load_error.h"

namespace boxer {

enum class TextureFormat { R8, RGBA8 };

class Texture {
 public:
  /// Uploads width*height pixels (1 or 4 bytes each; null leaves it undefined).
  /// mipmaps builds the chain for minified text and sprites.
  static std::unique_ptr<Texture> Create(int width, int height, TextureFormat format,
                                         const uint8_t* pixels, bool mipmaps, bool linear = true);
  /// Loads a PNG, JPEG or TGA file (any channel count, stored as RGBA); the
  /// fault naming the file and why when it is missing or not an image.
  static LoadResult<Texture> Load(const std::string& fullPath);
  /// Why the image file at fullPath would not load (unreadable, not an image
  /// stb_image decodes); needs no GPU.
  static std::optional<LoadError> Probe(const std::string& fullPath);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Replaces every pixel (same size and format); rebuilds mipmaps when it has them.
  void Update(const uint8_t* pixels);
  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int64_t bytes() const { return bytes_; }
  /// Small sequential number for sort keys (stable across runs, unlike addresses).
  uint32_t serial() const { return serial_; }

 private:
  Texture() = default;
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  bool mipmaps_ = false;
  int64_t bytes_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace boxer
