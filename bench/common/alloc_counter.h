#pragma once
/// Counts a benchmark's heap allocations. The global operator new, in every form,
/// is replaced by one that counts, on any thread, what is allocated while counting
/// is on: between StartCountingAllocations() and StopCountingAllocations().
/// Replacements of operator new are definitions that may not be inline, so a
/// program includes this header from one source file only.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace boxer::bench {

namespace detail {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

inline void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

inline void* Allocate(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t n, std::align_val_t a) {
  Count();
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}

}  // namespace detail

/// Counts from zero the allocations made from now on.
inline void StartCountingAllocations() {
  detail::allocations.store(0, std::memory_order_relaxed);
  detail::counting.store(true, std::memory_order_relaxed);
}

/// Stops counting; the allocations made since the start.
inline long StopCountingAllocations() {
  detail::counting.store(false, std::memory_order_relaxed);
  return detail::allocations.load(std::memory_order_relaxed);
}

/// True while counting: for counters of other allocators (a library's own hooks).
inline bool CountingAllocations() {
  return detail::counting.load(std::memory_order_relaxed);
}

}  // namespace boxer::bench

void* operator new(std::size_t n) {
  return boxer::bench::detail::Allocate(n);
}
void* operator new[](std::size_t n) {
  return boxer::bench::detail::Allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  boxer::bench::detail::Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  boxer::bench::detail::Count();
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
