#pragma once
/// A callable of at most two pointers of trivially copyable captures, held as two
/// machine words and passed to its thunk by value, in registers. The runner keeps
/// tween setters this way, inline with each tween's step data: a call reads the
/// words once, so nothing the callable does to the runner's storage can pull
/// them from under it.
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace boxer {

template <class Signature>
class TrivialFunction;

template <class R, class... A>
class TrivialFunction<R(A...)> {
 public:
  struct Words {
    uintptr_t a, b;
  };

  TrivialFunction() = default;

  /// Stores f; f must be trivially copyable and no larger than two pointers.
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, TrivialFunction> &&
                                     std::is_invocable_r_v<R, D&, A...>>>
  TrivialFunction(F&& f) {
    static_assert(sizeof(D) <= sizeof(Words), "callable too large: capture a pointer or two");
    static_assert(std::is_trivially_copyable_v<D>, "captures must be trivially copyable");
    static_assert(alignof(D) <= alignof(Words));
    D copy(std::forward<F>(f));
    std::memcpy(&words_, &copy, sizeof(D));
    invoke_ = [](Words w, A... args) -> R {
      alignas(D) unsigned char storage[sizeof(D)];
      std::memcpy(storage, &w, sizeof(D));
      return (*std::launder(reinterpret_cast<D*>(storage)))(std::forward<A>(args)...);
    };
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  /// Calls the stored callable; it must be set.
  R operator()(A... args) const { return invoke_(words_, std::forward<A>(args)...); }
  void Reset() { invoke_ = nullptr; }

 private:
  Words words_{};
  R (*invoke_)(Words, A...) = nullptr;
};

}  // namespace boxer
