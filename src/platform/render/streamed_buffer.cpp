/*
 * Rewrites a GL array buffer from its start, reallocating it first when the data has outgrown it.
 */
#include "platform/render/streamed_buffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/gpu_stats.h"

namespace boxer {

void UploadStreamed(unsigned buffer, int64_t& capacity, const void* data, int64_t bytes,
                    int64_t minBytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // With capacity 1000, minBytes 256 and bytes 5000, cap goes 2000, 4000, 8000.
    int64_t cap = std::max(capacity * 2, minBytes);
    while (cap < bytes) cap *= 2;
    glBufferData(GL_ARRAY_BUFFER, cap, nullptr, GL_DYNAMIC_DRAW);
    Gpu().bufferBytes += cap - capacity;
    capacity = cap;
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

}  // namespace boxer
