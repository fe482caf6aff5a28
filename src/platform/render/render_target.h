#pragma once
/// An offscreen surface the renderer draws into: the game's screen (colour
/// and depth, optionally multisampled and resolved into a texture) or the
/// sun's shadow map (a depth texture compared in the shader).
#include <cstdint>
#include <memory>
#include <vector>

namespace boxer {

class RenderTarget {
 public:
  /// A colour + depth target of width x height pixels; samples > 1 draws
  /// multisampled and resolves on Resolve(). Null when the driver refuses.
  static std::unique_ptr<RenderTarget> CreateColor(int width, int height, int samples);
  /// A depth-only target whose texture is sampled with depth comparison.
  static std::unique_ptr<RenderTarget> CreateShadowMap(int size);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Binds for drawing and sets the viewport to the whole target.
  void Bind() const;
  /// Makes the resolved colour texture current (multisampled targets only; a no-op otherwise).
  void Resolve() const;
  /// The framebuffer to read resolved pixels from (for blits and read-back).
  unsigned readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
  /// Colour texture (resolved), or the depth texture of a shadow map.
  unsigned texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// Reads the resolved colour into out as RGBA rows, bottom row first.
  void ReadPixels(std::vector<uint8_t>& out) const;

 private:
  RenderTarget() = default;
  unsigned fbo_ = 0, resolveFbo_ = 0, texture_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;
  int64_t bytes_ = 0;
};

}  // namespace boxer
