#pragma once
/* The Ogg Vorbis decoder's memory, seen from both sides: the decoder (C,
 * vorbis_decoder.c) allocates through these two functions, and the reader
 * (C++) opens streams inside a VorbisOpenScope. The decoder returns from a
 * broken setup header without freeing some of what it allocated while
 * reading it; the scope frees those blocks when the open fails. */
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* malloc and free, noting the blocks of an open in progress on this thread. */
void* boxer_vorbis_malloc(size_t size);
void boxer_vorbis_free(void* block);

#ifdef __cplusplus
}

#include <vector>

namespace boxer {

/// Notes every block the decoder allocates on this thread while it lives.
/// Kept() hands them to the opened stream (stb_vorbis_close frees them);
/// otherwise the destructor frees whatever the failed open left behind.
class VorbisOpenScope {
 public:
  VorbisOpenScope();
  ~VorbisOpenScope();
  VorbisOpenScope(const VorbisOpenScope&) = delete;
  VorbisOpenScope& operator=(const VorbisOpenScope&) = delete;
  /// The open succeeded: its blocks now belong to the stream.
  void Kept() { blocks_.clear(); }

  /// The scope open on this thread, or null.
  static VorbisOpenScope* Current();
  void Note(void* block) { blocks_.push_back(block); }
  void Forget(void* block);

 private:
  std::vector<void*> blocks_;
  VorbisOpenScope* outer_;
};

}  // namespace boxer
#endif
