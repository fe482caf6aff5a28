#include "platform/core/frame_pool.h"

#include <new>

#include "platform/core/routine.h"

namespace boxer {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeBlock {
  FreeBlock* next;
};
FreeBlock* freeLists[kClasses] = {};
std::size_t live = 0;

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
  ++live;
  std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* b = freeLists[c]) {
    freeLists[c] = b->next;
    return b;
  }
  return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  --live;
  std::size_t c = ClassOf(size);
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

void* Routine::promise_type::operator new(std::size_t size) {
  return FramePool::Allocate(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  FramePool::Free(p, size);
}

}  // namespace boxer
