#pragma once
/// The upload of per-frame vertex or instance data into a GL array buffer that
/// grows by doubling and never shrinks, so a steady frame only rewrites it.
#include <cstdint>

namespace boxer {

/// Binds buffer as the array buffer and writes bytes of data at its start;
/// when capacity (its size in bytes, kept by the caller) is too small it is
/// regrown to the next doubling from at least minBytes, counted in Gpu().
/// Main thread, with a current GL context.
void UploadStreamed(unsigned buffer, int64_t& capacity, const void* data, int64_t bytes,
                    int64_t minBytes);

}  // namespace boxer
