#include "platform/audio/vorbis_allocations.h"

#include <algorithm>
#include <cstdlib>

namespace boxer {
namespace {

thread_local VorbisOpenScope* current = nullptr;

}  // namespace

VorbisOpenScope::VorbisOpenScope() : outer_(current) {
  blocks_.reserve(64);
  current = this;
}

VorbisOpenScope::~VorbisOpenScope() {
  current = outer_;
  for (void* b : blocks_) std::free(b);
}

VorbisOpenScope* VorbisOpenScope::Current() {
  return current;
}

void VorbisOpenScope::Forget(void* block) {
  // Blocks are mostly freed in the reverse order of their allocation.
  auto it = std::find(blocks_.rbegin(), blocks_.rend(), block);
  if (it != blocks_.rend()) blocks_.erase(std::next(it).base());
}

}  // namespace boxer

extern "C" void* boxer_vorbis_malloc(size_t size) {
  // The decoder takes codebook sizes from the file and multiplies them up to
  // gigabytes; it copes with a refusal (out of memory), so a block no sound
  // of this game could need is refused.
  constexpr size_t kMaxBlockBytes = size_t(64) << 20;
  if (size > kMaxBlockBytes) return nullptr;
  void* block = std::malloc(size);
  if (block) {
    if (boxer::VorbisOpenScope* scope = boxer::VorbisOpenScope::Current()) scope->Note(block);
  }
  return block;
}

extern "C" void boxer_vorbis_free(void* block) {
  if (block) {
    if (boxer::VorbisOpenScope* scope = boxer::VorbisOpenScope::Current()) scope->Forget(block);
  }
  std::free(block);
}
