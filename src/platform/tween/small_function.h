#pragma once
/// A callable kept inside its own fixed buffer: starting a tween or storing its
/// completion action never touches the heap. A callable too large for the
/// buffer is a compile error, not a silent allocation.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace boxer {

template <class Signature, size_t Capacity = 32>
class SmallFunction;

template <class R, class... A, size_t Capacity>
class SmallFunction<R(A...), Capacity> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}

  /// Stores f by value; f must fit in Capacity bytes.
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, SmallFunction> &&
                                     std::is_invocable_r_v<R, D&, A...>>>
  SmallFunction(F&& f) {
    static_assert(sizeof(D) <= Capacity, "callable too large for SmallFunction: capture less");
    static_assert(alignof(D) <= alignof(std::max_align_t));
    ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
    invoke_ = [](void* self, A... args) -> R {
      return (*static_cast<D*>(self))(std::forward<A>(args)...);
    };
    // Trivially copyable callables (the usual lambda capturing a pointer or two)
    // move by memcpy and need no destructor call.
    if constexpr (!std::is_trivially_copyable_v<D>) {
      manage_ = [](void* dst, void* src) {
        if (dst) ::new (dst) D(std::move(*static_cast<D*>(src)));
        static_cast<D*>(src)->~D();
      };
    }
  }

  SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
  SmallFunction& operator=(SmallFunction&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return invoke_ != nullptr; }
  /// True when the stored callable has a destructor to run (Reset runs it);
  /// a trivially copyable one can be left to be overwritten.
  bool OwnsState() const { return manage_ != nullptr; }
  /// Calls the stored callable; it must be set.
  R operator()(A... args) { return invoke_(buffer_, std::forward<A>(args)...); }

  /// Drops the stored callable.
  void Reset() {
    if (manage_) manage_(nullptr, buffer_);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

 private:
  void MoveFrom(SmallFunction& o) {
    if (!o.invoke_) return;
    if (o.manage_)
      o.manage_(buffer_, o.buffer_);
    else
      std::memcpy(buffer_, o.buffer_, Capacity);
    invoke_ = o.invoke_;
    manage_ = o.manage_;
    o.invoke_ = nullptr;
    o.manage_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[Capacity];
  R (*invoke_)(void*, A...) = nullptr;
  void (*manage_)(void* dst, void* src) = nullptr;
};

}  // namespace boxer
