/*
 * Serves coroutine frames in 64-byte size classes: from the class's free list if it has a block,
 * else carved from the current slab, else from a new one. Routine's promise operators at the end
 * send its frames through here. Free finds the class from the size again, so it must be given the
 * size that Allocate got.
 */
#include "platform/core/frame_pool.h"

#include <new>

#include "platform/core/routine.h"

namespace boxer {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

// The link lives inside the freed frame itself, so the lists need no memory of their own.
struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};
// The slab frames are carved from: [next, end).
unsigned char* slabNext = nullptr;
unsigned char* slabEnd = nullptr;
std::size_t live = 0;
std::size_t overflows = 0;

// Rounds up to granules, counting from 0: 1 to 64 bytes give class 0, 65 gives 1, 2048 gives 31,
// and 2049 gives 32, which is past the pool.
std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

void NewSlab(std::size_t bytes) {
  // Granule-aligned, as every frame carved from it is a whole number of granules.
  slabNext = static_cast<unsigned char*>(::operator new (bytes, std::align_val_t{kGranule}));
  slabEnd = slabNext + bytes;
}

}  // namespace

void FramePool::Reserve(std::size_t bytes) {
  // Rounded to whole granules, so 100 becomes 128. Nothing is allocated when the current slab
  // still has that much left.
  bytes = (bytes + kGranule - 1) / kGranule * kGranule;
  if (static_cast<std::size_t>(slabEnd - slabNext) < bytes) NewSlab(bytes);
}

void* FramePool::Allocate(std::size_t size) {
  ++live;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ++overflows;
    return ::operator new(size);
  }
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    return b;
  }
  const std::size_t bytes = (c + 1) * kGranule;
  if (static_cast<std::size_t>(slabEnd - slabNext) < bytes) {
    ++overflows;
    NewSlab(16 * 1024);  // what the slab left over stays unused
  }
  void* p = slabNext;
  slabNext += bytes;
  return p;
}

void FramePool::Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  --live;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[c];
  freeLists[c] = b;
}

std::size_t FramePool::LiveBlocks() {
  return live;
}

std::size_t FramePool::Overflows() {
  return overflows;
}

void* Routine::promise_type::operator new(std::size_t size) {
  return FramePool::Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  FramePool::Free(p, size);
}

}  // namespace boxer
