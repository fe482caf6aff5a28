#pragma once
/// Bullet's memory. Bodies join and leave the world in play (pooled debris,
/// the launched ragdoll) and contacts at walls and at the boss grow Bullet's
/// arrays; each of those is a heap allocation unless the memory is already
/// there. Blocks Bullet frees are kept by size and handed out again, and every
/// new physics world tops a reserve of each size up, so play takes its memory
/// from what the load set aside. Main thread only; memory is kept for reuse,
/// never returned. Under a sanitizer Bullet uses the C allocator as it is, so
/// its faults stay visible.
#include <cstddef>

namespace boxer::BulletMemory {

/// Routes Bullet's allocations here (once; later calls do nothing). Called
/// before a physics world makes its first Bullet object.
void Install();
/// Tops the free blocks of each size up to its reserve (at load).
void Reserve();
/// Blocks taken from the C allocator so far (benchmarks count them).
long SystemBlocks();

}  // namespace boxer::BulletMemory
