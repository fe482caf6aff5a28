#pragma once
/// What the renderer holds on the GPU and what it asked of it this frame.
/// Kept by the objects that own GL buffers and textures, so the figures are
/// exact rather than estimated; main thread only, like all GL work.
#include <cstddef>
#include <cstdint>

namespace boxer {

struct GpuStats {
  /// Bytes held in vertex, index and instance buffers.
  int64_t bufferBytes = 0;
  /// Bytes held in textures and render buffers (mip chains included).
  int64_t textureBytes = 0;
  /// Draw calls issued since the last ResetFrame.
  int drawCalls = 0;
  /// Instances, quads and triangles submitted since the last ResetFrame (for tuning).
  int64_t triangles = 0;

  void ResetFrame() {
    drawCalls = 0;
    triangles = 0;
  }
};

/// The process's GPU figures (there is one GL context at a time).
GpuStats& Gpu();

}  // namespace boxer
