#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BOXER_BULLET_RECYCLES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BOXER_BULLET_RECYCLES 0
#endif
#endif
#ifndef BOXER_BULLET_RECYCLES
#define BOXER_BULLET_RECYCLES 1
#endif

namespace boxer::BulletMemory {
namespace {

// Sizes up to 1 KiB in steps of 32 bytes (objects, shapes, proxies, tree
// nodes), then powers of two up to 1 MiB (arrays as they double); larger
// blocks come and go through the C allocator.
constexpr size_t kStep = 32, kSmall = 1024, kLargest = size_t(1) << 20;
constexpr int kSmallClasses = int(kSmall / kStep);  // 32
constexpr int kClasses = kSmallClasses + 10;        // 2 KiB .. 1 MiB
constexpr size_t kHeader = 16;                      // keeps Bullet's 16-byte alignment

// What a load sets aside: enough of every small size for two walls' debris
// and a ragdoll joining the world at once, a few of each array size (the
// boss's contacts take a fifth 4 KiB block on a process's first level).
int ReserveOf(int c) {
  if (c < kSmallClasses) return 48;
  return c < kSmallClasses + 6 ? 8 : 1;  // up to 64 KiB, then up to 1 MiB
}

size_t SizeOf(int c) {
  return c < kSmallClasses ? (c + 1) * kStep : kSmall << (c - kSmallClasses + 1);
}

int ClassOf(size_t n) {
  if (n <= kSmall) return int((n + kStep - 1) / kStep) - 1;
  if (n > kLargest) return -1;
  int c = kSmallClasses;
  for (size_t s = kSmall * 2; s < n; s <<= 1) ++c;
  return c;
}

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};
int freeCounts[kClasses] = {};
long systemBlocks = 0;
bool installed = false;

void* TakeFromSystem(int c) {
  ++systemBlocks;
  size_t n = (c < 0 ? 0 : SizeOf(c)) + kHeader;
  auto* raw = static_cast<unsigned char*>(std::malloc(n));
  if (!raw) return nullptr;
  *reinterpret_cast<int32_t*>(raw) = c;
  return raw + kHeader;
}

void Push(int c, void* p) {
  auto* b = static_cast<FreeBlock*>(p);
  b->next = freeLists[c];
  freeLists[c] = b;
  ++freeCounts[c];
}

void* Allocate(size_t n) {
  int c = ClassOf(n);
  if (c < 0) {
    // Too big to keep: the header still says so, for the free below.
    ++systemBlocks;
    auto* raw = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!raw) return nullptr;
    *reinterpret_cast<int32_t*>(raw) = -1;
    return raw + kHeader;
  }
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    --freeCounts[c];
    return b;
  }
  return TakeFromSystem(c);
}

void Free(void* p) {
  if (!p) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
  int c = *reinterpret_cast<int32_t*>(raw);
  if (c < 0) {
    std::free(raw);
    return;
  }
  Push(c, p);
}

}  // namespace

void Install() {
  if (!BOXER_BULLET_RECYCLES || installed) return;
  installed = true;
  btAlignedAllocSetCustom(&Allocate, &Free);
}

void Reserve() {
  if (!installed) return;
  for (int c = 0; c < kClasses; ++c)
    while (freeCounts[c] < ReserveOf(c))
      if (void* p = TakeFromSystem(c))
        Push(c, p);
      else
        break;
}

long SystemBlocks() {
  return systemBlocks;
}

}  // namespace boxer::BulletMemory
