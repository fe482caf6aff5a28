/*
 * Creates, loads, checks and updates GL textures, keeping the global count of texture bytes in
 * step. Load reads and decodes a file, then hands the pixels to Create, which sets up storage,
 * filtering and mipmaps; Probe stops at the image header and touches no GL. Create and Update
 * leave their texture bound and the unpack alignment at 1.
 */
#include "platform/render/texture.h"
#include "platform/core/file_read.h"

#include <GLES3/gl3.h>
#include <stb_image.h>

#include "platform/render/gpu_stats.h"

namespace boxer {

std::unique_ptr<Texture> Texture::Create(int width, int height, TextureFormat format,
                                         const uint8_t* pixels, bool mipmaps, bool linear) {
  static uint32_t nextSerial = 1;
  std::unique_ptr<Texture> t(new Texture());
  t->serial_ = nextSerial++;
  t->width_ = width;
  t->height_ = height;
  t->format_ = format;
  t->mipmaps_ = mipmaps;
  glGenTextures(1, &t->id_);
  glBindTexture(GL_TEXTURE_2D, t->id_);
  // Rows are tightly packed. Under GL's default alignment of 4, a single-channel row 5 pixels wide
  // would be read as 8 bytes, skewing the image.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum internal = format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
  GLenum fmt = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, fmt, GL_UNSIGNED_BYTE, pixels);
  GLint mag = linear ? GL_LINEAR : GL_NEAREST;
  GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Without pixels there is nothing to reduce yet; Update builds the chain once it has filled the
  // base level.
  if (mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
  int64_t base = int64_t(width) * height * (format == TextureFormat::R8 ? 1 : 4);
  // Each mip level has a quarter of the one above, so the chain adds about a third: 512 x 512 RGBA
  // is 1048576 bytes, counted as 1398101.
  t->bytes_ = mipmaps ? base * 4 / 3 : base;
  Gpu().textureBytes += t->bytes_;
  return t;
}

LoadResult<Texture> Texture::Load(const std::string& fullPath) {
  std::string bytes;
  if (std::optional<LoadError> fault = ReadWholeFile(fullPath, FileLimits::kImage, bytes, "image"))
    return *fault;
  int w = 0, h = 0, n = 0;
  // The final 4 forces RGBA output whatever the file holds; n receives the file's own channel
  // count.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        int(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    return LoadError::OfFile(
        fullPath, std::string("cannot load image (") + (why ? why : "unknown reason") + ")");
  }
  std::unique_ptr<Texture> t = Create(w, h, TextureFormat::RGBA8, data, true);
  // glTexImage2D has copied the pixels by the time Create returns, so the decoded image can go.
  stbi_image_free(data);
  return t;
}

std::optional<LoadError> Texture::Probe(const std::string& fullPath) {
  std::string bytes;
  if (std::optional<LoadError> fault = ReadWholeFile(fullPath, FileLimits::kImage, bytes, "image"))
    return fault;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                             &h, &n)) {
    const char* why = stbi_failure_reason();
    return LoadError::OfFile(fullPath,
                             std::string("not an image (") + (why ? why : "unknown format") + ")");
  }
  return std::nullopt;
}

Texture::~Texture() {
  if (id_) glDeleteTextures(1, &id_);
  // Subtracts exactly what Create added, so bytes_ must not change in between.
  Gpu().textureBytes -= bytes_;
}

void Texture::Update(const uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum fmt = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, fmt, GL_UNSIGNED_BYTE, pixels);
  if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace boxer
