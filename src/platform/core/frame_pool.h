#pragma once
#include <cstddef>

namespace boxer {

/// Size-class free lists for coroutine frames. Routines start and end often
/// (every pickup, every page move); recycling their frames keeps steady frames
/// off the heap. Main thread only; memory is kept for reuse, never returned.
namespace FramePool {
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
/// Blocks handed out and not yet returned (for tests and benchmarks).
std::size_t LiveBlocks();
}  // namespace FramePool

}  // namespace boxer
