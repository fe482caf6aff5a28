#pragma once
#include <cstddef>

namespace boxer {

/// Where routine (coroutine) frames come from: size-class free lists over
/// slabs of memory. Routines start and end often (every pickup, every page
/// move), so their frames are recycled, and the engine reserves a slab when it
/// is made, before a level loads: starting a routine during play then carves
/// or reuses a frame and never reaches the heap.
///
/// Past its reserve the pool does not fail (a routine must always be able to
/// start): it takes another slab from the heap, once, and counts that in
/// Overflows(), which the benchmarks and tests read; a count above zero in a
/// level's play means the reserve is too small. Frames larger than the
/// largest class (2 KiB) always come from the heap and count too.
/// Main thread only; memory is kept for reuse, never returned.
namespace FramePool {
/// Room for frames of `bytes` in all from now on, without the heap.
void Reserve(std::size_t bytes);
void* Allocate(std::size_t size);
void Free(void* p, std::size_t size) noexcept;
/// Blocks handed out and not yet returned (for tests and benchmarks).
std::size_t LiveBlocks();
/// Times the pool reached the heap after a reserve (see above).
std::size_t Overflows();
}  // namespace FramePool

}  // namespace boxer
