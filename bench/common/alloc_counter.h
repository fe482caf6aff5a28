#pragma once
/// Counts a benchmark's heap allocations, on any thread, while counting is on:
/// between StartCountingAllocations() and StopCountingAllocations().
///
/// The C allocator itself is replaced (malloc, calloc, realloc, aligned_alloc,
/// posix_memalign, memalign: glibc routes its own strdup and every library's
/// allocations through these), and so is the global operator new in every form,
/// on top of it: whatever the program, the standard library, Bullet or a codec
/// allocates is one count. Under a sanitizer, which owns the C allocator, only
/// operator new is counted.
/// Replacements are definitions that may not be inline, so a program includes
/// this header from one source file only.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Whether the C allocator is replaced: over glibc's, whose entry points the
// replacements call, and not under a sanitizer, which owns it.
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BOXER_BENCH_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BOXER_BENCH_COUNTS_MALLOC 0
#endif
#endif
#ifndef BOXER_BENCH_COUNTS_MALLOC
#define BOXER_BENCH_COUNTS_MALLOC 1
#endif

namespace boxer::bench {

namespace detail {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};
inline std::atomic<long> newCalls{0};  // those through operator new
inline void (*onCount)() = nullptr;    // a diagnostic's look at each counted one

inline void CountNew() {
  if (counting.load(std::memory_order_relaxed)) newCalls.fetch_add(1, std::memory_order_relaxed);
}

inline void Count() {
  if (!counting.load(std::memory_order_relaxed)) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (onCount) onCount();
}

constexpr bool kCountsMalloc = BOXER_BENCH_COUNTS_MALLOC;

// operator new counts itself only where malloc does not count for it.
inline void* Allocate(std::size_t n) {
  CountNew();
  if (!kCountsMalloc) Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t n, std::align_val_t a) {
  CountNew();
  if (!kCountsMalloc) Count();
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}

}  // namespace detail

/// Counts from zero the allocations made from now on.
inline void StartCountingAllocations() {
  detail::allocations.store(0, std::memory_order_relaxed);
  detail::newCalls.store(0, std::memory_order_relaxed);
  detail::counting.store(true, std::memory_order_relaxed);
}

/// Stops counting; the allocations made since the start.
inline long StopCountingAllocations() {
  detail::counting.store(false, std::memory_order_relaxed);
  return detail::allocations.load(std::memory_order_relaxed);
}

/// Of the allocations counted last (since the start), those made through
/// operator new: C++ code's own, apart from a C library's (a GL driver's).
inline long OperatorNewCalls() {
  return detail::newCalls.load(std::memory_order_relaxed);
}

/// True while counting: for counters of other allocators (a library's own hooks).
inline bool CountingAllocations() {
  return detail::counting.load(std::memory_order_relaxed);
}

/// Whether the C allocator is counted too (false under a sanitizer).
inline bool CountsMalloc() {
  return detail::kCountsMalloc;
}

}  // namespace boxer::bench

#if BOXER_BENCH_COUNTS_MALLOC
// glibc's own entry points, which the replacements forward to.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) noexcept {
  boxer::bench::detail::Count();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) noexcept {
  boxer::bench::detail::Count();
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) noexcept {
  boxer::bench::detail::Count();
  return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t a, std::size_t n) noexcept {
  boxer::bench::detail::Count();
  return __libc_memalign(a, n);
}
void* memalign(std::size_t a, std::size_t n) noexcept {
  boxer::bench::detail::Count();
  return __libc_memalign(a, n);
}
int posix_memalign(void** out, std::size_t a, std::size_t n) noexcept {
  boxer::bench::detail::Count();
  void* p = __libc_memalign(a, n);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
void free(void* p) noexcept {
  __libc_free(p);
}
}
#endif

void* operator new(std::size_t n) {
  return boxer::bench::detail::Allocate(n);
}
void* operator new[](std::size_t n) {
  return boxer::bench::detail::Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  boxer::bench::detail::CountNew();
  if (!boxer::bench::detail::kCountsMalloc) boxer::bench::detail::Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  boxer::bench::detail::CountNew();
  if (!boxer::bench::detail::kCountsMalloc) boxer::bench::detail::Count();
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return boxer::bench::detail::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return boxer::bench::detail::AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
